// power_scales.h - the angle rules of the electrical meters' needles, which the gauges turn them by
// and the artwork grades the scales by. Degrees are clockwise from three o'clock.
#pragma once

namespace main_panel::scales {

// "GenerAmp", "Amps_Starter": 0 to 400 A over 240 degrees from 170.
constexpr double ammeter_degrees(double amperes) { return 170 + 0.6 * amperes; }

// "AmperVolt": 1.5 degrees an ampere, 6 degrees a volt, both from three o'clock.
// The needle stops at -45 and 125 A.
inline constexpr double kAmperVoltLeastAmperes = -45, kAmperVoltMostAmperes = 125;
constexpr double ampere_volt_amperes_degrees(double amperes) { return 1.5 * amperes; }
constexpr double ampere_volt_volts_degrees(double volts) { return 6 * volts; }

}  // namespace main_panel::scales
