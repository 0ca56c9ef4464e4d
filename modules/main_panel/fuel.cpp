// The fuel system: the fuel-gauge switch "FuelIndKey", the fuel gauge "FuelInd" (whose pre-update
// also commands the host's tank selection, alternating the tanks in the both position), the
// low-fuel lamps "Fuel_Warning", the selector cock "FuelSelector" and the test dial
// "Test_Akkum_Fuel".
#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "main_panel/gauges.h"
#include "main_panel/host_access.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/panel_state.h"
#include "main_panel/pictures.h"
#include "main_panel/tachometer_dial.h"
#include "main_panel/tick_gate.h"

#include <cmath>

namespace main_panel {

using namespace gauge;
namespace {

using namespace pictures;

constexpr double kGallonsToLitres = 3.78541;
constexpr double kLowFuelBelow = 55;    // litres
constexpr double kFullTanks = 1300;     // litres: the gauge's full scale
constexpr double kDeadGauge = -30;      // litres: where an unpowered gauge's needle rests
constexpr int32_t kFuelNeedleMaxTurn = 10;  // degrees an update

// Last tank readings, written by fuel_quantity while the needle is evaluated and used by
// update_feed_bias. Until the first reading both are 0, which gives a bias of 0.
double fuelLeftLitres = 0, fuelRightLitres = 0;
double fuelImbalance = 0;
TickGate feedGate;
MODULE_VAR leftTanksVar{token::kLeftTanks};
MODULE_VAR rightTanksVar{token::kRightTanks};

// ---- "FuelIndKey": left tanks, both, right tanks.

double fuel_key_lever(ELEMENT_HEADER *) { return fuelGaugeSelect; }

// Changes only what the gauge displays: 0 left, 1 both, 2 right. The tanks feeding the engine are
// chosen by fuelSelector.
template <int Choice>
int32_t select_fuel_gauge(PIXPOINT *, uint32_t) {
    fuelGaugeSelect = Choice;
    clickSoundRequest = 1;
    return 1;
}

// Uses the starter switch's plate and lever pictures, so a change to that artwork shows here too.
ELEMENT_STATIC_IMAGE_RECORD fuel_key_plate = static_image(&fuel_key_gauge, kStarterPlate, {0, 0}, draw::kDay);
ELEMENT_ICON_RECORD fuel_key_levers[3] = {
    icon(&fuel_key_gauge, kStarterLever, {0, 0}, draw::kDay, 3, fuel_key_lever),
    icon(&fuel_key_gauge, kStarterLeverNight, {0, 0}, draw::kNight, 3, fuel_key_lever),
    icon(&fuel_key_gauge, kStarterLeverLuminous, {0, 0}, draw::kNight, 3, fuel_key_lever)};
ElementChain fuel_key_chain{fuel_key_plate, layer::day(fuel_key_levers[0]), layer::night(fuel_key_levers[1]),
                            layer::luminous(fuel_key_levers[2])};

MOUSERECT fuel_key_mouse[] = {
    mouse_parent(),
    mouse_area(kFuelKeyLeftArea, CURSOR_DOWNARROW, kClick, select_fuel_gauge<kGaugeLeft>),
    mouse_area(kFuelKeyBothArea, CURSOR_HAND, kClick, select_fuel_gauge<kGaugeBoth>),
    mouse_area(kFuelKeyRightArea, CURSOR_UPARROW, kClick, select_fuel_gauge<kGaugeRight>),
    mouse_end_parent(),
    mouse_end(),
};

void fuel_key_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge);
}

// ---- "FuelInd"

int32_t low_fuel(double litres) { return litres >= kLowFuelBelow ? 0 : dcBusPowered * azsFuelGauge; }

double fuel_quantity(ELEMENT_HEADER *) {
    fuelLeftLitres = read_token(leftTanksVar) * kGallonsToLitres;
    lowFuelLeft = low_fuel(fuelLeftLitres);
    fuelRightLitres = read_token(rightTanksVar) * kGallonsToLitres;
    lowFuelRight = low_fuel(fuelRightLitres);
    if (dcBusPowered * azsFuelGauge == 0) return kDeadGauge / kFullTanks;
    if (fuelGaugeSelect == kGaugeLeft) return fuelLeftLitres / kFullTanks;
    if (fuelGaugeSelect == kGaugeRight) return fuelRightLitres / kFullTanks;
    return (fuelLeftLitres + fuelRightLitres) / kFullTanks;
}

