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
struct Field {
    SharedControl control;
    Kind kind;
    double FlightGearFeed::*flight;
    double FlightGearControls::*present;
};

using C = FlightGearControls;
using F = FlightGearFeed;
constexpr Field kInputChunks[] = {
    {SharedControl::Throttle, Kind::Level, &F::throttle, nullptr},          // /controls/engines/engine/throttle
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
    {SharedControl::HeadingBug, Kind::Angle, nullptr, &C::heading_bug},
    {SharedControl::Altimeter, Kind::Level, &F::inhg, nullptr},
};

// Below this a level's change is not worth a field (the line carries 4 decimals).
constexpr double kSmallestChange = 0.0001;

double rounded(double v, double step) { return std::round(v / step) * step; }

}  // namespace

const char *control_name(SharedControl c) {
    static const char *const kNames[] = {"throttle",      "mixture",      "magnetos",    "starter",     "carb heat",
                                         "flaps",         "elevator trim", "aileron trim", "rudder trim", "left brake",
                                         "right brake",   "landing light", "taxi light",  "nav lights",  "pitot heat",
                                         "heading bug",   "altimeter setting"};
    static_assert(std::size(kNames) == kSharedControls);
    return kNames[size_t(c)];
}

FlightGearCommands::FlightGearCommands(uint32_t first_line) : next_line_(first_line) {
    static_assert(std::size(kInputChunks) == kFields, "one remembered change per input chunk");
}

bool FlightGearCommands::any_taken() const {
    for (bool t : taken_)
        if (t) return true;
    return false;
}

// The changes sent in lines FlightGear had not read when it wrote this feed. A number it reports
// that is none of the remembered lines' (FlightGear restarted, or still shows an earlier
// session's) counts every remembered line as unread: at worst a change waits, never doubles.
std::array<double, FlightGearCommands::kFields> FlightGearCommands::unseen_changes(const FlightGearFeed &feed) const {
    std::array<double, kFields> sum{};
    const double read = feed.controls.commands_read;
    const bool known = !sent_.empty() && read >= sent_.front().number && read <= sent_.back().number;
    for (const Sent &s : sent_) {
        if (known && s.number <= read) continue;
        for (size_t i = 0; i < kFields; ++i) sum[i] += s.change[i];
    }
    return sum;
}

std::string FlightGearCommands::line(const ControlPositions &panel, const FlightGearFeed &feed) {
    if (!any_taken()) return "";
    const std::array<double, kFields> unseen = unseen_changes(feed);
    Sent sent{next_line_++, {}};
    std::string text = std::to_string(sent.number);
    char field[32];
    for (size_t i = 0; i < kFields; ++i) {
        const Field &f = kInputChunks[i];
        double change = 0;
        const bool known = f.flight || feed.has_controls;
        if (taken(f.control) && known) {
            const double present = f.flight ? feed.*f.flight : feed.controls.*f.present;
            const double wanted = panel[size_t(f.control)];
            switch (f.kind) {
            case Kind::Level:
                change = rounded(wanted - (present + unseen[i]), kSmallestChange);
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
                change = rounded(std::remainder(wanted - (present + unseen[i]), 360.0), kSmallestChange);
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
