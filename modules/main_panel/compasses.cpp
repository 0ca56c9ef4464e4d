// The heading instruments: the gyro-induction compass "GIK" with its card, course pointer and
// radio-compass bearing pointer, its slaving button "Sogl_GIK" and enlarged strip display
// "GIK_Ext", and the gyro semi-compass "GPK" with its drums and caging knob. Both gyros freeze
// while unpowered, failed or caged and fold the heading change of that time into their error.
#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "main_panel/gauges.h"
#include "main_panel/host_access.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/panel_state.h"
#include "main_panel/pictures.h"
#include "main_panel/tick_gate.h"

#include <cmath>

namespace main_panel {

using namespace gauge;
namespace {

using namespace pictures;

constexpr double kFullTurn = 360, kHalfTurn = 180;  // degrees

// Minus a turn once above a turn, plus a turn once below 0.
double wrapped_once(double v) { return v > kFullTurn ? v - kFullTurn : v < 0 ? v + kFullTurn : v; }

// Into 0..360 however far outside it lies; a value that is not a number counts as 0.
double wrapped_fully(double v) {
    if (!std::isfinite(v)) return 0;
    const double w = std::fmod(v, kFullTurn);
    return w < 0 ? w + kFullTurn : w;
}

uint32_t clock_count(MODULE_VAR &var) {
    const int32_t n = truncate_to_int(read_token(var));
    return n > 0 ? uint32_t(n) : 0;
}

MODULE_VAR clockMinuteVar{token::kClockMinute};
MODULE_VAR gikHeadingVar{token::kMagneticHeading};

// ---- "GIK"

constexpr uint32_t kSlavingStepSeconds = 12;  // a slaving step every 12 seconds of the host clock,
constexpr int32_t kSlavingArmedFor = 6;       // 6 seconds after its gate arms
constexpr uint32_t kStartingErrorDivisor = 10u;
constexpr double kBearingFromNorth = -90;     // the pointer's picture lies at three o'clock
constexpr float kGikCardTextureScale = 1.71f;

double gikCourseSet = 90;  // degrees: the course set at the start
TickGate gikSlavingGate;
constexpr uint32_t kCompassWindow = 62;

Flag gik_runs() { return azsGyroCompass * dcBusPowered * pt125Serviceable; }
Flag bearing_works() { return azsAdf * acPowered * adfServiceable; }

// Slaving moves the error 1° toward 0 the shorter way; at 0 it stays.
void slave_gik(Flag power) {
    if (gikDrift != 0) gikDrift -= power * gikDriftSign;
    if (gikDrift < 0)
        gikDrift = 0;
    else if (gikDrift > kFullTurn)
        gikDrift = 0;
}

double gik_course_pointer(ELEMENT_HEADER *element) {
    const double h = source_value(element);
    if (gik_runs() == 1) {
        gikCourseNeedle = gikCourseSet - h - gikDrift;
        return gikCourseNeedle;
    }
    gikDrift = wrapped_once(gikCourseSet - (gikCourseNeedle + h));
    return gikCourseNeedle;
}

double gik_card(ELEMENT_HEADER *element) {
    const double h = reinterpret_cast<ELEMENT_SPRITE_RECORD *>(element)->source_rotation.value;
    gikCardAngle = gik_runs() == 1 ? h + gikDrift : gikCourseSet - gikCourseNeedle;
    return gikCardAngle;
}

double gik_bearing(ELEMENT_HEADER *element) {
    return bearing_works() == 1 ? source_value(element) + kBearingFromNorth : 0;
}

int32_t open_compass_window(PIXPOINT *, uint32_t) { return gauge::panels()->panel_window_toggle(kCompassWindow); }

int32_t course_down(PIXPOINT *, uint32_t) {
    if (gik_runs() != 0) {
        gikCourseSet -= 1;
        if (gikCourseSet < 0) gikCourseSet += kFullTurn;
    }
    return 1;
}

int32_t course_up(PIXPOINT *, uint32_t) {
    if (gik_runs() != 0) {
        gikCourseSet += 1;
        if (gikCourseSet > kFullTurn) gikCourseSet -= kFullTurn;
    }
    return 1;
}

// The starting error from the clock: minutes times seconds over ten.
void gik_connect() {
    const uint32_t s = clock_count(clockSecondVar), m = clock_count(clockMinuteVar);
    gikDrift = double((m * s) / kStartingErrorDivisor);
    gikCourseNeedle = wrapped_once(gikCourseSet - read_token(gikHeadingVar) - gikDrift);
}

void gik_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_CONNECT) {
        gik_connect();
    } else if (service == PANEL_SERVICE_PRE_UPDATE) {
        gikDriftSign = gikDrift <= kHalfTurn ? 1 : -1;
        gikSlavingGate.step(clockSecondVar, kSlavingStepSeconds, kSlavingArmedFor, [] { slave_gik(gik_runs()); });
        applyLightingLayers(gauge);
    }
}

