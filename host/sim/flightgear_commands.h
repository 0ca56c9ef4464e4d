// flightgear_commands.h - the controls the panel and FlightGear both have, and which side
// commands each.
//
// FlightGear keeps every control until the pilot moves it on the panel (or until the panel is
// told to take them all); from then on the panel is that control's authority. FlightGear's input
// (flightgear/panelcontrols.xml) takes changes, not positions: a field of 0 leaves its control
// alone, so a command line moves only the controls the panel has taken. Each change is worked out
// from FlightGear's present position in its feed plus the changes already sent that the feed does
// not show yet (FlightGear reports the number of the last command line it has read), so a line
// that is lost is made good by the next one and none is counted twice.
//
// FlightGear writes the number it reports through a single-precision float, which holds whole
// numbers exactly only below 2^24: the lines are numbered from 1 to 2^24 - 1 and the count wraps.
// A change smaller than the feed's own resolution for that field is not sent, so a position the
// feed cannot show exactly does not draw a stream of corrections.
#pragma once

#include "sim/flightgear_link.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace host {

enum class SharedControl {
    Throttle, Mixture, Magnetos, Starter, CarbHeat, Flaps, ElevatorTrim, AileronTrim, RudderTrim,
    LeftBrake, RightBrake, LandingLight, TaxiLight, NavLights, PitotHeat, HeadingBug, Altimeter,
    Battery, LeftTank, RightTank, kCount
};
inline constexpr size_t kSharedControls = size_t(SharedControl::kCount);
const char *control_name(SharedControl control);

// The panel's position of each shared control, in FlightGear's units: levers and trims 0..1 or
// -1..1, magnetos 0..3, switches 0 or 1, the heading bug in degrees, the altimeter in inHg. NaN:
// the panel does not have the control (yet), and FlightGear's is left alone.
using ControlPositions = std::array<double, kSharedControls>;

class FlightGearCommands {
public:
    static constexpr uint32_t kLastLineNumber = (1u << 24) - 1;  // then 1 again

    // `first_line` numbers the first command line (a number a FlightGear left running by an
    // earlier session is unlikely to report); taken modulo the line numbers.
    explicit FlightGearCommands(uint32_t first_line);

    void take(SharedControl control) { taken_[size_t(control)] = true; }
    void take_all() { taken_.fill(true); }
    bool taken(SharedControl control) const { return taken_[size_t(control)]; }
    bool any_taken() const;

    // The line that brings FlightGear's taken controls to the panel's positions, given its latest
    // feed; remembered as sent. Empty while the panel has taken nothing.
    std::string line(const ControlPositions &panel, const FlightGearFeed &feed);

private:
    static constexpr size_t kFields = 25;   // the input chunks after the line number
    static constexpr size_t kRemembered = 90;  // lines (5 s): older ones are taken as lost
    struct Sent {
        uint32_t number;
        std::array<double, kFields> change;
    };
    std::array<double, kFields> unseen_changes(const FlightGearFeed &feed) const;
    // How many lines after `from` the line numbered `to` is, across the wrap.
    static uint32_t lines_after(uint32_t from, uint32_t to);

    uint32_t next_line_;
    std::deque<Sent> sent_;
    std::array<bool, kSharedControls> taken_{};
};

}  // namespace host
