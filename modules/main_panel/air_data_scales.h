// air_data_scales.h - the angle rules of the altimeter, the variometer and the clock's hands,
// which the gauges turn them by and the artwork grades the scales by. Degrees are clockwise from
// three o'clock.
#pragma once

namespace main_panel::scales {

// The altimeter's hands: the short one a turn per 10 000 m, the long one a turn per 1000 m (given
// the height's part below a thousand), both from twelve o'clock.
constexpr double altimeter_short_degrees(double metres) { return metres * 0.036 - 90; }
constexpr double altimeter_long_degrees(double metres_in_thousand) { return metres_in_thousand * 0.36 - 90; }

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
inline constexpr double kTwelveOClock = -90;

// The variometer: ±10 m/s, 18 degrees each, zero at nine o'clock.
constexpr double vario_degrees(double metres_per_second) { return metres_per_second * 18 - 180; }

// The clock's hands, all from twelve o'clock: the hour hand 30 degrees an hour, the minute hand
// 0.1 degree a second (given the time's part below an hour), the second hand 6 degrees a second.
// The flight timer's hands follow the hour and minute hands, the stopwatch's the minute and
// second hands.
constexpr double clock_hour_degrees(double hours) { return hours * 30 - 90; }
constexpr double clock_minute_degrees(double seconds_in_hour) { return seconds_in_hour * 0.1 - 90; }
constexpr double clock_second_degrees(double seconds) { return seconds * 6 - 90; }

}  // namespace main_panel::scales
