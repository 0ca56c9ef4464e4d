// air_data_scales.h - the angle rules of the altimeter, the variometer and the clock's hands,
// which the gauges turn them by and the artwork grades the scales by. Degrees are clockwise from
// three o'clock.
#pragma once

namespace main_panel::scales {

inline constexpr double kTwelveOClock = -90;

// The altimeter's hands: the short one a turn per 10 000 m, the long one a turn per 1000 m (given
// the height's part below a thousand), both from twelve o'clock.
inline constexpr int kMetresPerLongHandTurn = 1000;
constexpr double altimeter_short_degrees(double metres) { return metres * 0.036 + kTwelveOClock; }
constexpr double altimeter_long_degrees(double metres_in_thousand) { return metres_in_thousand * 0.36 + kTwelveOClock; }

// The pressure scale turns 3 degrees a millimetre of mercury away from 760; the host gives the
// setting in inches of mercury.
inline constexpr double kMillimetresPerInch = 25.4;
constexpr double baro_scale_degrees(double mm_hg) { return (mm_hg - 760) * 3; }

// The two correction indices turn against the pressure scale, geared down from it, both from
// twelve o'clock: the thousands index 0.1344 and the hundreds index 1.344 of a degree for each
// degree of the scale (the hundreds index's turn in whole degrees, less whole multiples of
// kHundredsIndexWrap).
inline constexpr double kThousandsIndexPerScaleDegree = -0.1344;
inline constexpr double kHundredsIndexPerScaleDegree = -1.344;
inline constexpr int kHundredsIndexWrap = 1000;

// The airspeed indicator: 0 to 450 km/h; the host gives knots.
inline constexpr double kKmhPerKnot = 1.852;
inline constexpr double kAirspeedMaxKmh = 450;

// The variometer: ±10 m/s, 18 degrees each, zero at nine o'clock; the host gives 256 a metre a
// second, and the needle turns at most 6 degrees an update.
inline constexpr double kVarioTokenPerMetrePerSecond = 256;
inline constexpr double kVarioLimit = 10;
inline constexpr double kVarioMaxTurn = 6;
constexpr double vario_degrees(double metres_per_second) { return metres_per_second * 18 - 180; }

// The clock's hands, all from twelve o'clock: the hour hand 30 degrees an hour, the minute hand
// 0.1 degree a second (given the time's part below an hour), the second hand 6 degrees a second.
// The flight timer's hands follow the hour and minute hands, the stopwatch's the minute and
// second hands.
// A sub-dial hand stands at twelve o'clock while its button is reset.
inline constexpr int kSecondsPerHour = 3600;
inline constexpr double kHoursPerDial = 12;
constexpr double clock_hour_degrees(double hours) { return hours * 30 + kTwelveOClock; }
constexpr double clock_minute_degrees(double seconds_in_hour) { return seconds_in_hour * 0.1 + kTwelveOClock; }
constexpr double clock_second_degrees(double seconds) { return seconds * 6 + kTwelveOClock; }

}  // namespace main_panel::scales
