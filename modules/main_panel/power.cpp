// The electrical power model: battery, generator, the DC bus and its loads, stepped by the
// generator warning lamp "Generator"; and the meters that show it: the generator and starter
// ammeters and the battery ammeter with its bus-voltmeter button.
#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "main_panel/gauges.h"
#include "main_panel/host_access.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/panel_state.h"
#include "main_panel/pictures.h"
#include "main_panel/power_scales.h"
#include "main_panel/tick_gate.h"

#include <cmath>

namespace main_panel {

using namespace gauge;
namespace {

using namespace pictures;
using namespace scales;

constexpr double kGeneratorVoltsPerRpm = 0.024;
constexpr double kGeneratorCeiling = 28.5;       // V
constexpr double kGeneratorCutIn = 20.4;         // V: below it the generator gives nothing
constexpr double kChargingOffset = 3;            // V
constexpr double kChargingConductance = 2;       // A per V
constexpr double kBusPoweredAbove = 20.45;       // V
constexpr double kDischargePerAmpStep = 0.000556;  // Ah per A per discharge step, grown by
constexpr double kDischargeGrowthPerAmp = 0.02;    // this per whole ampere
constexpr uint32_t kDischargeStepSeconds = 2;      // of the host clock's seconds
constexpr int32_t kDischargeArmedFor = 1;          // seconds from arming to the step

// The battery's open-circuit voltage: 24.99 V full, 20.31 V empty; a curve in the charge drawn,
// t = 30 Ah less the charge: 25 V less 0.0663 V an Ah and 0.0001 V an Ah cubed.
constexpr double kCurveFullAt = 30, kCurveTop = 25, kCurveLinear = 0.0663, kCurveCubic = 0.0001;

double open_circuit_voltage(double charge) {
    const double t = kCurveFullAt - charge;
    return kCurveTop - kCurveLinear * t - kCurveCubic * t * t * t;
}

// The bus loads, in amperes each while on; the radio compass and radio altimeter run on the
// inverter, which draws its own while it gives AC.
constexpr double kInverterLoad = 20, kAdfLoad = 5.0, kRadioAltimeterLoad = 4.5;
constexpr double kTrimMotorLoad = 0.6, kCowlMotorLoad = 2.1, kFlapMotorLoad = 25, kMarkerReceiverLoad = 0.4;
constexpr double kNavLightsLoad = 2.2, kFlapIndicatorLoad = 0.4, kPitotHeatLoad = 3.7, kTaxiLightLoad = 2.6,
                 kLandingLightLoad = 16.0;
constexpr double kVhfRadioLoad = 3.0, kUvLampsLoad = 2.0, kFuelGaugeLoad = 0.6, kOutsideThermometerLoad = 1.2,
                 kEngineInstrumentsLoad = 0.3;
constexpr double kAttitudeLoad = 3.0, kWindowHeatLoad = 25.0, kGyroCompassLoad = 6.0;

double bus_loads() {
    return (acPowered ? kInverterLoad + kAdfLoad * azsAdf + kRadioAltimeterLoad * azsRadioAltimeter : 0) +
           kTrimMotorLoad * (elevatorTrimMotorOn + rudderTrimMotorOn + aileronTrimMotorOn) +
           kCowlMotorLoad * (cowlFlapMotorOn + oilCoolerFlapMotorOn) + kFlapMotorLoad * flapMotorOn +
           kMarkerReceiverLoad * azsMarkerReceiver + kNavLightsLoad * navLightsOn + kFlapIndicatorLoad * azsFlaps +
           kPitotHeatLoad * pitotHeatOn + kTaxiLightLoad * taxiLightOn + kLandingLightLoad * landingLightOn +
           kVhfRadioLoad * azsVhfRadio + kUvLampsLoad * azsUvLamps + kFuelGaugeLoad * azsFuelGauge +
           kOutsideThermometerLoad * azsOutsideTemp + kEngineInstrumentsLoad * azsEngineInstr +
           kAttitudeLoad * azsAttitude + kWindowHeatLoad * azsWindowHeat + kGyroCompassLoad * azsGyroCompass;
}

// The host's two power switches follow the bus: each event toggles one, so it is sent on every
// step until the host has followed.
MODULE_VAR hostPowerSwitchA{token::kHostPowerSwitchA};
MODULE_VAR hostPowerSwitchB{token::kHostPowerSwitchB};

void keep_host_power_switches() {
    const int32_t b = truncate_to_int(read_token(hostPowerSwitchB));
    const int32_t a = truncate_to_int(read_token(hostPowerSwitchA));
    // The reading that disagrees with the bus: 0 while it is powered, 1 while it is dead. A switch
    // that already agrees gets no event, which would turn it the wrong way.
    const int32_t off_state = dcBusPowered == 1 ? 0 : 1;
    if (a == off_state) send_key(key::kHostPowerSwitchAToggle, 0);
    if (b == off_state) send_key(key::kHostPowerSwitchBToggle, 0);
}

TickGate batteryDischargeGate;

void discharge_battery() {
    const double i = batteryCurrent - starterCurrent;  // the starter drains the battery itself
    const double n = std::fabs(std::trunc(i));
    batteryCharge -= i * (1 + kDischargeGrowthPerAmp * n) * kDischargePerAmpStep;
    if (batteryCharge > kFullCharge)
        batteryCharge = kFullCharge;
    else if (batteryCharge < 0)
        batteryCharge = 0;
}

void electrical_model_step() {
    batteryVoltage = batteryServiceable * open_circuit_voltage(batteryCharge);

    double v = generatorServiceable * engineRpm * kGeneratorVoltsPerRpm;
    if (v > kGeneratorCeiling)
        v = kGeneratorCeiling;
    else if (v < kGeneratorCutIn)
        v = 0;
    generatorVoltage = v;

    const double g = azsGenerator * generatorVoltage, b = azsBattery * batteryVoltage;
    if (g > b) {
        busVoltage = generatorVoltage;
        generatorOnline = 1;
        batteryCurrent = batteryServiceable ? -kChargingConductance * azsBattery *
                                                  (generatorVoltage - kChargingOffset - batteryVoltage)
                                            : 0;
        generatorCurrent = loadCurrent - batteryCurrent;
    } else {
        busVoltage = b;
        generatorOnline = 0;
        generatorCurrent = 0;
        batteryCurrent = azsBattery * loadCurrent;
    }
    dcBusPowered = busVoltage > kBusPoweredAbove ? 1 : 0;
    keep_host_power_switches();
    loadCurrent = dcBusPowered * bus_loads() + starterCurrent;
    batteryDischargeGate.step(clockSecondVar, kDischargeStepSeconds, kDischargeArmedFor, discharge_battery);
}

// ---- "Generator": lit while the bus is powered and the generator does not carry it.

double generator_lamp(ELEMENT_HEADER *) { return (generatorOnline + 1) * dcBusPowered == 1 ? 0 : -1; }

// Only the charge is set; the voltage follows at the next model step.
int32_t recharge_battery(PIXPOINT *, uint32_t) {
    batteryCharge = kFullCharge;
    return 1;
}

ELEMENT_STATIC_IMAGE_RECORD generator_lens = static_image(&generator_gauge, kLampLens, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD generator_lens_night = static_image(&generator_gauge, kLampLensNight, {0, 0}, draw::kNight);
// The callback gives 0, the one picture, only for a powered bus with the generator off line: (0 +
// 1) × 1 = 1. On line it makes 2 and on a dead bus 0, and both give -1, no picture.
ELEMENT_ICON_RECORD generator_lit = icon(&generator_gauge, kLampLit, {0, 0}, draw::kNight, 1, generator_lamp);
ElementChain generator_chain{layer::day(generator_lens), layer::night(generator_lens_night), generator_lit};

MOUSERECT generator_mouse[] = {
    mouse_parent(),
    mouse_area(kRechargeSpot, CURSOR_HAND, kClick, recharge_battery),
    mouse_end_parent(),
    mouse_end(),
};

void generator_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    electrical_model_step();
    applyLightingLayers(gauge);
}

// ---- "GenerAmp", "Amps_Starter": 0 to 400 A over 240 degrees from 170.

constexpr int32_t kMeterRateLimit = 15;

// The artwork places its marks with this same ammeter_degrees, so needle and scale agree.
double generator_ammeter(ELEMENT_HEADER *) { return ammeter_degrees(generatorCurrent); }
double starter_ammeter(ELEMENT_HEADER *) { return ammeter_degrees(starterCurrent); }

void meter_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge);
}

