// trace.h - the text trace of a run: one line per event, numbers in their shortest exact form.
#pragma once

#include "core/flight_log.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace host {

// The shortest text that reads back to the same double.
std::string format_number(double value);

struct KeyEvent {
    uint32_t event;
    uint32_t argument;
};

class Trace {
public:
    explicit Trace(std::ostream *out = nullptr) : out_(out) {}
    ~Trace() { flush(); }
    void set_output(std::ostream *out);
    std::ostream *output() const { return out_; }

    // For a person watching rather than a script reading (the viewer's and the server's
    // --trace): the lines go through a FlightLog (flight_log.h), timed by the host's clock, what
    // repeats folded and key events named by what they mean. Off by default: scripts read every
    // line as it is.
    void set_readable(bool readable);
    // The end of a host frame, `seconds` into the run (Host::frame tells it).
    void frame_done(double seconds);
    // Prints what readable mode still holds back (repeats still going on are summed up).
    void flush();

    void line(const std::string &text);
    void key_event(uint32_t event, uint32_t argument);
    // A sound line: "sound " + text.
    void sound(const std::string &text);

    // Whether key events and sound lines are kept for the take_ calls below (on by default); a
    // long interactive run that never checks them turns it off so they do not pile up.
    void keep_for_checks(bool keep) {
        keep_ = keep;
        keys_.clear();
        sounds_.clear();
    }

    // Key events since the last take, for `expect key` (the most recent kMaxKept of them).
    static constexpr size_t kMaxKept = 100000;
    std::vector<KeyEvent> take_key_events();
    // Sound lines (without "sound ") since the last take, for `expect sound`.
    std::vector<std::string> take_sound_lines();

private:
    void print(const std::string &text);

    std::ostream *out_;
    bool keep_ = true;
    std::unique_ptr<FlightLog> readable_;  // in readable mode, the log over out_
    std::vector<KeyEvent> keys_;
    std::vector<std::string> sounds_;
};

}  // namespace host
