// cockpit.h - the boards of a home cockpit joined to the panel: found on their ports by the
// names they announce, their inputs moving the panel's controls (control_driver.h) as the
// mapping file says, the panel's lamps and needles sent back to their outputs.
//
// Ports are looked at every kScanSeconds: those the mapping file names and, unless told
// otherwise, every USB serial port. A port already open is left as it is; one whose board went
// (unplugged: the port hangs up or vanishes) is closed, what its board held let go, and taken
// up again when it comes back, under whatever path. Only the host thread calls in.
#pragma once

#include "cockpit/board_mapping.h"
#include "cockpit/board_session.h"
#include "cockpit/control_driver.h"
#include "cockpit/serial_line.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace host {

class Cockpit {
public:
    static constexpr double kScanSeconds = 1;
    static constexpr double kHelloEvery = 1;            // asking a silent port to announce itself
    static constexpr int kHelloTries = 5;
    static constexpr size_t kReadPerPoll = 4096;        // bytes taken from a port a poll
    static constexpr double kNeedleInterval = 1.0 / 30; // a needle's position is sent at most this often

    // `messages`: where what a person should know goes (a board live, gone, refused, misbehaving).
    Cockpit(Host &host, ControlDriver &driver, CockpitMapping mapping, std::ostream &messages, bool scan_usb = true);
    ~Cockpit();
    Cockpit(const Cockpit &) = delete;
    Cockpit &operator=(const Cockpit &) = delete;

    // Once a host frame, after it, at time `now` (seconds, never going back).
    void poll(double now);

    // The boards announced and mapped now, by name.
    std::vector<std::string> live_boards() const;
    // "boards: example-board" or "boards: none live", for window titles.
    std::string status() const;
    // Counts over every port since the start, for tests and the trace.
    struct Counts {
        uint64_t bad_lines = 0, long_lines = 0, announcements = 0, gone = 0;
    };
    Counts counts() const;

private:
    struct Port;
    void scan(double now);
    void read(Port &port, double now);
    void take_up(Port &port);
    void drive_inputs(Port &port);
    void send_outputs(Port &port, double now);
    void close(Port &port, const std::string &why);
    bool lamp_lit(const BoardOutputMapping &lamp) const;
    bool needle_angle(const BoardOutputMapping &needle, double &angle) const;
    void say(const std::string &text);
    void trace_live();

    Host &host_;
    ControlDriver &driver_;
    CockpitMapping mapping_;
    std::ostream &messages_;
    bool scan_usb_;
    double last_scan_ = -1e9;
    std::vector<std::unique_ptr<Port>> ports_;
    std::map<std::string, std::string> open_failures_;  // path -> the last reason told
    Counts closed_;  // of ports no longer open
    int next_owner_ = 1000;
    std::string last_live_;
};

}  // namespace host