// The luminous bearing pointer freezes while the host fails it (action 0, as FAILURE_FREEZE does).
constexpr uint32_t kFreezeAsZero = 0;
constexpr FAILURE_RECORD kBearingFailures[] = {{failure::kBearingPointer, kFreezeAsZero, 0}, {0, 0, 0}};

constexpr ELEMENT_SPRITE_RECORD gik_card_sprite(uint32_t bitmap, uint32_t flags) {
    return sprite(&gik_gauge, bitmap, {0, 0}, kGikCardCentre, flags, {}, {},
                  {token::kMagneticHeading, kAsReturned, gik_card}, kGikCardTextureScale);
}
constexpr ELEMENT_NEEDLE_RECORD gik_course(uint32_t bitmap, uint32_t flags) {
    return needle(&gik_gauge, bitmap, kGikPivot, kGikCoursePivot, flags, gik_course_pointer, 0,
                  token::kMagneticHeading);
}
constexpr ELEMENT_NEEDLE_RECORD gik_bearing_needle(uint32_t bitmap, uint32_t flags, const FAILURE_RECORD *failures) {
    return with_failures(needle(&gik_gauge, bitmap, kGikPivot, kGikBearingPivot, flags, gik_bearing, 0,
                                token::kBeaconBearing),
                         failures);
}

ELEMENT_STATIC_IMAGE_RECORD gik_case = static_image(&gik_gauge, kGikCase, {0, 0}, draw::kDay);
ELEMENT_SPRITE_RECORD gik_cards[3] = {gik_card_sprite(kGikCard, draw::kDaySmooth),
                                      gik_card_sprite(kGikCardNight, draw::kNightSmooth),
                                      gik_card_sprite(kGikCardLuminous, draw::kNightSmooth)};
ELEMENT_ICON_RECORD gik_fronts[3] = {icon(&gik_gauge, kGikFront, {0, 0}, draw::kDay, 1, nullptr),
                                     icon(&gik_gauge, kGikFrontNight, {0, 0}, draw::kNight, 1, nullptr),
                                     icon(&gik_gauge, kGikFrontLuminous, {0, 0}, draw::kNight, 1, nullptr)};
ELEMENT_NEEDLE_RECORD gik_courses[3] = {gik_course(kGikCourse, draw::kDaySmooth),
                                        gik_course(kGikCourseNight, draw::kNightSmooth),
                                        gik_course(kGikCourseLuminous, draw::kNightSmooth)};
ELEMENT_NEEDLE_RECORD gik_bearings[3] = {gik_bearing_needle(kGikBearing, draw::kDaySmooth, nullptr),
                                         gik_bearing_needle(kGikBearingNight, draw::kNightSmooth, nullptr),
                                         gik_bearing_needle(kGikBearingLuminous, draw::kNightSmooth, kBearingFailures)};