// The left tanks' share of the 100-tick cycle grows with their surplus and with the ball's
// deflection: 45 + bias ticks left, 55 - bias right.
constexpr uint32_t kFeedCycleTicks = 100;
constexpr int32_t kLeftFeedTicks = 45;           // with no bias
constexpr double kImbalanceLitres = 1400, kImbalanceLimit = 0.3;  // litres of surplus per unit, its limit
constexpr double kBiasPerBall = 0.4, kBiasPerImbalance = 65, kBiasPerLitre = 0.001;
constexpr double kBiasLimit = 20;                // ticks either way

void update_feed_bias() {
    fuelImbalance = (fuelLeftLitres - fuelRightLitres) / kImbalanceLitres;
    if (fuelImbalance > kImbalanceLimit)
        fuelImbalance = kImbalanceLimit;
    else if (fuelImbalance < -kImbalanceLimit)
        fuelImbalance = -kImbalanceLimit;
    const double bias = (ballDeflection * kBiasPerBall + fuelImbalance * kBiasPerImbalance) *
                        (fuelLeftLitres + fuelRightLitres) * kBiasPerLitre;
    // Clamped before the conversion, so that no tank reading can make it undefined.
    const double held = bias > kBiasLimit ? kBiasLimit : bias < -kBiasLimit ? -kBiasLimit : bias;
    fuelFeedBias = truncate_to_int(std::isnan(held) ? 0 : held);
}

void fuel_gauge_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    update_feed_bias();
    switch (fuelSelector) {
    case kFeedOff: send_key(key::kFuelOff, 0); break;
    case kFeedLeft: send_key(key::kFuelLeftTanks, 0); break;
    case kFeedRight: send_key(key::kFuelRightTanks, 0); break;
    default:  // both: the left tanks, then the right ones, in turn
        feedGate.step(
            tickVar, kFeedCycleTicks, fuelFeedBias + kLeftFeedTicks, [] { send_key(key::kFuelRightTanks, 0); },
            [] { send_key(key::kFuelLeftTanks, 0); });
        break;
    }
    applyLightingLayers(gauge);
}

constexpr ELEMENT_NEEDLE_RECORD fuel_needle(uint32_t bitmap, uint32_t flags) {
    return table_needle(&fuel_gauge, bitmap, kFuelPivot, kFuelNeedlePivot, flags, fuel_quantity, kFuelTable,
                        kFuelNeedleMaxTurn);
}

LitDial<1> fuel_dial = lit_dial(&fuel_gauge, kFuelFace, kFuelFaceNight, kFuelMarks,
                                lit_needle(fuel_needle, kFuelNeedle, kFuelNeedleNight, kFuelNeedleLuminous));
ElementChain fuel_chain{fuel_dial};

// ---- "Fuel_Warning"

double left_low_lamp(ELEMENT_HEADER *) { return lowFuelLeft - 1; }
// A flag of 1 becomes 0, the lit picture, and a flag of 0 becomes -1, which shows none. Power and
// breaker are already contained in the flag.
double right_low_lamp(ELEMENT_HEADER *) { return lowFuelRight - 1; }

