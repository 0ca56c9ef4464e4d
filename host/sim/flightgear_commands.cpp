#include "sim/flightgear_commands.h"

#include <cmath>
#include <iterator>
#include <cstdio>

namespace host {
namespace {

// How FlightGear applies a field's change: a level is added (and clipped to its range), a count
// is added as a whole number, a switch flips when sent 1, an angle is added and wrapped.
enum class Kind { Level, Count, Switch, Angle };

// One input chunk of panelcontrols.xml, in its order, and where the feed gives FlightGear's
// present value of its property: a flight field (every feed) or a control field (newer feeds).
// Engine controls go to two properties: the one most aircraft read and the one the c172p family
// reads (and copies into the first every frame).
// `resolution`: the feed's step for that field (the decimals of its format in panelfeed.xml).
// `feed_fields`: the control fields a feed must carry to report it (a feed of the earlier
// protocol file reports the first ones only).
struct Field {
    SharedControl control;
    Kind kind;
    double FlightGearFeed::*flight;
    double FlightGearControls::*present;
    double resolution = 0.0001;
    size_t feed_fields = kEarlierControlFields;
};

using C = FlightGearControls;
using F = FlightGearFeed;
constexpr Field kInputChunks[] = {
    {SharedControl::Throttle, Kind::Level, &F::throttle, nullptr, 0.001},   // /controls/engines/engine/throttle
    {SharedControl::Throttle, Kind::Level, nullptr, &C::throttle_current},  // .../current-engine/throttle
    {SharedControl::Mixture, Kind::Level, nullptr, &C::mixture},
    {SharedControl::Mixture, Kind::Level, nullptr, &C::mixture_current},
    {SharedControl::Magnetos, Kind::Count, nullptr, &C::magnetos},
    {SharedControl::Magnetos, Kind::Count, nullptr, &C::magnetos_switch},   // /controls/switches/magnetos
    {SharedControl::Starter, Kind::Switch, nullptr, &C::starter},
    {SharedControl::Starter, Kind::Switch, nullptr, &C::starter_switch},
    {SharedControl::CarbHeat, Kind::Switch, nullptr, &C::carb_heat},
    {SharedControl::CarbHeat, Kind::Switch, nullptr, &C::carb_heat_current},
    {SharedControl::Flaps, Kind::Level, nullptr, &C::flaps_lever},
    {SharedControl::ElevatorTrim, Kind::Level, nullptr, &C::elevator_trim},
    {SharedControl::AileronTrim, Kind::Level, nullptr, &C::aileron_trim},
    {SharedControl::RudderTrim, Kind::Level, nullptr, &C::rudder_trim},
    {SharedControl::LeftBrake, Kind::Level, nullptr, &C::brake_left},
    {SharedControl::RightBrake, Kind::Level, nullptr, &C::brake_right},
    {SharedControl::LandingLight, Kind::Switch, nullptr, &C::landing_light},
    {SharedControl::TaxiLight, Kind::Switch, nullptr, &C::taxi_light},
    {SharedControl::NavLights, Kind::Switch, nullptr, &C::nav_lights},
    {SharedControl::PitotHeat, Kind::Switch, nullptr, &C::pitot_heat},
    {SharedControl::HeadingBug, Kind::Angle, nullptr, &C::heading_bug, 0.01},
    {SharedControl::Altimeter, Kind::Level, &F::inhg, nullptr, 0.001},
    {SharedControl::Battery, Kind::Switch, nullptr, &C::master_battery, 1, kControlFields},
    {SharedControl::LeftTank, Kind::Switch, nullptr, &C::tank_left, 1, kControlFields},
    {SharedControl::RightTank, Kind::Switch, nullptr, &C::tank_right, 1, kControlFields},
};

// The line carries 4 decimals.
constexpr double kSmallestChange = 0.0001;

double rounded(double v, double step) { return std::round(v / step) * step; }

// A level's change, left out below the feed's resolution: the feed cannot show it done.
double level_change(double difference, double resolution) {
    return std::fabs(difference) < resolution ? 0 : rounded(difference, kSmallestChange);
}

}  // namespace

FlightGearCommands::FlightGearCommands(uint32_t first_line) : next_line_(first_line % kLastLineNumber + 1) {
    static_assert(std::size(kInputChunks) == kFields, "one remembered change per input chunk");
}

uint32_t FlightGearCommands::lines_after(uint32_t from, uint32_t to) {
    return (to + kLastLineNumber - from) % kLastLineNumber;
}

// The changes sent in lines FlightGear had not read when it wrote this feed. A number it reports
// that is none of the remembered lines' (FlightGear restarted, or still shows an earlier
// session's) counts every remembered line as unread: at worst a change waits, never doubles.
std::array<double, FlightGearCommands::kFields> FlightGearCommands::unseen_changes(const FlightGearFeed &feed) const {
    std::array<double, kFields> sum{};
    const double reported = feed.controls.commands_read;
    const bool whole = reported >= 1 && reported <= kLastLineNumber && reported == std::floor(reported);
    const uint32_t read = whole ? uint32_t(reported) : 0;
    const uint32_t first = sent_.empty() ? 0 : sent_.front().number;
    const bool known = whole && !sent_.empty() && lines_after(first, read) <= lines_after(first, sent_.back().number);
    for (const Sent &s : sent_) {
        if (known && lines_after(first, s.number) <= lines_after(first, read)) continue;
        for (size_t i = 0; i < kFields; ++i) sum[i] += s.change[i];
    }
    return sum;
}

std::string FlightGearCommands::line(const ControlPositions &panel, const TakenControls &taken,
                                     const FlightGearFeed &feed) {
    bool any_taken = false;
    for (bool t : taken) any_taken = any_taken || t;
    if (!any_taken) return "";
    const std::array<double, kFields> unseen = unseen_changes(feed);
    Sent sent{next_line_, {}};
    next_line_ = next_line_ % kLastLineNumber + 1;
    std::string text = std::to_string(sent.number);
    char field[32];
    for (size_t i = 0; i < kFields; ++i) {
        const Field &f = kInputChunks[i];
        double change = 0;
        const bool known = f.flight || feed.control_fields >= f.feed_fields;
        const double wanted = panel[size_t(f.control)];
        if (taken[size_t(f.control)] && known && !std::isnan(wanted)) {
            const double present = f.flight ? feed.*f.flight : feed.controls.*f.present;
            switch (f.kind) {
            case Kind::Level:
                change = level_change(wanted - (present + unseen[i]), f.resolution);
                break;
            case Kind::Count:
                change = std::round(wanted) - std::round(present + unseen[i]);
                break;
            case Kind::Switch: {
                const bool flipped = std::fmod(std::fabs(unseen[i]), 2.0) >= 1;
                change = ((wanted != 0) != ((present != 0) != flipped)) ? 1 : 0;
                break;
            }
            case Kind::Angle:
                change = level_change(std::remainder(wanted - (present + unseen[i]), 360.0), f.resolution);
                break;
            }
        }
        if (change == 0) change = 0;  // no "-0.0000"
        sent.change[i] = change;
        if (f.kind == Kind::Count || f.kind == Kind::Switch) std::snprintf(field, sizeof field, ",%d", int(change));
        else std::snprintf(field, sizeof field, ",%.4f", change);
        text += field;
    }
    sent_.push_back(sent);
    while (sent_.size() > kRemembered) sent_.pop_front();
    return text + "\n";
}

}  // namespace host
