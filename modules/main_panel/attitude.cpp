// The gyro horizon "AttAGK_47" with its turn needle and ball: a pitch background that slides with
// pitch, a horizon disc shifted and turned with bank and pitch, the caging knob, the miniature
// aircraft's knob and the caged flag. The ball is mechanical and also feeds the fuel logic.
#include "framework/element_records.h"
#include "framework/host_numbers.h"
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

constexpr double kRadiansPerDegree = 0.017452006980802792;  // 1 / 57.3, as the instrument reckons

double agkUncaged = 0;
double agkPitchKnob = 0;
double agkBankDeg = 0;
double agkBankRad = 0;
MODULE_VAR bankVar{token::kBank};
MODULE_VAR pitchVar{token::kPitch};

// Bus, breaker, a healthy unit and an uncaged gyro.
bool gyro_runs() { return azsAttitude * dcBusPowered * pag1Serviceable * agkUncaged != 0; }

double held(double v, double limit) { return v > limit ? limit : v < -limit ? -limit : v; }

// The slip ball's token runs ±127; the ball itself, and what the panel state keeps of it, stop at
// ±50. The turn needle takes the turn token up to ±999.
constexpr double kBallTokenLimit = 127, kBallDeflectionLimit = 50, kTurnNeedleLimit = 999;

double ball(ELEMENT_HEADER *element) {
    const double v = held(source_value(element), kBallTokenLimit);
    ballDeflection = held(v, kBallDeflectionLimit);
    return v;
}

double turn_needle(ELEMENT_HEADER *element) { return gyro_runs() ? held(source_value(element), kTurnNeedleLimit) : 0; }

double caged_flag(ELEMENT_HEADER *) { return agkUncaged == 1 ? -1 : 0; }

double aircraft_knob(ELEMENT_HEADER *) { return agkPitchKnob; }

// The horizon disc's axes read the bank into agkBankDeg and agkBankRad, and others use what they
// read: the host asks a sprite's axes in turn, x, y, rotation, so the rotation turns by the bank
// its x and y axes read this update; the pitch strip comes before the disc in the chain, so it
// turns by the bank of the disc's previous update.
double read_bank_and_pitch() {
    agkBankDeg = read_token(bankVar);
    const double pitch = read_token(pitchVar);
    agkBankRad = agkBankDeg * kRadiansPerDegree;
    return pitch;
}

double disc_x(ELEMENT_HEADER *) {
    const double p = read_bank_and_pitch();
    return std::sin(agkBankRad) * std::cos(agkBankRad) * p;
}

double disc_y(ELEMENT_HEADER *) {
    if (!gyro_runs()) return 0;
    const double p = read_bank_and_pitch();
    const double k = std::cos(agkBankRad);
    return -p * k * k;
}

// The bank that disc_x read this update.
double disc_rotation(ELEMENT_HEADER *) { return gyro_runs() ? agkBankDeg : 0; }

double pitch_strip_x(ELEMENT_HEADER *element) {
    return gyro_runs() ? reinterpret_cast<ELEMENT_MOVING_IMAGE_RECORD *>(element)->source_x.value : 0;
}

// Uses the bank of the disc's previous update.
double pitch_strip_y(ELEMENT_HEADER *element) {
    const double y = reinterpret_cast<ELEMENT_MOVING_IMAGE_RECORD *>(element)->source_y.value;
    if (!gyro_runs()) return 0;
    return y * std::cos(agkBankRad);
}

int32_t cage_or_uncage(PIXPOINT *, uint32_t) {
    agkUncaged = agkUncaged == 0 ? 1 : 0;
    return 0;
}

// The aircraft symbol's knob moves it a step a click, from 50 steps down to 60 up.
constexpr double kPitchKnobLowest = -50, kPitchKnobHighest = 60;

int32_t aircraft_down(PIXPOINT *, uint32_t) {
    if (agkPitchKnob - 1 >= kPitchKnobLowest) agkPitchKnob -= 1;
    return 0;
}

int32_t aircraft_up(PIXPOINT *, uint32_t) {
    if (agkPitchKnob + 1 <= kPitchKnobHighest) agkPitchKnob += 1;
    return 0;
}

