// link_recording.h - a simulator link's traffic both ways, timed, for a bug report or a replay.
//
// One line a datagram: the panel's frame (from 1, the step it was read or sent in), seconds since
// the link was made, "in" (the feed line the frame took) or "out" (a command line sent), and the
// datagram's text. `aircraft flightgear` writes one where PANEL_HOST_FLIGHTGEAR_RECORD names a
// file.
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

namespace host {

class LinkRecording {
public:
    // Refused with a message when the file cannot be written.
    explicit LinkRecording(const std::string &path);
    void write(uint64_t frame, const char *direction, const std::string &datagram);

private:
    std::ofstream out_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace host