template <GAUGEHDR *Gauge, VALUE_CALLBACK_700 Angle, uint32_t Source, uint32_t Face, uint32_t FaceNight>
struct Ammeter {
    static constinit inline ELEMENT_STATIC_IMAGE_RECORD face = static_image(Gauge, Face, {0, 0}, draw::kDay);
    static constinit inline ELEMENT_STATIC_IMAGE_RECORD face_night = static_image(Gauge, FaceNight, {0, 0}, draw::kNight);
    static constinit inline ELEMENT_ICON_RECORD marks = icon(Gauge, kAmmeterMarks, {0, 0}, draw::kNight, 1, nullptr);
    static constinit inline ELEMENT_NEEDLE_RECORD pointer = needle(
        Gauge, kAmmeterNeedle, kAmmeterPivot, kAmmeterNeedlePivot, draw::kDaySmooth, Angle, kMeterRateLimit, Source);
    static constinit inline ELEMENT_NEEDLE_RECORD pointer_luminous =
        needle(Gauge, kAmmeterNeedleLuminous, kAmmeterPivot, kAmmeterNeedlePivot, draw::kNightSmooth, Angle,
               kMeterRateLimit, Source);
    static inline ElementChain chain{layer::day(face), layer::night(face_night), layer::luminous(marks),
                                     layer::day(pointer), layer::luminous(pointer_luminous)};
};