ELEMENT_STATIC_IMAGE_RECORD fuel_warning_plate = static_image(&fuel_warning_gauge, kFuelWarning, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD fuel_warning_night =
    static_image(&fuel_warning_gauge, kFuelWarningNight, {0, 0}, draw::kNight);
ELEMENT_ICON_RECORD fuel_warning_left =
    icon(&fuel_warning_gauge, kFuelWarningLit, kFuelWarningLeftLamp, draw::kNight, 1, left_low_lamp);
ELEMENT_ICON_RECORD fuel_warning_right =
    icon(&fuel_warning_gauge, kFuelWarningLit, kFuelWarningRightLamp, draw::kNight, 1, right_low_lamp);
ElementChain fuel_warning_chain{layer::day(fuel_warning_plate), layer::night(fuel_warning_night), fuel_warning_left,
                                fuel_warning_right};

// ---- "FuelSelector": off (down), left, both (up), right.

constexpr double kSelectorDegreesPerPosition = 90;
constexpr int32_t kSelectorMaxTurn = 25;  // degrees an update

double selector_handle(ELEMENT_HEADER *) { return fuelSelector * kSelectorDegreesPerPosition; }

// Only stores the position. The event to the host is sent by fuel_gauge_callback at its next
// pre-update, so the cock relies on the "FuelInd" gauge being updated.
template <int Position>
int32_t select_tanks(PIXPOINT *, uint32_t) {
    fuelSelector = Position;
    return 1;
}

constexpr ELEMENT_NEEDLE_RECORD selector_needle(uint32_t bitmap, uint32_t flags) {
    return needle(&fuel_selector_gauge, bitmap, kFuelSelectorPivot, kFuelSelectorHandlePivot, flags, selector_handle,
                  kSelectorMaxTurn);
}

LitDial<1> selector_dial = lit_dial(&fuel_selector_gauge, kFuelSelectorFace, kFuelSelectorFaceNight, kFuelSelectorMarks,
                                    lit_needle(selector_needle, kFuelSelectorHandle, kFuelSelectorHandleNight,
                                               kFuelSelectorHandleLuminous));
ElementChain selector_chain{selector_dial};

MOUSERECT selector_mouse[] = {
    mouse_parent(),
    mouse_area(kFuelSelectorOffArea, CURSOR_HAND, kClick, select_tanks<kFeedOff>),
    mouse_area(kFuelSelectorLeftArea, CURSOR_HAND, kClick, select_tanks<kFeedLeft>),
    mouse_area(kFuelSelectorBothArea, CURSOR_HAND, kClick, select_tanks<kFeedBoth>),
    mouse_area(kFuelSelectorRightArea, CURSOR_HAND, kClick, select_tanks<kFeedRight>),
    mouse_end_parent(),
    mouse_end(),
};

// ---- "Test_Akkum_Fuel": the feed bias on the long needle, the battery charge on the short one.

// Both from twelve o'clock: 7 degrees anticlockwise a tick of bias; 12 degrees an ampere-hour.
constexpr double kTestDialTwelveOClock = -90, kDegreesPerBiasTick = 7.0;
constexpr double kChargeScale = 3.333333, kChargeDegrees = 3.6;  // (100 / 30 Ah) x 3.6 degrees a percent
constexpr uint32_t kNoSource = 0;

double feed_bias_needle(ELEMENT_HEADER *) { return kTestDialTwelveOClock - kDegreesPerBiasTick * fuelFeedBias; }
double battery_charge_needle(ELEMENT_HEADER *) {
    return batteryCharge * kChargeScale * kChargeDegrees + kTestDialTwelveOClock;
}

using TestDial = TachometerDial<&fuel_test_gauge, feed_bias_needle, battery_charge_needle, kNoSource>;

}  // namespace

// Defined after the chains, which must already be built when their lists are taken.
GAUGEHDR fuel_key_gauge = gauge_header("FuelIndKey", fuel_key_chain.list(), 34, fuel_key_mouse, fuel_key_callback);
GAUGEHDR fuel_gauge = gauge_header("FuelInd", fuel_chain.list(), 100, nullptr, fuel_gauge_callback);
GAUGEHDR fuel_warning_gauge =
    gauge_header("Fuel_Warning", fuel_warning_chain.list(), 88, nullptr, lighting_layers_callback);
GAUGEHDR fuel_selector_gauge =
    gauge_header("FuelSelector", selector_chain.list(), 70, selector_mouse, lighting_layers_callback);
GAUGEHDR fuel_test_gauge = gauge_header("Test_Akkum_Fuel", TestDial::chain.list(), 83, nullptr, lighting_layers_callback);

}  // namespace main_panel
