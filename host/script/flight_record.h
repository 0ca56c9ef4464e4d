// flight_record.h - what a headless run flew, frame by frame, for its report: airspeed, height,
// revs, vertical speed, fuel, heading and bank from the tokens (whichever aircraft model writes them), the
// script's phase notes, the snapshots taken, and the summary at the end.
#pragma once

#include "script/script_runner.h"
#include "core/tokens.h"

#include <string>
#include <vector>

namespace host {

struct FlightSample {
    double seconds;
    double airspeed_kmh;        // indicated
    double height_m;            // above the field
    double rpm;
    double vertical_speed_ms;
    double fuel_l;              // both tank groups
    double heading_deg;         // magnetic, 0..360
    double bank_deg;            // right wing down positive, -180..180
};

struct FlightNote {
    double seconds;
    std::string text;
};

struct FlightSnapshot {
    double seconds;
    int window;
    std::string file;  // name within the run's folder
};

struct FlightSummary {
    double run_seconds = 0;
    double airborne_seconds = 0, took_off_at = -1;  // -1: never left the ground
    double distance_km = 0;                        // airspeed over time
    double highest_m = 0;                          // above the field
    double fuel_used_l = 0;
    std::vector<ScriptRunner::Check> checks;
    // A few lines for the end of the trace.
    std::vector<std::string> lines() const;
};

// What a check of a script asks, in a person's words: "expect token 390 600 ~0.3" is "engine at
// 600 rev/min (within 30%)". A check it has no words for is given as written.
std::string check_in_words(const std::string &text);

class FlightRecord {
public:
    // Reads the tokens after a frame; `seconds` is the run's time then.
    void sample(const TokenStore &tokens, double seconds);
    void note(double seconds, const std::string &text) { notes_.push_back({seconds, text}); }
    void snapshot(double seconds, int window, const std::string &file) { snapshots_.push_back({seconds, window, file}); }

    FlightSummary summary(const std::vector<ScriptRunner::Check> &checks) const;

    const std::vector<FlightSample> &samples() const { return samples_; }
    const std::vector<FlightNote> &notes() const { return notes_; }
    const std::vector<FlightSnapshot> &snapshots() const { return snapshots_; }

private:
    std::vector<FlightSample> samples_;
    std::vector<FlightNote> notes_;
    std::vector<FlightSnapshot> snapshots_;
};

}  // namespace host
