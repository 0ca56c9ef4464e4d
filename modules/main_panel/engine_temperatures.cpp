// Engine temperatures: the thermal model, the cylinder-head thermometer "CylTemp" (whose
// pre-update turns overheating into mixture cuts and, at last, a seized engine), the outside-air
// thermometer "AmbTemp" and the carburettor-air thermometer "CarbTemp".
#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "main_panel/engine_temperature_scales.h"
#include "main_panel/engine_thermal.h"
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
using namespace scales;

// ---- The thermal model

constexpr double kOilHeatingGain = 0.000045;
constexpr double kOilCooling = 3.0;
constexpr double kHeadHeatingGain = 0.0001;
constexpr double kHeadCooling = 0.735;
constexpr double kHeatPerToken402 = 0.001843;
constexpr double kKnotsToKmh = 1.852;
constexpr double kMinimumFlap = 0.04;
constexpr double kAirspeedOffset = 20;  // km/h
constexpr double kAirspeedExponent = 0.3;
// Near idle, below 600 rev/min and above 500, the engine heats by half a unit for each rev/min
// under 600.
constexpr double kIdleHeatBelowRpm = 600, kIdleHeatAboveRpm = 500, kIdleHeatPerRpm = 0.5;
constexpr uint32_t kThermalStepTicks = 4;   // a step every 4 ticks,
constexpr int32_t kThermalArmedFor = 2;     // 2 ticks after its gate arms

constexpr uint32_t kWarmUpCount = 90;  // counted down to 1: 89 updates
uint32_t thermalWarmUp = kWarmUpCount;
double airspeedKmh = 0;
double engineHeatInput = 0;
TickGate thermalGate;
MODULE_VAR airspeedVar{token::kIndicatedAirspeed};
MODULE_VAR engineHeatVar{token::kEngineHeat};

void integrate_temperatures() {
    // Sliding backwards would raise a negative number to 0.3: no airflow is the least there is.
    const double base = airspeedKmh + kAirspeedOffset;
    const double v = base > 0 ? std::pow(base, kAirspeedExponent) : 0;
    oilTemp +=
        (engineHeatInput - std::sqrt(oilCoolerFlap + kMinimumFlap) * (oilTemp - outsideAirTemp) * v * kOilCooling) *
        kOilHeatingGain;
    cylinderHeadTemp += (engineHeatInput -
                         std::sqrt(cowlFlap + kMinimumFlap) * (cylinderHeadTemp - outsideAirTemp) * v * kHeadCooling) *
                        kHeadHeatingGain;
}

}  // namespace

void stepEngineThermalModel() {
    // The first 89 steps hold both temperatures at the outside air, which the thermometers
    // deliver meanwhile.
    if (thermalWarmUp > 1) {
        cylinderHeadTemp = outsideAirTemp;
        oilTemp = outsideAirTemp;
        --thermalWarmUp;
    }
    airspeedKmh = read_token(airspeedVar) * kKnotsToKmh;
    engineHeatInput = read_token(engineHeatVar) * kHeatPerToken402;
    if (engineRpm < kIdleHeatBelowRpm && engineRpm > kIdleHeatAboveRpm)
        engineHeatInput += (kIdleHeatBelowRpm - engineRpm) * kIdleHeatPerRpm;
    thermalGate.step(tickVar, kThermalStepTicks, kThermalArmedFor, integrate_temperatures);
}

namespace {

// ---- "CylTemp": two mirrored needles, and the overheat logic.

// How an overheated engine coughs: every `period` ticks its power factor drops to `cut_factor`
// for `cut_length` ticks and the damage grows by `damage_step`.
struct OverheatClass {
    int32_t cut_factor, damage_step, cut_length;
    uint32_t period;
};
constexpr OverheatClass kCool{1, 0, 2, 90}, kHot{0, 1, 2, 180}, kHotter{0, 1, 2, 90}, kHottest{0, 1, 8, 45};
// Cylinder head and oil temperatures, °C, above which each class holds.
constexpr double kHotHead = 250, kHotOil = 95, kHotterHead = 275, kHotterOil = 110, kHottestHead = 300,
                 kHottestOil = 125;

int32_t overheatCutFactor = kCool.cut_factor;
int32_t overheatDamageStep = 1;
int32_t overheatCutLength = kCool.cut_length;
uint32_t overheatPeriod = kCool.period;
uint32_t overheatDamage = 0;
TickGate overheatGate;
constexpr uint32_t kSeizedAfter = 75;  // overheated periods
constexpr double kHeadShownAbove = -55, kHeadShownBelow = 310;  // the needles' stops, °C

double shown_head_temperature() {
    const double t = cylinderHeadTemp;
    return t > kHeadShownBelow ? kHeadShownBelow : t < kHeadShownAbove ? kHeadShownAbove : t;
}

double cyl_temp_left(ELEMENT_HEADER *) { return cylinder_head_left_degrees(shown_head_temperature()); }
double cyl_temp_right(ELEMENT_HEADER *) { return cylinder_head_right_degrees(shown_head_temperature()); }

void classify_overheat() {
    const double t = cylinderHeadTemp, o = oilTemp;
    auto set = [](const OverheatClass &c) {
        overheatCutFactor = c.cut_factor;
        overheatDamageStep = c.damage_step;
        overheatCutLength = c.cut_length;
        overheatPeriod = c.period;
    };
    if (t < kHotHead && o < kHotOil) {
        set(kCool);
        return;
    }
    if (t > kHotHead || o > kHotOil) set(kHot);
    if (t > kHotterHead || o > kHotterOil) set(kHotter);
    if (t > kHottestHead || o > kHottestOil) set(kHottest);
}

void overheat_logic() {
    classify_overheat();
    overheatGate.step(
        tickVar, overheatPeriod, overheatCutLength, [] { enginePowerFactor = 1.0; },
        [] {
            enginePowerFactor = overheatCutFactor;
            overheatDamage += uint32_t(overheatDamageStep);
        });
    if (overheatDamage > kSeizedAfter) engineNotSeized = 0;
}

void cyl_temp_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    overheat_logic();
    applyLightingLayers(gauge);
}

