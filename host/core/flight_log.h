// flight_log.h - the trace made for a person to follow: panel-host run --report, and view and
// serve with --trace (Trace's readable mode).
//
// Every line starts with the run's time, mm:ss. Key events carry their name. The panel repeats
// much of what it does every frame (a gauge re-sends a key event whose state it wants, a sound is
// stopped again): a key or sound line that the frame before also printed is not printed again.
// When it stops coming, one line says how long it went on:
//
//     00:05 key 66030 0 (carburettor heat off)
//     ...
//     01:40 key 66030 0 (carburettor heat off)  every frame from 00:05, x1710
//
// and the lines still repeating at the end are summed up so as well. A line whose last number
// changes as it repeats (a sound's frequency following the revs) is one run too: printed once
// as it starts, then "... 1382 to 588  every frame from 00:03, x1460, 365 values from 588 to 16398". A line repeated at once
// within a frame is folded into one with its count ("x3"). A line that comes back again and
// again, each time within 12 s of the last (a gauge feeding from the tanks in turn, a key held
// down), is printed twice, then summed up once it has stopped:
//
//     03:05 key 65957 0 (fuel fed from the left tanks)  came 32 times from 00:05 to 03:00, about every 5.7 s
//
// Other lines (notes, prints, windows, snapshots) are never folded. Key events say what they
// mean, sound lines what they play and printed tokens what they are (core/key_names.h). A frame's lines are printed when it is done, after the lines that
// say what stopped repeating in it.
#pragma once

#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace host {

// "mm:ss" of a time in seconds (minutes go past 59: "75:02").
std::string minutes_seconds(double seconds);

class FlightLog {
public:
    explicit FlightLog(std::ostream &out) : out_(out) {}

    // One line of the trace, without its newline.
    void line(const std::string &text);
    // The end of a host frame; `seconds` is the run's time after it.
    void frame_done(double seconds);
    // Prints what is held back: the folded line and the repeats still going on.
    void finish();

    // An ostream whose every line goes to line(), for the trace and the script's own lines.
    std::ostream &stream() { return stream_; }

    long lines_printed() const { return printed_; }

private:
    class LineBuffer : public std::streambuf {
    public:
        explicit LineBuffer(FlightLog &log) : log_(log) {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char *s, std::streamsize n) override;

    private:
        FlightLog &log_;
        std::string partial_;
    };

    struct Repeat {
        double since = 0;       // when it began repeating
        double last = 0;        // the last frame it came in
        long frames = 0;        // frames it came in, one after another
        bool seen_now = false;  // came in the frame being run
        std::string stem;       // the line without its last number
        std::string first_value, last_value;  // that number, first and last ("" for none)
        long values = 1;        // changes of it, plus one
        double lowest = 0, highest = 0;  // of that number
        bool silent = false;    // a recurrence folded away: its run is not summed up either
    };
    // A line's comings, each soon after the one before.
    struct Recurrence {
        double first = 0, last = 0;
        long count = 0;
    };
    static constexpr double kRecurWithin = 12;      // seconds: a line back within this recurs
    static constexpr long kShownRecurrences = 2;    // comings printed before the rest are summed up

    void print(double seconds, const std::string &text);
    void hold_back(const std::string &text);
    void flush_folded();
    void print_frame();
    void end_repeat(const Repeat &r);
    void end_recurrence(const std::string &raw, const Recurrence &r);
    void end_stale_recurrences(bool all);

    std::ostream &out_;
    LineBuffer buffer_{*this};
    std::ostream stream_{&buffer_};
    double now_ = 0;
    long printed_ = 0;
    // The line printed last within this frame, folded while it comes again at once.
    std::string held_;
    long held_count_ = 0;
    // Key and sound lines by stem and its occurrence within a frame ("stem\n2" for the second).
    std::map<std::string, Repeat> repeats_;
    std::map<std::string, int> occurrences_;  // in the frame being run
    std::map<std::string, Recurrence> recurring_;  // key and sound lines by their text
    std::map<std::string, bool> folded_now_;       // whether each came folded in the frame being run
    std::vector<std::string> pending_;        // the frame's lines, printed when it is done
};

}  // namespace host