ElementChain gik_chain{gik_case, layer::day(gik_cards[0]), layer::night(gik_cards[1]), layer::luminous(gik_cards[2]),
                       layer::day(gik_fronts[0]), layer::night(gik_fronts[1]), layer::luminous(gik_fronts[2]),
                       layer::day(gik_courses[0]), layer::night(gik_courses[1]), layer::luminous(gik_courses[2]),
                       layer::day(gik_bearings[0]), layer::night(gik_bearings[1]), layer::luminous(gik_bearings[2])};

MOUSERECT gik_mouse[] = {
    mouse_parent(),
    mouse_area(kGikFaceArea, CURSOR_HAND, kClick, open_compass_window),
    mouse_area(kGikCourseKnobDown, CURSOR_DOWNARROW, kHeldClick, course_down),
    mouse_area(kGikCourseKnobUp, CURSOR_UPARROW, kHeldClick, course_up),
    mouse_end_parent(),
    mouse_end(),
};

// ---- "Sogl_GIK": the slaving button; the failure switch does not stop it.

int32_t slaving_step(PIXPOINT *, uint32_t) {
    slave_gik(azsGyroCompass * dcBusPowered);
    return 1;
}

ELEMENT_STATIC_IMAGE_RECORD sogl_day = static_image(&sogl_gik_gauge, kSoglButton, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD sogl_night = static_image(&sogl_gik_gauge, kSoglButtonNight, {0, 0}, draw::kNight);
ELEMENT_STATIC_IMAGE_RECORD sogl_luminous = static_image(&sogl_gik_gauge, kSoglButtonLuminous, {0, 0}, draw::kNight);
ElementChain sogl_chain{layer::day(sogl_day), layer::night(sogl_night), layer::luminous(sogl_luminous)};

MOUSERECT sogl_mouse[] = {
    mouse_parent(),
    mouse_area(kSoglButtonArea, CURSOR_HAND, kHeldClick, slaving_step),
    mouse_end_parent(),
    mouse_end(),
};

void sogl_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge);
}

// ---- "GIK_Ext": the card and course pointer as strips.

double card_strip(ELEMENT_HEADER *) { return wrapped_once(gikCardAngle); }
// The course pointer's angle is not wrapped and 90 minus it can reach 810: wrapped fully, so the
// strip never pins at its end. The strip's 0 lies a quarter turn from the pointer's.
constexpr double kCourseStripFromPointer = 90;
double course_strip(ELEMENT_HEADER *) { return wrapped_fully(kCourseStripFromPointer - gikCourseNeedle); }
// A strip's x runs a full turn, 0 to 360 degrees, along it; its y stands still, at the end of a
// range 0 to 1.
constexpr double kStripTurnStart = 0, kStripTurnEnd = 360, kStripRowStart = 0, kStripRowEnd = 1;
constexpr uint32_t kNoSource = 0;
double strip_row(ELEMENT_HEADER *) { return kStripRowEnd; }

constexpr ELEMENT_MOVING_IMAGE_RECORD strip(uint32_t bitmap, uint32_t flags, VALUE_CALLBACK_700 x, uint32_t x_source) {
    return moving_image(&gik_ext_gauge, bitmap, {0, 0}, flags, {x_source, kStripTurnStart, kStripTurnEnd, x},
                        {kNoSource, kStripRowStart, kStripRowEnd, strip_row});
}

ELEMENT_STATIC_IMAGE_RECORD gik_ext_case = static_image(&gik_ext_gauge, kGikExtCase, {0, 0}, draw::kDay);
ELEMENT_MOVING_IMAGE_RECORD gik_ext_strips[4] = {
    strip(kGikExtCardStrip, draw::kDay, card_strip, kNoSource),
    strip(kGikExtCardStripLuminous, draw::kNight, card_strip, kNoSource),
    strip(kGikExtCourseStrip, draw::kDay, course_strip, kNoSource),
    strip(kGikExtCourseStripLuminous, draw::kNight, course_strip, token::kGyroHeading)};
