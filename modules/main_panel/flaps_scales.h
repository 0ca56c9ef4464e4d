// flaps_scales.h - the angle rules of the flap and oil-cooler-flap needles, which the gauges turn
// them by and the artwork grades the dials by. Degrees are clockwise from three o'clock.
#pragma once

namespace main_panel::scales {

// The host's flap position (0 to 16384) turns the needle half a turn from twelve o'clock.
constexpr double kWingFlapDegreesPerUnit = 0.010988;
constexpr double kWingFlapFullTravel = 16384;
constexpr double wing_flap_degrees(double units) { return units * kWingFlapDegreesPerUnit - 90; }

// The oil-cooler flap's opening (0 to 1) turns its needle half a turn from twelve o'clock.
constexpr double oil_cooler_flap_degrees(double opening) { return opening * 180 - 90; }

}  // namespace main_panel::scales
