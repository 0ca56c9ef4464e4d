// Cowl flaps, trims and flaps: the cowl-flap and oil-cooler-flap switches "Cowl_key" and
// "Oil_Cowl_key" (the module holds both flap positions), their indicators "CovlFlapsIndicator"
// and "OilFlapsInd", the wing-flap indicator "FlapsInd", the trim switches, the trim lamps
// "TrimLamp" and the flap button "FlapsKey".
#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "main_panel/breaker_levers.h"
#include "main_panel/flaps_scales.h"
#include "main_panel/gauges.h"
#include "main_panel/host_access.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/panel_sound.h"
#include "main_panel/panel_state.h"
#include "main_panel/pictures.h"

namespace main_panel {

using namespace gauge;
namespace {

using namespace pictures;
using namespace scales;

// The switches' pre-update: their layers; at kill they let go of the starter's sound when no
// "Starter" holds it.
void switch_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE)
        applyLightingLayers(gauge);
    else if (service == PANEL_SERVICE_PRE_KILL)
        release_unless_owned(starterSound);
}

// ---- "Cowl_key", "Oil_Cowl_key": spring-loaded; 50 steps move a flap through its travel.

// A click holds the switch for 16 ticks opening, 12 closing, and moves the flap a fiftieth.
constexpr int32_t kClosing = 0, kNeutral = 1, kOpening = 2;
constexpr double kOpenHoldTicks = 16, kCloseHoldTicks = 12, kFlapStep = 0.02;

struct FlapSwitch {
    double &flap;
    double &motor;
    int32_t position = kNeutral;
    double release = 0;    // tick after which it springs back

    void step(double hold_ticks, int32_t to, double change) {
        release = read_token(tickVar) + hold_ticks;
        position = to;
        motor = 1.0;
        flap += change * dcBusPowered;
        if (flap > 1)
            flap = 1;
        else if (flap < 0)
            flap = 0;
    }
    double lever() {
        if (read_token(tickVar) > release) {
            position = kNeutral;
            motor = 0.0;
        }
        return position;
    }
};

FlapSwitch cowlKey{cowlFlap, cowlFlapMotorOn};
FlapSwitch oilCowlKey{oilCoolerFlap, oilCoolerFlapMotorOn};

template <FlapSwitch *S>
double flap_switch_lever(ELEMENT_HEADER *) {
    return S->lever();
}
template <FlapSwitch *S>
int32_t open_flap(PIXPOINT *, uint32_t) {
    S->step(kOpenHoldTicks, kOpening, kFlapStep);
    return 1;
}
template <FlapSwitch *S>
int32_t close_flap(PIXPOINT *, uint32_t) {
    S->step(kCloseHoldTicks, kClosing, -kFlapStep);
    return 1;
}

template <GAUGEHDR *Gauge, uint32_t Plate, VALUE_CALLBACK_700 Lever, uint32_t LeverDay, uint32_t LeverNight,
          uint32_t LeverLuminous, uint32_t Source = 0>
struct ThreePositionSwitch {
    static constinit inline ELEMENT_STATIC_IMAGE_RECORD plate = static_image(Gauge, Plate, {0, 0}, draw::kDay);
    static constinit inline BreakerLever lever =
        BreakerLever::of(Gauge, {0, 0}, Lever, Source, LeverDay, LeverNight, LeverLuminous);
    static inline ElementChain chain{plate, lever};
};

using CowlSwitch = ThreePositionSwitch<&cowl_key_gauge, kCowlKeyPlate, flap_switch_lever<&cowlKey>, kPultLever,
                                       kPultLeverNight, kPultLeverLuminous>;
using OilCowlSwitch = ThreePositionSwitch<&oil_cowl_key_gauge, kCowlKeyPlate, flap_switch_lever<&oilCowlKey>,
                                          kPultLever, kPultLeverNight, kPultLeverLuminous>;