ELEMENT_ICON_RECORD gik_ext_fronts[3] = {icon(&gik_ext_gauge, kGikExtFront, {0, 0}, draw::kDay, 1, nullptr),
                                         icon(&gik_ext_gauge, kGikExtFrontNight, {0, 0}, draw::kNight, 1, nullptr),
                                         icon(&gik_ext_gauge, kGikExtFrontLuminous, {0, 0}, draw::kNight, 1, nullptr)};
ElementChain gik_ext_chain{gik_ext_case, layer::day(gik_ext_strips[0]), layer::luminous(gik_ext_strips[1]),
                           layer::day(gik_ext_strips[2]), layer::luminous(gik_ext_strips[3]),
                           layer::day(gik_ext_fronts[0]), layer::night(gik_ext_fronts[1]),
                           layer::luminous(gik_ext_fronts[2])};

void gik_ext_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge);
}

// ---- "GPK"

int32_t gpkUncaged = 0;
int32_t gpkScaleSelect = 0;
double gpkCard = 0;
double gpkDrift = 0;
double gpkLatitudeRad = 0;
TickGate gpkDriftGate;
MODULE_VAR latitudeVar{token::kLatitude};
constexpr double kLatitudeRadiansPerMetre = 1.5704136579503998e-7;

Flag gpk_runs() { return gpkUncaged * azsAttitude * dcBusPowered * pag1Serviceable; }

double gpk_drum(ELEMENT_HEADER *element) {
    const double g = reinterpret_cast<ELEMENT_MOVING_IMAGE_RECORD *>(element)->source_x.value;
    if (gpk_runs() == 1) {
        gpkCard = wrapped_once(kFullTurn - g + gpkDrift);
        return gpkCard;
    }
    gpkDrift = wrapped_once(gpkCard - (kFullTurn - g));
    return gpkCard;
}

double gpk_caged_flag(ELEMENT_HEADER *) { return gpkUncaged == 1 ? -1 : 0; }

int32_t gpk_cage(PIXPOINT *, uint32_t) {
    gpkUncaged = 1 - gpkUncaged;
    return 1;
}

int32_t gpk_switch_scale(PIXPOINT *, uint32_t) {
    gpkScaleSelect = 1 - gpkScaleSelect;
    return 1;
}

constexpr double kDegreesPerHalfDegree = 0.5;

template <int Step>  // half degrees
int32_t gpk_set_card(PIXPOINT *, uint32_t) {
    if (gpkUncaged == 0) gpkCard += Step * kDegreesPerHalfDegree;
    gpkCard = wrapped_once(gpkCard);
    return 1;
}

// The Earth's rotation: 15° an hour times the sine of the latitude, in steps every 6 seconds.
constexpr double kEarthDegreesPerStep = 0.025;
constexpr uint32_t kDriftStepSeconds = 6;
constexpr int32_t kDriftArmedFor = 3;  // seconds from arming to the step
// At connection the card stands where the seconds hand would: 6 degrees a second.
constexpr double kCardDegreesPerSecond = 6.0;

void gpk_drift_step() {
    if (gpk_runs() == 1) gpkDrift = wrapped_once(gpkDrift + std::sin(gpkLatitudeRad) * kEarthDegreesPerStep);
}

void gpk_layers(GAUGEHDR *gauge);

void gpk_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_CONNECT) {
        gpkCard = clock_count(clockSecondVar) * kCardDegreesPerSecond;
    } else if (service == PANEL_SERVICE_PRE_UPDATE) {
        gpkLatitudeRad = read_token(latitudeVar) * kLatitudeRadiansPerMetre;
        gpkDriftGate.step(clockSecondVar, kDriftStepSeconds, kDriftArmedFor, gpk_drift_step);
        gpk_layers(gauge);
    }
}

