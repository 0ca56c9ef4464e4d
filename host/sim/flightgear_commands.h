// flightgear_commands.h - the command lines that bring FlightGear's controls to the panel's.
//
// FlightGear keeps every control until the panel takes it (fed_aircraft.h); from then on the
// panel is that control's authority. FlightGear's input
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
#include "sim/shared_controls.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace host {

class FlightGearCommands {
public:
    static constexpr uint32_t kLastLineNumber = (1u << 24) - 1;  // then 1 again

    // `first_line` numbers the first command line (a number a FlightGear left running by an
    // earlier session is unlikely to report); taken modulo the line numbers.
    explicit FlightGearCommands(uint32_t first_line);

    // The line that brings FlightGear's `taken` controls to the panel's positions, given its
    // latest feed; remembered as sent. Empty while the panel has taken nothing.
    std::string line(const ControlPositions &panel, const TakenControls &taken, const FlightGearFeed &feed);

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
};

}  // namespace host
