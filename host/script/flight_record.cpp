#include "script/flight_record.h"

#include "core/tokens.h"
#include "core/flight_log.h"

#include "core/key_names.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace host {
namespace {

// The tokens a report reads, in the units the aircraft models write them.
using token::kEngineRpm;
using token::kHeightAboveField;   // m
using token::kIndicatedAirspeed;  // knots
using token::kLeftTanks;          // gallons
using token::kRightTanks;         // gallons
using token::kVerticalSpeed;      // m/s x 256
constexpr double kKmhPerKnot = 1.852;
constexpr double kLitresPerGallon = 3.785411784;
constexpr double kAirborneAbove = 1.0;  // m above the field

std::string format(const char *pattern, double a, double b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

}  // namespace

void FlightRecord::sample(const TokenStore &t, double seconds) {
    const double bank = std::remainder(t.get(token::kBank), 360.0);  // 0..360 right wing down, as -180..180
    samples_.push_back({seconds, t.get(kIndicatedAirspeed) * kKmhPerKnot, t.get(kHeightAboveField), t.get(kEngineRpm),
                        t.get(kVerticalSpeed) / 256.0, (t.get(kRightTanks) + t.get(kLeftTanks)) * kLitresPerGallon,
                        t.get(token::kMagneticHeading), bank});
}

std::string check_in_words(const std::string &text) {
    std::vector<std::string> w;
    std::istringstream words(text);
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() < 4 || w[0] != "expect" || w[1] != "token") return text;
    std::string within;
    if (w.size() >= 5 && w[4].size() > 1 && w[4][0] == '~') {
        const double tolerance = std::strtod(w[4].c_str() + 1, nullptr);
        within = " (within " + format_number(std::round(tolerance * 1000) / 10) + "%)";
    }
    const TokenWords words_for = token_words(uint32_t(std::strtoul(w[2].c_str(), nullptr, 0)));
    if (!words_for.what) return text;
    const std::string unit = words_for.unit ? words_for.unit : "";
    if (unit == "flag") return std::string(w[3] == "0" ? "not " : "") + words_for.what + within;
    return std::string(words_for.what) + " at " + w[3] + (unit.empty() ? "" : unit[0] == '\xC2' ? unit : " " + unit) + within;
}

FlightSummary FlightRecord::summary(const std::vector<ScriptRunner::Check> &checks) const {
    FlightSummary s;
    s.checks = checks;
    if (samples_.empty()) return s;
    s.run_seconds = samples_.back().seconds;
    double previous = 0;
    for (const FlightSample &f : samples_) {
        const double dt = f.seconds - previous;
        previous = f.seconds;
        s.distance_km += std::max(f.airspeed_kmh, 0.0) * dt / 3600.0;
        s.highest_m = std::max(s.highest_m, f.height_m);
        if (f.height_m > kAirborneAbove) {
            s.airborne_seconds += dt;
            if (s.took_off_at < 0) s.took_off_at = f.seconds;
        }
    }
    s.fuel_used_l = samples_.front().fuel_l - samples_.back().fuel_l;
    return s;
}

std::vector<std::string> FlightSummary::lines() const {
    std::vector<std::string> out;
    out.push_back("summary");
    std::string flight = "  flight time       " + minutes_seconds(run_seconds);
    if (took_off_at >= 0)
        flight += ", in the air " + minutes_seconds(airborne_seconds) + " from " + minutes_seconds(took_off_at);
    else
        flight += ", never left the ground";
    out.push_back(flight);
    out.push_back(format("  distance          %.1f km (airspeed over time)", distance_km));
    out.push_back(format("  highest altitude  %.0f m above the field", highest_m));
    out.push_back(format("  fuel used         %.1f l", fuel_used_l));
    const long held = std::count_if(checks.begin(), checks.end(), [](const ScriptRunner::Check &c) { return c.held; });
    out.push_back("  checks            " + std::to_string(held) + " of " + std::to_string(checks.size()) + " held");
    for (const ScriptRunner::Check &c : checks)
        out.push_back(std::string("    ") + (c.held ? "held   " : "FAILED ") + "line " + std::to_string(c.line) + ": " +
                      check_in_words(c.text));
    return out;
}

}  // namespace host