constexpr ELEMENT_MOVING_IMAGE_RECORD drum(uint32_t bitmap, uint32_t flags) {
    return moving_image(&gpk_gauge, bitmap, kGpkDrumPos, flags,
                        {token::kGyroHeading, kStripTurnStart, kStripTurnEnd, gpk_drum},
                        {kNoSource, kStripRowStart, kStripRowEnd, strip_row});
}

ELEMENT_STATIC_IMAGE_RECORD gpk_case = static_image(&gpk_gauge, kGpkCase, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD gpk_case_night = static_image(&gpk_gauge, kGpkCaseNight, {0, 0}, draw::kNight);
ELEMENT_MOVING_IMAGE_RECORD gpk_drums[4] = {drum(kGpkDrum, draw::kDay), drum(kGpkDrumLuminous, draw::kNight),
                                            drum(kGpkDrum2, draw::kDay), drum(kGpkDrum2Luminous, draw::kNight)};
ELEMENT_ICON_RECORD gpk_flag = icon(&gpk_gauge, kGpkCagedFlag, kGpkCagedFlagPos, draw::kDay, 1, gpk_caged_flag);
ELEMENT_ICON_RECORD gpk_flag_night =
    icon(&gpk_gauge, kGpkCagedFlagNight, kGpkCagedFlagPos, draw::kNight, 1, gpk_caged_flag);
ELEMENT_ICON_RECORD gpk_fronts[3] = {icon(&gpk_gauge, kGpkFront, {0, 0}, draw::kDay, 1, nullptr),
                                     icon(&gpk_gauge, kGpkFrontNight, {0, 0}, draw::kNight, 1, nullptr),
                                     icon(&gpk_gauge, kGpkFrontLuminous, {0, 0}, draw::kNight, 1, nullptr)};
ElementChain gpk_chain{layer::day(gpk_case),      layer::night(gpk_case_night), layer::day(gpk_drums[0]),
                       layer::luminous(gpk_drums[1]), layer::day(gpk_drums[2]), layer::luminous(gpk_drums[3]),
                       layer::day(gpk_flag),      layer::night(gpk_flag_night), layer::day(gpk_fronts[0]),
                       layer::night(gpk_fronts[1]), layer::luminous(gpk_fronts[2])};

// The drum shows one of its two scales, each in a day and a luminous copy: the lighting picks
// the copies, the scale switch hides the other scale's pair.
void gpk_layers(GAUGEHDR *gauge) {
    applyLightingLayers(gauge);
    ELEMENT_MOVING_IMAGE_RECORD *other_scale = gpkScaleSelect == 0 ? &gpk_drums[2] : &gpk_drums[0];
    for (int copy = 0; copy < 2; ++copy) other_scale[copy].header.draw_flags |= ELEMENT_HIDDEN;
}

MOUSERECT gpk_mouse[] = {
    mouse_parent(),
    mouse_area(kGpkCageKnob, CURSOR_HAND, kClick, gpk_cage),
    mouse_area(kGpkScaleSwitch, CURSOR_HAND, kClick, gpk_switch_scale),
    mouse_area(kGpkCardKnobDown, CURSOR_DOWNARROW, kHeldClick, gpk_set_card<1>),
    mouse_area(kGpkCardKnobUp, CURSOR_UPARROW, kHeldClick, gpk_set_card<-1>),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGEHDR gik_gauge = gauge_header("GIK", gik_chain.list(), 125, gik_mouse, gik_callback);
GAUGEHDR sogl_gik_gauge = gauge_header("Sogl_GIK", sogl_chain.list(), 45, sogl_mouse, sogl_callback);
GAUGEHDR gik_ext_gauge = gauge_header("GIK_Ext", gik_ext_chain.list(), 200, nullptr, gik_ext_callback);
GAUGEHDR gpk_gauge = gauge_header("GPK", gpk_chain.list(), 105, gpk_mouse, gpk_callback);

}  // namespace main_panel
