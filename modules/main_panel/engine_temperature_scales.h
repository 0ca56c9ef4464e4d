// engine_temperature_scales.h - the angle rules of "CylTemp"'s two needles, which the gauge turns
// them by and the artwork grades the two scales by. Degrees are clockwise from three o'clock.
#pragma once

namespace main_panel::scales {

// The left needle turns anticlockwise from 45°, the right one clockwise from 135°, 0.3° a degree
// Celsius, so the two scales mirror each other.
constexpr double cylinder_head_left_degrees(double celsius) { return 45 - 0.3 * celsius; }
constexpr double cylinder_head_right_degrees(double celsius) { return 135 + 0.3 * celsius; }

}  // namespace main_panel::scales