// The left and right cylinder heads' needles, one picture on two pivots.
template <PIXPOINT Pivot, VALUE_CALLBACK_700 Reading>
constexpr ELEMENT_NEEDLE_RECORD cyl_needle(uint32_t bitmap, uint32_t flags) {
    return needle(&cyl_temp_gauge, bitmap, Pivot, kCylTempNeedlePivot, flags, Reading, 0);
}

LitDial<2> cyl_dial =
    lit_dial(&cyl_temp_gauge, kCylTempFace, kCylTempFaceNight, kCylTempMarks,
             lit_needle(cyl_needle<kCylTempLeftPivot, cyl_temp_left>, kCylTempNeedle, kCylTempNeedleNight,
                        kCylTempNeedleLuminous),
             lit_needle(cyl_needle<kCylTempRightPivot, cyl_temp_right>, kCylTempNeedle, kCylTempNeedleNight,
                        kCylTempNeedleLuminous));
ELEMENT_ICON_RECORD cyl_glass = icon(&cyl_temp_gauge, kCylTempGlass, {0, 0}, draw::kDay, 1, nullptr);
ELEMENT_ICON_RECORD cyl_glass_night = icon(&cyl_temp_gauge, kCylTempGlassNight, {0, 0}, draw::kNight, 1, nullptr);
ElementChain cyl_chain{cyl_dial, layer::day(cyl_glass), layer::night(cyl_glass_night)};

// ---- "AmbTemp", "CarbTemp": the outside air, and the carburettor air heated by its lever.

constexpr uint32_t kOutsideAirToken = token::kOutsideAir;
constexpr double kDeadThermometer = -70;  // °C, the scale's foot: what an unpowered thermometer shows
constexpr int32_t kAirNeedleMaxTurn = 5;  // degrees an update
// A running engine (above 500 rev/min) warms the carburettor air by up to 35 °C with full heat,
// less 5 °C without; the host hears of the heat from 4 % of the lever.
constexpr double kCarbWarmAboveRpm = 500, kCarbAirCooling = 5, kCarbHeatWarming = 35, kCarbHeatOnFrom = 0.04;
double carbAirTemp = 0;

double thermometer_reading(double t) { return dcBusPowered * azsOutsideTemp != 0 ? t : kDeadThermometer; }

double ambient_temperature(ELEMENT_HEADER *element) {
    outsideAirTemp = source_value(element);
    return thermometer_reading(outsideAirTemp);
}

double carburettor_temperature(ELEMENT_HEADER *element) {
    double t = source_value(element);
    outsideAirTemp = t;
    if (engineRpm > kCarbWarmAboveRpm) t = t - kCarbAirCooling + kCarbHeatWarming * carbHeat;
    carbAirTemp = t;
    return thermometer_reading(t);
}

// Tells the host on every update whether carburettor heat is on, from the last reading.
void carburettor_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    send_key(carbHeat >= kCarbHeatOnFrom && carbAirTemp > 0 ? key::kCarburettorHeatOn : key::kCarburettorHeatOff, 0);
    applyLightingLayers(gauge);
}

template <GAUGEHDR *Gauge, VALUE_CALLBACK_700 Reading>
struct AirThermometer {
    static constexpr ELEMENT_NEEDLE_RECORD pointer(uint32_t bitmap, uint32_t flags) {
        return table_needle(Gauge, bitmap, kAirTempPivot, kAirTempNeedlePivot, flags, Reading, kAirTempTable,
                            kAirNeedleMaxTurn, kOutsideAirToken);
    }
    static constinit inline LitDial<1> dial =
        lit_dial(Gauge, kAirTempFace, kAirTempFaceNight, kAirTempMarks,
                 lit_needle(pointer, kAirTempNeedle, kAirTempNeedleNight, kAirTempNeedleLuminous));
    static constinit inline ELEMENT_ICON_RECORD glass = icon(Gauge, kAirTempGlass, {0, 0}, draw::kDay, 1, nullptr);
    static constinit inline ELEMENT_ICON_RECORD glass_night =
        icon(Gauge, kAirTempGlassNight, {0, 0}, draw::kNight, 1, nullptr);
    static inline ElementChain chain{dial, layer::day(glass), layer::night(glass_night)};
};

using AmbientThermometer = AirThermometer<&ambient_temp_gauge, ambient_temperature>;
using CarburettorThermometer = AirThermometer<&carb_temp_gauge, carburettor_temperature>;

}  // namespace

GAUGEHDR cyl_temp_gauge = gauge_header("CylTemp", cyl_chain.list(), 100, nullptr, cyl_temp_callback);
GAUGEHDR ambient_temp_gauge = gauge_header("AmbTemp", AmbientThermometer::chain.list(), 83, nullptr, lighting_layers_callback);
GAUGEHDR carb_temp_gauge =
    gauge_header("CarbTemp", CarburettorThermometer::chain.list(), 83, nullptr, carburettor_callback);

}  // namespace main_panel
