// board_session.h - one board on one port, from the bytes it sends: its announcement, its
// inputs as they change, and what was wrong with its lines.
//
// Nothing a board sends can grow without bound: a line past kMaxLineBytes is dropped up to its
// newline, a poll takes at most what the port gave it, and input changes are kept per input
// (the last position of each switch, with up to kMaxPresses presses between polls; the sum of an
// encoder's turns; a lever's last reading). Bad lines are counted and answered with an ERR line,
// at most kAnswersPerSecond a second.
#pragma once

#include "cockpit/board_protocol.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace host {

class BoardSession {
public:
    static constexpr size_t kMaxPorts = 64;        // inputs, and outputs, a board may announce
    static constexpr int kMaxPresses = 8;          // switch changes kept between two polls
    static constexpr double kAnswersPerSecond = 4;

    enum class State {
        Waiting,    // nothing announced yet
        Announcing, // HELLO read, READY not yet
        Ready,
        Refused,    // the announcement was wrong; waits for the next HELLO
    };

    struct Input {
        BoardInput kind;
        long max = 1;
        // Since the last take:
        std::vector<bool> changes;  // switch positions in order (the last is where it is)
        long turns = 0;             // encoder
        bool moved = false;         // lever
        long level = 0;
        bool known = false;         // has reported a position or reading
        bool on = false;            // switch: where it is
    };
    struct Output {
        BoardOutput kind;
        long max = 1;
    };

    explicit BoardSession(std::string port) : port_(std::move(port)) {}

    // Bytes read from the port at time `now` (seconds); lines the host should send in answer are
    // added to `answers`.
    void receive(const char *bytes, size_t count, double now, std::string &answers);

    const std::string &port() const { return port_; }
    State state() const { return state_; }
    const std::string &name() const { return name_; }   // once announced
    // Counts, for the messages and the trace.
    uint64_t bad_lines() const { return bad_lines_; }
    uint64_t long_lines() const { return long_lines_; }
    uint64_t lines() const { return lines_; }
    // Announcements so far (a board that starts again announces again: what it held is let go).
    uint64_t announcements() const { return announcements_; }

    std::map<std::string, Input> &inputs() { return inputs_; }
    const std::map<std::string, Output> &outputs() const { return outputs_; }

    // Whether the board sent lines before announcing itself since the last take (it should be
    // asked to announce itself).
    bool take_hello_wanted() { return std::exchange(wants_hello_, false); }

    // What happened worth telling a person, since the last take: announcements refused, the first
    // bad line of each kind, the board's own ERR lines.
    std::vector<std::string> take_messages();

private:
    void line(std::string_view text, double now, std::string &answers);
    void refuse(const std::string &why, std::string &answers);
    void complain(const std::string &what, double now, std::string &answers);

    std::string port_;
    State state_ = State::Waiting;
    std::string name_;
    std::string pending_;         // a line not yet ended
    bool dropping_ = false;       // inside a line that grew too long
    bool wants_hello_ = false;
    std::map<std::string, Input> inputs_;
    std::map<std::string, Output> outputs_;
    std::vector<std::string> messages_;
    uint64_t bad_lines_ = 0, long_lines_ = 0, lines_ = 0, announcements_ = 0;
    double answer_credit_ = kAnswersPerSecond, answer_time_ = 0;
    static constexpr size_t kMaxTold = 32;
    std::set<std::string> told_;  // the kinds of bad line told already
};

}  // namespace host