constexpr uint32_t kNoSource = 0;
using GeneratorAmmeter =
    Ammeter<&generator_ammeter_gauge, generator_ammeter, kNoSource, kAmmeterFace, kAmmeterFaceNight>;
using StarterAmmeter = Ammeter<&starter_ammeter_gauge, starter_ammeter, token::kStarterAmmeterSource,
                               kStarterAmmeterFace, kStarterAmmeterFaceNight>;

// ---- "AmperVolt": battery current, or bus voltage for a second after its button is let go.

double voltmeterUntil = 0;  // tick count
constexpr double kVoltmeterTicks = gauge::kTicksPerSecond;  // how long the voltmeter shows after a press

double ampere_volt_needle(ELEMENT_HEADER *) {
    if (tick_count() < voltmeterUntil) return ampere_volt_volts_degrees(busVoltage);
    if (batteryCurrent > kAmperVoltMostAmperes) return ampere_volt_amperes_degrees(kAmperVoltMostAmperes);
    return ampere_volt_amperes_degrees(batteryCurrent < kAmperVoltLeastAmperes ? kAmperVoltLeastAmperes
                                                                               : batteryCurrent);
}

int32_t show_volts(PIXPOINT *, uint32_t) {
    voltmeterUntil = tick_count() + kVoltmeterTicks;
    return 1;
}

ELEMENT_STATIC_IMAGE_RECORD av_face = static_image(&ampere_volt_gauge, kAmperVoltFace, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD av_face_night = static_image(&ampere_volt_gauge, kAmperVoltFaceNight, {0, 0}, draw::kNight);
ELEMENT_ICON_RECORD av_marks = icon(&ampere_volt_gauge, kAmperVoltMarks, {0, 0}, draw::kNight, 1, nullptr);
ELEMENT_NEEDLE_RECORD av_needle = needle(&ampere_volt_gauge, kAmperVoltNeedle, kAmperVoltPivot, kAmperVoltNeedlePivot,
                                         draw::kDaySmooth, ampere_volt_needle, kMeterRateLimit);
ELEMENT_NEEDLE_RECORD av_needle_luminous =
    needle(&ampere_volt_gauge, kAmperVoltNeedleLuminous, kAmperVoltPivot, kAmperVoltNeedlePivot, draw::kNightSmooth,
           ampere_volt_needle, kMeterRateLimit);
ElementChain ampere_volt_chain{layer::day(av_face), layer::night(av_face_night), layer::luminous(av_marks),
                               layer::day(av_needle), layer::luminous(av_needle_luminous)};

MOUSERECT ampere_volt_mouse[] = {
    mouse_parent(),
    mouse_area(kAmperVoltButton, CURSOR_UPARROW, kHeldClick, show_volts),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGEHDR generator_gauge = gauge_header("Generator", generator_chain.list(), 30, generator_mouse, generator_callback);
GAUGEHDR generator_ammeter_gauge =
    gauge_header("GenerAmp", GeneratorAmmeter::chain.list(), 50, nullptr, meter_callback);
GAUGEHDR starter_ammeter_gauge =
    gauge_header("Amps_Starter", StarterAmmeter::chain.list(), 75, nullptr, meter_callback);
GAUGEHDR ampere_volt_gauge =
    gauge_header("AmperVolt", ampere_volt_chain.list(), 80, ampere_volt_mouse, meter_callback);

}  // namespace main_panel
