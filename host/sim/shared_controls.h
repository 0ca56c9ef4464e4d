// shared_controls.h - the controls the panel and a simulator may both have, and which of them
// the panel commands.
#pragma once

#include <array>
#include <cstddef>

namespace host {

enum class SharedControl {
    Throttle, Mixture, Magnetos, Starter, CarbHeat, Flaps, ElevatorTrim, AileronTrim, RudderTrim,
    LeftBrake, RightBrake, LandingLight, TaxiLight, NavLights, PitotHeat, HeadingBug, Altimeter,
    Battery, LeftTank, RightTank, kCount
};
inline constexpr size_t kSharedControls = size_t(SharedControl::kCount);
const char *control_name(SharedControl control);

// A position of each shared control, in one set of units for every simulator: levers and trims
// 0..1 or -1..1, the magneto switch 0 off, 1 right, 2 left, 3 both, switches 0 or 1, the heading
// bug in degrees, the altimeter setting in inHg. NaN: not known (the panel does not have the
// control yet, or the simulator did not say).
using ControlPositions = std::array<double, kSharedControls>;
// Which controls the panel commands (true) and which the simulator keeps.
using TakenControls = std::array<bool, kSharedControls>;

}  // namespace host
