// The pressure instruments and the clock: the metric altimeter "Altimeter" with its pressure
// scale and correction indices, the airspeed indicator "AirSpeed", the vertical-speed indicator
// "Variometr", and the chronometer "Clock" with its flight-time and stopwatch sub-dials.
#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "main_panel/air_data_scales.h"
#include "main_panel/gauges.h"
#include "main_panel/host_access.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/panel_state.h"
#include "main_panel/pictures.h"

#include <cmath>

namespace main_panel {

using namespace gauge;
namespace {

using namespace pictures;
using namespace scales;

// ---- "Altimeter"

constexpr FAILURE_RECORD kAltimeterFailures[] = {{failure::kAltimeter, FAILURE_FREEZE, 0}, {0, 0, 0}};
// Set by the pressure scale's callback; the indices, after the scale in the chain, turn by the
// angle it set in the same update.
double altBaroAngle = 0;

double baro_scale(ELEMENT_HEADER *element) {
    const double v = reinterpret_cast<ELEMENT_SPRITE_RECORD *>(element)->source_rotation.value;
    altBaroAngle = baro_scale_degrees(v * kMillimetresPerInch);
    return altBaroAngle;
}

double thousands_index(ELEMENT_HEADER *) { return altBaroAngle * kThousandsIndexPerScaleDegree + kTwelveOClock; }
double hundreds_index(ELEMENT_HEADER *) {
    return (truncate_to_int(altBaroAngle * kHundredsIndexPerScaleDegree) % kHundredsIndexWrap) + kTwelveOClock;
}
double altitude_short(ELEMENT_HEADER *element) { return altimeter_short_degrees(truncate_to_int(source_value(element))); }
double altitude_long(ELEMENT_HEADER *element) {
    return altimeter_long_degrees(truncate_to_int(source_value(element)) % kMetresPerLongHandTurn);
}

constexpr ELEMENT_SPRITE_RECORD baro(uint32_t bitmap, uint32_t flags) {
    return sprite(&altimeter_gauge, bitmap, {0, 0}, kAltBaroCentre, flags, {}, {},
                  {token::kPressureSetting, kAsReturned, baro_scale}, kAltBaroTextureScale);
}
constexpr ELEMENT_NEEDLE_RECORD alt_needle(uint32_t bitmap, PIXPOINT at, PIXPOINT pivot, uint32_t flags,
                                           VALUE_CALLBACK_700 angle, uint32_t source, const FAILURE_RECORD *failures) {
    return with_failures(needle(&altimeter_gauge, bitmap, at, pivot, flags, angle, 0, source), failures);
}

ELEMENT_STATIC_IMAGE_RECORD alt_face = static_image(&altimeter_gauge, kAltFace, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD alt_face_night = static_image(&altimeter_gauge, kAltFaceNight, {0, 0}, draw::kNight);
ELEMENT_SPRITE_RECORD alt_baro = baro(kAltBaroScale, draw::kDaySmooth);
ELEMENT_SPRITE_RECORD alt_baro_night = baro(kAltBaroScaleNight, draw::kNightSmooth);
ELEMENT_ICON_RECORD alt_dials[3] = {icon(&altimeter_gauge, kAltDial, {0, 0}, draw::kDay, 1, nullptr),
                                    icon(&altimeter_gauge, kAltDialNight, {0, 0}, draw::kNight, 1, nullptr),
                                    icon(&altimeter_gauge, kAltDialLuminous, {0, 0}, draw::kNight, 1, nullptr)};
// The indices' luminous copies declare the pressure setting as their source, the day ones none;
// the hands read the indicated altitude.
constexpr uint32_t kNoSource = 0, kIndexSource = token::kPressureSetting, kHandSource = token::kIndicatedAltitude;
ELEMENT_NEEDLE_RECORD alt_needles[10] = {
    alt_needle(kAltThousandsIndex, kAltIndexPivot, kAltThousandsIndexPivot, draw::kDaySmooth, thousands_index,
               kNoSource, nullptr),
    alt_needle(kAltThousandsIndexLuminous, kAltIndexPivot, kAltThousandsIndexPivot, draw::kNightSmooth, thousands_index,
               kIndexSource, nullptr),
    alt_needle(kAltHundredsIndex, kAltIndexPivot, kAltHundredsIndexPivot, draw::kDaySmooth, hundreds_index, kNoSource,
               nullptr),
    alt_needle(kAltHundredsIndexLuminous, kAltIndexPivot, kAltHundredsIndexPivot, draw::kNightSmooth, hundreds_index,
               kIndexSource, nullptr),
    alt_needle(kAltShort, kAltPivot, kAltShortPivot, draw::kDaySmooth, altitude_short, kHandSource, kAltimeterFailures),
    alt_needle(kAltShortNight, kAltPivot, kAltShortPivot, draw::kNightSmooth, altitude_short, kHandSource,
               kAltimeterFailures),
    alt_needle(kAltShortLuminous, kAltPivot, kAltShortPivot, draw::kNightSmooth, altitude_short, kHandSource,
               kAltimeterFailures),
    alt_needle(kAltLong, kAltPivot, kAltLongPivot, draw::kDaySmooth, altitude_long, kHandSource, kAltimeterFailures),
    alt_needle(kAltLongNight, kAltPivot, kAltLongPivot, draw::kNightSmooth, altitude_long, kHandSource,
               kAltimeterFailures),
    alt_needle(kAltLongLuminous, kAltPivot, kAltLongPivot, draw::kNightSmooth, altitude_long, kHandSource,
               kAltimeterFailures),
};
ElementChain altimeter_chain{layer::day(alt_face), layer::night(alt_face_night), layer::day(alt_baro),
                             layer::night(alt_baro_night), layer::day(alt_dials[0]), layer::night(alt_dials[1]),
                             layer::luminous(alt_dials[2]), layer::day(alt_needles[0]),
                             layer::luminous(alt_needles[1]), layer::day(alt_needles[2]),
                             layer::luminous(alt_needles[3]), layer::day(alt_needles[4]),
                             layer::night(alt_needles[5]), layer::luminous(alt_needles[6]),
                             layer::day(alt_needles[7]), layer::night(alt_needles[8]),
                             layer::luminous(alt_needles[9])};

// The pressure-setting knob sends the host's own events; no handler of the module runs.
MOUSERECT altimeter_mouse[] = {
    mouse_parent(),
    mouse_key_area(kAltKnobLeftHalf, CURSOR_DOWNARROW, kHeldClick, key::kPressureSettingDown),
    mouse_key_area(kAltKnobRightHalf, CURSOR_UPARROW, kHeldClick, key::kPressureSettingUp),
    mouse_end_parent(),
    mouse_end(),
};

void altimeter_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE)
        applyLightingLayers(gauge);
}

// ---- "AirSpeed": 0 to 450 km/h.

constexpr FAILURE_RECORD kAirspeedFailures[] = {{failure::kAirspeedIndicator, FAILURE_FREEZE, 0}, {0, 0, 0}};

double airspeed_kmh(ELEMENT_HEADER *element) {
    const double x = source_value(element) * kKmhPerKnot;
    return x > kAirspeedMaxKmh ? kAirspeedMaxKmh : x < 0 ? 0 : x;
}

constexpr ELEMENT_NEEDLE_RECORD airspeed_needle(uint32_t bitmap, PIXPOINT pivot, uint32_t flags) {
    return table_needle(&airspeed_gauge, bitmap, kAirSpeedPivot, pivot, flags, airspeed_kmh, kAirSpeedTable, 0,
                        token::kIndicatedAirspeed, kAirspeedFailures);
}

// The luminous needle's picture has its pivot a row higher.
LitDial<1> airspeed_dial =
    lit_dial(&airspeed_gauge, kAirSpeedFace, kAirSpeedFaceNight, kAirSpeedMarks,
             LitNeedle{airspeed_needle(kAirSpeedNeedle, kAirSpeedNeedlePivot, draw::kDaySmooth),
                       airspeed_needle(kAirSpeedNeedleNight, kAirSpeedNeedlePivot, draw::kNightSmooth),
                       airspeed_needle(kAirSpeedNeedleLuminous, kAirSpeedLuminousPivot, draw::kNightSmooth)});
ElementChain airspeed_chain{airspeed_dial};

// ---- "Variometr": ±10, zero to the left.

constexpr FAILURE_RECORD kVarioFailures[] = {
    {failure::kStaticPort, FAILURE_FREEZE, 0}, {failure::kVerticalSpeedIndicator, FAILURE_FREEZE, 0}, {0, 0, 0}};

double vertical_speed(ELEMENT_HEADER *element) {
    double x = source_value(element) / kVarioTokenPerMetrePerSecond;
    if (x > kVarioLimit)
        x = kVarioLimit;
    else if (x < -kVarioLimit)
        x = -kVarioLimit;
    return vario_degrees(x);
}

constexpr ELEMENT_NEEDLE_RECORD vario_needle(uint32_t bitmap, uint32_t flags) {
    return with_failures(needle(&vario_gauge, bitmap, kVarioPivot, kVarioNeedlePivot, flags, vertical_speed, kVarioMaxTurn,
                                token::kVerticalSpeed),
                         kVarioFailures);
}

LitDial<1> vario_dial = lit_dial(&vario_gauge, kVarioFace, kVarioFaceNight, kVarioMarks,
                                 lit_needle(vario_needle, kVarioNeedle, kVarioNeedleNight, kVarioNeedleLuminous));
ElementChain vario_chain{vario_dial};

// ---- "Clock"

double clockHourAngle = 0, clockMinuteAngle = 0, clockSecondAngle = 0;
// A sub-dial's button steps it through reset, running and stopped.
enum SubDialState : int32_t { kReset, kRunning, kStopped, kSubDialStates };
int32_t flightTimerState = kReset, stopwatchState = kReset;

// A sub-dial hand follows a main hand from where it stood when its button started it. The main
// hands' callbacks set the angles it follows; they come after the sub-dials in the chain, so a
// sub-dial follows where its main hand stood at the previous update.
struct SubDialHand {
    int32_t &state;
    double &main_hand;
    double start = 0;
    double angle = 0;

