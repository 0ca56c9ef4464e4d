// client_message.h - one text message a page sends the server, read into what it asks for.
//
// The words of a message (web_server.h lists them) are read here and nowhere else, so that the
// reading can be tried on any bytes (fuzz/client_message.cpp). Whether a window exists, and
// whether a message is allowed now, the server decides.
#pragma once

#include <string>

namespace host {

struct ClientMessage {
    enum Kind { kBad, kHello, kAck, kSound, kWatch, kUnwatch, kToggle, kPress, kHover, kDrag, kRelease, kWheel };
    Kind kind = kBad;
    std::string code;   // kHello: the access code given, empty when none
    bool on = false;    // kSound, kWatch (true) and kUnwatch (false)
    int window = 0;     // any number; the server checks it names a window
    double x = 0, y = 0;  // window pixels, finite, 0 to under 65536
    int steps = 0;      // kWheel: notches, up positive, 1 to kMostWheelSteps either way
    std::string error;  // kBad: what was wrong, to tell the client

    static constexpr int kMostWheelSteps = 10;  // notches one wheel message may turn
};

ClientMessage read_client_message(const std::string &text);

}  // namespace host
