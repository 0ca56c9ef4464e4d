// engine_instrument_scales.h - the angle rules of the tachometer's hands and the engine indicator's
// needles, which the gauges turn them by and the artwork grades their scales by. Degrees are
// clockwise from three o'clock.
#pragma once

namespace main_panel::scales {

// The tachometer: the thousands hand a turn per 10 000 rev/min, the hundreds hand a turn per 1000
// (given the speed's part below a thousand), both from twelve o'clock.
inline constexpr double kTachoMostRpm = 10000;
inline constexpr int kRpmPerHundredsTurn = 1000;
constexpr double tacho_thousands_degrees(double rpm) { return rpm * 0.036 - 90; }
constexpr double tacho_hundreds_degrees(double rpm_in_thousand) { return rpm_in_thousand * 0.36 - 90; }

// "emi": fuel pressure 0 to 1 and oil pressure 0 to 15 kgf/cm², oil temperature 0 to 150 °C.
inline constexpr double kEmiFuelPressureMost = 1, kEmiOilPressureMost = 15, kEmiOilTemperatureMost = 150;
constexpr double emi_fuel_pressure_degrees(double kgf_cm2) { return 60 - kgf_cm2 * 120; }
constexpr double emi_oil_pressure_degrees(double kgf_cm2) { return 120 + kgf_cm2 * 8; }
constexpr double emi_oil_temperature_degrees(double celsius) { return celsius * 0.8 - 150; }

}  // namespace main_panel::scales