    double update() {
        if (state == kReset) {
            start = main_hand - kTwelveOClock;
            angle = kTwelveOClock;
            return kTwelveOClock;
        }
        if (state == kRunning) angle = main_hand - start;
        return angle;
    }
};

SubDialHand flightTimerHour{flightTimerState, clockHourAngle};
SubDialHand flightTimerMinute{flightTimerState, clockMinuteAngle};
SubDialHand stopwatchMinute{stopwatchState, clockMinuteAngle};
SubDialHand stopwatchSecond{stopwatchState, clockSecondAngle};

template <SubDialHand *Hand>
double sub_dial_hand(ELEMENT_HEADER *) {
    return Hand->update();
}

double second_hand(ELEMENT_HEADER *element) {
    clockSecondAngle = clock_second_degrees(source_value(element));
    return clockSecondAngle;
}

double minute_hand(ELEMENT_HEADER *element) {
    const int32_t n = truncate_to_int(source_value(element));
    clockMinuteAngle = clock_minute_degrees(n % kSecondsPerHour);
    return clockMinuteAngle;
}

double hour_hand(ELEMENT_HEADER *element) {
    double h = source_value(element) / kSecondsPerHour;
    if (h > kHoursPerDial) h -= kHoursPerDial;
    clockHourAngle = clock_hour_degrees(h);
    return clockHourAngle;
}

double flight_timer_button(ELEMENT_HEADER *) { return flightTimerState; }

int32_t flight_timer_click(PIXPOINT *, uint32_t) {
    flightTimerState = (flightTimerState + 1) % kSubDialStates;
    return 1;
}

int32_t stopwatch_click(PIXPOINT *, uint32_t) {
    stopwatchState = (stopwatchState + 1) % kSubDialStates;
    return 1;
}

constexpr ELEMENT_NEEDLE_RECORD hand(uint32_t bitmap, PIXPOINT at, PIXPOINT pivot, uint32_t flags,
                                     VALUE_CALLBACK_700 angle, uint32_t source = token::kSecondsOfDay) {
    return needle(&clock_gauge, bitmap, at, pivot, flags, angle, 0, source);
}

ELEMENT_STATIC_IMAGE_RECORD clock_face = static_image(&clock_gauge, kClockFace, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD clock_face_night = static_image(&clock_gauge, kClockFaceNight, {0, 0}, draw::kNight);
ELEMENT_ICON_RECORD clock_dial = icon(&clock_gauge, kClockDial, {0, 0}, draw::kDay, 1, nullptr);
ELEMENT_ICON_RECORD clock_marks = icon(&clock_gauge, kClockMarks, {0, 0}, draw::kNight, 1, nullptr);
ELEMENT_ICON_RECORD clock_button =
    icon(&clock_gauge, kClockButton, kClockButtonPos, draw::kDay, 3, flight_timer_button);
ELEMENT_ICON_RECORD clock_button_night =
    icon(&clock_gauge, kClockButtonNight, kClockButtonPos, draw::kNight, 3, flight_timer_button);
ELEMENT_NEEDLE_RECORD clock_hands[14] = {
    hand(kClockSubShort, kClockLowerCentre, kClockSubShortPivot, draw::kDaySmooth, sub_dial_hand<&stopwatchMinute>),
    hand(kClockSubShortLuminous, kClockLowerCentre, kClockSubShortPivot, draw::kNightSmooth,
         sub_dial_hand<&stopwatchMinute>),
    hand(kClockSubLong, kClockLowerCentre, kClockSubLongPivot, draw::kDaySmooth, sub_dial_hand<&stopwatchSecond>),
    hand(kClockSubLongLuminous, kClockLowerCentre, kClockSubLongPivot, draw::kNightSmooth,
         sub_dial_hand<&stopwatchSecond>),
    hand(kClockSubShort, kClockUpperCentre, kClockSubShortPivot, draw::kDaySmooth, sub_dial_hand<&flightTimerHour>),
    hand(kClockSubShortLuminous, kClockUpperCentre, kClockSubShortPivot, draw::kNightSmooth,
         sub_dial_hand<&flightTimerHour>),
    hand(kClockSubLong, kClockUpperCentre, kClockSubLongPivot, draw::kDaySmooth, sub_dial_hand<&flightTimerMinute>),
    hand(kClockSubLongLuminous, kClockUpperCentre, kClockSubLongPivot, draw::kNightSmooth,
         sub_dial_hand<&flightTimerMinute>),
    hand(kClockHour, kClockCentre, kClockHourPivot, draw::kDaySmooth, hour_hand),
    hand(kClockHourLuminous, kClockCentre, kClockHourPivot, draw::kNightSmooth, hour_hand),
    hand(kClockMinute, kClockCentre, kClockMinutePivot, draw::kDaySmooth, minute_hand),
    hand(kClockMinuteLuminous, kClockCentre, kClockMinutePivot, draw::kNightSmooth, minute_hand),
    hand(kClockSecond, kClockCentre, kClockSecondPivot, draw::kDaySmooth, second_hand, token::kClockSecond),
    hand(kClockSecondLuminous, kClockCentre, kClockSecondPivot, draw::kNightSmooth, second_hand, token::kClockSecond),
};
ElementChain clock_chain{layer::day(clock_face), layer::night(clock_face_night), layer::day(clock_dial),
                         layer::luminous(clock_marks), layer::day(clock_button), layer::night(clock_button_night),
                         layer::day(clock_hands[0]), layer::luminous(clock_hands[1]), layer::day(clock_hands[2]),
                         layer::luminous(clock_hands[3]), layer::day(clock_hands[4]), layer::luminous(clock_hands[5]),
                         layer::day(clock_hands[6]), layer::luminous(clock_hands[7]), layer::day(clock_hands[8]),
                         layer::luminous(clock_hands[9]), layer::day(clock_hands[10]),
                         layer::luminous(clock_hands[11]), layer::day(clock_hands[12]),
                         layer::luminous(clock_hands[13])};

MOUSERECT clock_mouse[] = {
    mouse_parent(),
    mouse_area(kClockFlightTimerButton, CURSOR_HAND, kClick, flight_timer_click),
    mouse_area(kClockStopwatchButton, CURSOR_HAND, kClick, stopwatch_click),
    mouse_end_parent(),
    mouse_end(),
};

void clock_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE)
        applyLightingLayers(gauge);
}

}  // namespace

GAUGEHDR altimeter_gauge = gauge_header("Altimeter", altimeter_chain.list(), 100, altimeter_mouse, altimeter_callback);
GAUGEHDR airspeed_gauge = gauge_header("AirSpeed", airspeed_chain.list(), 100, nullptr, lighting_layers_callback);
GAUGEHDR vario_gauge = gauge_header("Variometr", vario_chain.list(), 100, nullptr, lighting_layers_callback);
GAUGEHDR clock_gauge = gauge_header("Clock", clock_chain.list(), 110, clock_mouse, clock_callback);

}  // namespace main_panel