MOUSERECT cowl_mouse[] = {
    mouse_parent(),
    mouse_area(kPultSwitchUpperHalf, CURSOR_UPARROW, kHeldClick, open_flap<&cowlKey>),
    mouse_area(kPultSwitchLowerHalf, CURSOR_DOWNARROW, kHeldClick, close_flap<&cowlKey>),
    mouse_end_parent(),
    mouse_end(),
};
MOUSERECT oil_cowl_mouse[] = {
    mouse_parent(),
    mouse_area(kPultSwitchUpperHalf, CURSOR_UPARROW, kHeldClick, open_flap<&oilCowlKey>),
    mouse_area(kPultSwitchLowerHalf, CURSOR_DOWNARROW, kHeldClick, close_flap<&oilCowlKey>),
    mouse_end_parent(),
    mouse_end(),
};

// ---- Trim switches: the picture follows the trim's movement the throttle quadrant samples.

MODULE_VAR elevatorTrimValueVar{token::kElevatorTrim};

double elevator_trim_lever(ELEMENT_HEADER *) { return elevatorTrimMotion; }
double rudder_trim_lever(ELEMENT_HEADER *) { return rudderTrimMotion; }
double aileron_trim_lever(ELEMENT_HEADER *) { return aileronTrimMotion; }

// Without bus power the event still goes out, with the trim as it is.
constexpr double kElevatorTrimStep = 66.0;  // in key::kElevatorTrimTo's units, a click

template <int Direction>
int32_t elevator_trim(PIXPOINT *, uint32_t) {
    const double value = read_token(elevatorTrimValueVar) + Direction * kElevatorTrimStep * dcBusPowered;
    send_key(key::kElevatorTrimTo, uint32_t(truncate_to_int(value)));
    return 1;
}

template <uint32_t Event>
int32_t powered_trim(PIXPOINT *, uint32_t) {
    if (dcBusPowered == 1) send_key(Event, 0);
    return 1;
}

using ElevatorTrimSwitch = ThreePositionSwitch<&elevator_trim_key_gauge, kCowlKeyPlate, elevator_trim_lever, kPultLever,
                                               kPultLeverNight, kPultLeverLuminous,
                                               token::kElevatorTrimFraction>;
using RudderTrimSwitch = ThreePositionSwitch<&rudder_trim_key_gauge, kTrimKeyPlate, rudder_trim_lever, kTrimLever,
                                             kTrimLeverNight, kTrimLeverLuminous>;
using AileronTrimSwitch = ThreePositionSwitch<&aileron_trim_key_gauge, kTrimKeyPlate, aileron_trim_lever, kTrimLever,
                                              kTrimLeverNight, kTrimLeverLuminous>;

MOUSERECT elevator_trim_mouse[] = {
    mouse_parent(),
    mouse_area(kPultSwitchLowerHalf, CURSOR_UPARROW, kHeldClick, elevator_trim<1>),
    mouse_area(kPultSwitchUpperHalf, CURSOR_DOWNARROW, kHeldClick, elevator_trim<-1>),
    mouse_end_parent(),
    mouse_end(),
};
MOUSERECT rudder_trim_mouse[] = {
    mouse_parent(),
    mouse_area(kTrimKeyRightHalf, CURSOR_UPARROW, kHeldClick, powered_trim<key::kRudderTrimRight>),
    mouse_area(kTrimKeyLeftHalf, CURSOR_DOWNARROW, kHeldClick, powered_trim<key::kRudderTrimLeft>),
    mouse_end_parent(),
    mouse_end(),
};
MOUSERECT aileron_trim_mouse[] = {
    mouse_parent(),
    mouse_area(kTrimKeyRightHalf, CURSOR_UPARROW, kHeldClick, powered_trim<key::kAileronTrimRight>),
    mouse_area(kTrimKeyLeftHalf, CURSOR_DOWNARROW, kHeldClick, powered_trim<key::kAileronTrimLeft>),
    mouse_end_parent(),
    mouse_end(),
};

// ---- "TrimLamp": lit while a trim stands at neutral and the bus is powered.

MODULE_VAR elevatorTrimVar{token::kElevatorTrimFraction}, aileronTrimVar{token::kAileronTrim},
    rudderTrimVar{token::kRudderTrim};