constexpr ELEMENT_MOVING_IMAGE_RECORD pitch_strip(uint32_t bitmap, uint32_t flags) {
    return moving_image(&attitude_gauge, bitmap, kAgkHorizonPos, flags,
                        {token::kHorizonSideways, kAgkStripSideways, kAgkStripSideways, pitch_strip_x},
                        {token::kPitch, kAgkStripPitchAtTop, kAgkStripPitchAtBottom, pitch_strip_y});
}
constexpr ELEMENT_SPRITE_RECORD disc(uint32_t bitmap, uint32_t flags) {
    return sprite(&attitude_gauge, bitmap, kAgkHorizonPos, kAgkDiscCentre, flags, {0, kAgkDiscPixelsPerUnit, disc_x},
                  {0, kAgkDiscPixelsPerUnit, disc_y}, {token::kHorizonSideways, kAsReturned, disc_rotation},
                  kAgkDiscTextureScale);
}
constexpr ELEMENT_NEEDLE_RECORD turn(uint32_t bitmap, uint32_t flags) {
    return table_needle(&attitude_gauge, bitmap, kAgkTurnPos, kAgkTurnNeedlePivot, flags, turn_needle, kAgkTurnTable, 0,
                        token::kTurnRate);
}
constexpr ELEMENT_NEEDLE_RECORD ball_needle(uint32_t bitmap, uint32_t flags) {
    return table_needle(&attitude_gauge, bitmap, kAgkBallPos, kAgkBallNeedlePivot, flags, ball, kAgkBallTable, 0,
                        token::kSlipBall);
}

ELEMENT_STATIC_IMAGE_RECORD agk_case = static_image(&attitude_gauge, kAgkCase, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD agk_case_night = static_image(&attitude_gauge, kAgkCaseNight, {0, 0}, draw::kNight);
ELEMENT_MOVING_IMAGE_RECORD agk_strip = pitch_strip(kAgkPitchStrip, draw::kDay);
ELEMENT_MOVING_IMAGE_RECORD agk_strip_luminous = pitch_strip(kAgkPitchStripLuminous, draw::kNight);
ELEMENT_SPRITE_RECORD agk_disc = disc(kAgkDisc, draw::kDaySmooth);
ELEMENT_SPRITE_RECORD agk_disc_luminous = disc(kAgkDiscLuminous, draw::kNightSmooth);
ELEMENT_NEEDLE_RECORD agk_turn = turn(kAgkTurnNeedle, draw::kDaySmooth);
ELEMENT_NEEDLE_RECORD agk_turn_luminous = turn(kAgkTurnNeedleLuminous, draw::kNightSmooth);
ELEMENT_ICON_RECORD agk_flag = icon(&attitude_gauge, kAgkCagedFlag, kAgkCagedFlagPos, draw::kDay, 1, caged_flag);
ELEMENT_ICON_RECORD agk_flag_night =
    icon(&attitude_gauge, kAgkCagedFlagNight, kAgkCagedFlagPos, draw::kNight, 1, caged_flag);
ELEMENT_SLIDER_RECORD agk_aircraft =
    vertical_slider(&attitude_gauge, kAgkAircraft, kAgkAircraftPos, draw::kDay, -1, aircraft_knob);
ELEMENT_SLIDER_RECORD agk_aircraft_luminous =
    vertical_slider(&attitude_gauge, kAgkAircraftLuminous, kAgkAircraftPos, draw::kNight, -1, aircraft_knob);
ELEMENT_ICON_RECORD agk_front = icon(&attitude_gauge, kAgkFront, {0, 0}, draw::kDay, 1, nullptr);
ELEMENT_ICON_RECORD agk_front_night = icon(&attitude_gauge, kAgkFrontNight, {0, 0}, draw::kNight, 1, nullptr);
ELEMENT_ICON_RECORD agk_front_luminous = icon(&attitude_gauge, kAgkFrontLuminous, {0, 0}, draw::kNight, 1, nullptr);
ELEMENT_NEEDLE_RECORD agk_ball = ball_needle(kAgkBall, draw::kDaySmooth);
ELEMENT_NEEDLE_RECORD agk_ball_night = ball_needle(kAgkBallNight, draw::kNightSmooth);
ElementChain attitude_chain{layer::day(agk_case), layer::night(agk_case_night), layer::day(agk_strip),
                            layer::luminous(agk_strip_luminous), layer::day(agk_disc),
                            layer::luminous(agk_disc_luminous), layer::day(agk_turn),
                            layer::luminous(agk_turn_luminous), layer::day(agk_flag), layer::night(agk_flag_night),
                            layer::day(agk_aircraft), layer::luminous(agk_aircraft_luminous), layer::day(agk_front),
                            layer::night(agk_front_night), layer::luminous(agk_front_luminous), agk_ball,
                            agk_ball_night};

MOUSERECT attitude_mouse[] = {
    mouse_parent(),
    mouse_area(kAgkCageKnob, CURSOR_UPARROW, kClick, cage_or_uncage),
    mouse_area(kAgkAircraftKnobDown, CURSOR_DOWNARROW, kHeldClick, aircraft_down),
    mouse_area(kAgkAircraftKnobUp, CURSOR_UPARROW, kHeldClick, aircraft_up),
    mouse_end_parent(),
    mouse_end(),
};

void attitude_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE)
        applyLightingLayers(gauge);
}

}  // namespace

GAUGEHDR attitude_gauge = gauge_header("AttAGK_47", attitude_chain.list(), 125, attitude_mouse, attitude_callback);

}  // namespace main_panel