// Neutral: the trim's square below so many millionths.
constexpr int kElevatorNeutral = 25, kSideTrimNeutral = 50;
constexpr double kPerMillionth = 1e-6;

template <MODULE_VAR *Trim, int Millionths>
double trim_lamp(ELEMENT_HEADER *) {
    const double x = read_token(*Trim);
    return x * x < Millionths * kPerMillionth ? dcBusPowered - 1 : -1;
}

ELEMENT_STATIC_IMAGE_RECORD trim_lamp_plate = static_image(&trim_lamp_gauge, kTrimLampPlate, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD trim_lamp_night = static_image(&trim_lamp_gauge, kTrimLampPlateNight, {0, 0}, draw::kNight);
ELEMENT_ICON_RECORD trim_lamps[3] = {
    icon(&trim_lamp_gauge, kTrimLampLit, kAileronTrimLamp, draw::kNight, 1,
         trim_lamp<&aileronTrimVar, kSideTrimNeutral>),
    icon(&trim_lamp_gauge, kTrimLampLit, kElevatorTrimLamp, draw::kNight, 1,
         trim_lamp<&elevatorTrimVar, kElevatorNeutral>),
    icon(&trim_lamp_gauge, kTrimLampLit, kRudderTrimLamp, draw::kNight, 1,
         trim_lamp<&rudderTrimVar, kSideTrimNeutral>)};
ElementChain trim_lamp_chain{layer::day(trim_lamp_plate), layer::night(trim_lamp_night), trim_lamps[0], trim_lamps[1],
                             trim_lamps[2]};

MOUSERECT trim_lamp_mouse[] = {
    mouse_parent(),
    mouse_key_area(kElevatorTrimLampArea, CURSOR_DOWNARROW, kClick, key::kElevatorTrimTo),
    mouse_end_parent(),
    mouse_end(),
};

// ---- "FlapsKey": the host's flap key; the button shows the flaps going up.


double flaps_key_button(ELEMENT_HEADER *) { return flapsRetracting; }

int32_t flaps_key_click(PIXPOINT *, uint32_t) {
    send_key(key::kFlapsUpStep, 0);
    return 1;
}

ELEMENT_STATIC_IMAGE_RECORD flaps_key_plate = static_image(&flaps_key_gauge, kFlapsKeyPlate, {0, 0}, draw::kDay);
ELEMENT_ICON_RECORD flaps_key_day = icon(&flaps_key_gauge, kFlapsKeyButton, {0, 0}, draw::kDay, 2, flaps_key_button);
ELEMENT_ICON_RECORD flaps_key_night =
    icon(&flaps_key_gauge, kFlapsKeyButtonNight, {0, 0}, draw::kNight, 2, flaps_key_button);
ElementChain flaps_key_chain{flaps_key_plate, layer::day(flaps_key_day), layer::night(flaps_key_night)};

MOUSERECT flaps_key_mouse[] = {
    mouse_parent(),
    mouse_area(kFlapsKeyButtonArea, CURSOR_DOWNARROW, kHeldClick, flaps_key_click),
    mouse_end_parent(),
    mouse_end(),
};

void flaps_key_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE)
        applyLightingLayers(gauge);
    else if (service == PANEL_SERVICE_PRE_KILL)
        release_unless_owned(starterSound);
}

// ---- Indicators

double cowl_pointer(ELEMENT_HEADER *) { return cowlFlap; }

ELEMENT_STATIC_IMAGE_RECORD cowl_ind_face = static_image(&cowl_indicator_gauge, kCowlIndicator, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD cowl_ind_night =
    static_image(&cowl_indicator_gauge, kCowlIndicatorNight, {0, 0}, draw::kNight);
// The pointer runs up and to the left along the scale: 29 pixels left, 80 up over the travel.
constexpr uint32_t kNoSource = 0;
constexpr double kCowlPointerLeft = -29, kCowlPointerUp = -80;
ELEMENT_SLIDER_RECORD cowl_ind_pointer = slider(&cowl_indicator_gauge, kCowlPointer, kCowlPointerPos, draw::kDay,
                                                {kNoSource, kCowlPointerLeft, cowl_pointer},
                                                {kNoSource, kCowlPointerUp, cowl_pointer});
ELEMENT_SLIDER_RECORD cowl_ind_pointer_night = slider(&cowl_indicator_gauge, kCowlPointerNight, kCowlPointerPos,
                                                      draw::kNight, {kNoSource, kCowlPointerLeft, cowl_pointer},
                                                      {kNoSource, kCowlPointerUp, cowl_pointer});
ElementChain cowl_ind_chain{layer::day(cowl_ind_face), layer::night(cowl_ind_night), layer::day(cowl_ind_pointer),
                            layer::night(cowl_ind_pointer_night)};

void cowl_indicator_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge);
}

double wing_flaps(ELEMENT_HEADER *element) {
    return wing_flap_degrees(source_value(element) * azsFlaps * dcBusPowered);
}
double oil_cooler_flap(ELEMENT_HEADER *) { return oil_cooler_flap_degrees(azsFlaps * dcBusPowered * oilCoolerFlap); }

constexpr int32_t kFlapNeedleMaxTurn = 10;  // degrees an update

template <GAUGEHDR *Gauge, uint32_t Face, uint32_t FaceNight, uint32_t Marks, VALUE_CALLBACK_700 Angle, uint32_t Source>
struct FlapDial {
    static constexpr ELEMENT_NEEDLE_RECORD pointer(uint32_t bitmap, uint32_t flags) {
        return needle(Gauge, bitmap, kFlapsPivot, kFlapsNeedlePivot, flags, Angle, kFlapNeedleMaxTurn, Source);
    }
    static constinit inline LitDial<1> dial = lit_dial(
        Gauge, Face, FaceNight, Marks, lit_needle(pointer, kFlapsNeedle, kFlapsNeedleNight, kFlapsNeedleLuminous));
    static inline ElementChain chain{dial};
};

using WingFlapDial = FlapDial<&flaps_indicator_gauge, kFlapsFace, kFlapsFaceNight, kFlapsMarks, wing_flaps,
                                token::kFlaps>;
using OilFlapDial = FlapDial<&oil_flaps_indicator_gauge, kOilFlapsFace, kOilFlapsFaceNight, kOilFlapsMarks,
                             oil_cooler_flap, kNoSource>;

}  // namespace

GAUGEHDR cowl_key_gauge = gauge_header("Cowl_key", CowlSwitch::chain.list(), 28, cowl_mouse, switch_callback);
GAUGEHDR oil_cowl_key_gauge =
    gauge_header("Oil_Cowl_key", OilCowlSwitch::chain.list(), 28, oil_cowl_mouse, switch_callback);
GAUGEHDR elevator_trim_key_gauge =
    gauge_header("ElevatorTrimKey", ElevatorTrimSwitch::chain.list(), 28, elevator_trim_mouse, switch_callback);
GAUGEHDR rudder_trim_key_gauge =
    gauge_header("RudderTrimKey", RudderTrimSwitch::chain.list(), 28, rudder_trim_mouse, switch_callback);
GAUGEHDR aileron_trim_key_gauge =
    gauge_header("AileronTrimKey", AileronTrimSwitch::chain.list(), 28, aileron_trim_mouse, switch_callback);
GAUGEHDR trim_lamp_gauge =
    gauge_header("TrimLamp", trim_lamp_chain.list(), 20, trim_lamp_mouse, lighting_layers_callback);
GAUGEHDR flaps_key_gauge = gauge_header("FlapsKey", flaps_key_chain.list(), 26, flaps_key_mouse, flaps_key_callback);
GAUGEHDR cowl_indicator_gauge =
    gauge_header("CovlFlapsIndicator", cowl_ind_chain.list(), 42, nullptr, cowl_indicator_callback);
GAUGEHDR flaps_indicator_gauge =
    gauge_header("FlapsInd", WingFlapDial::chain.list(), 83, nullptr, lighting_layers_callback);
GAUGEHDR oil_flaps_indicator_gauge =
    gauge_header("OilFlapsInd", OilFlapDial::chain.list(), 83, nullptr, lighting_layers_callback);

}  // namespace main_panel
