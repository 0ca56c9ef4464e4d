// Engine pressure and speed: the manifold-pressure gauge "ManPress", the tachometer "RPM" (its
// thousands needle is the only writer of engineRpm) and the three-needle engine indicator "emi",
// whose pre-update steps the thermal model and whose oil-temperature needle shows its oilTemp.
#include "framework/element_records.h"
#include "main_panel/engine_instrument_scales.h"
#include "main_panel/engine_thermal.h"
#include "main_panel/gauges.h"
#include "main_panel/host_access.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/panel_state.h"
#include "main_panel/pictures.h"
#include "main_panel/tachometer_dial.h"

#include <cmath>

namespace main_panel {

using namespace gauge;
namespace {

using namespace pictures;
using namespace scales;

constexpr double kPsfToMmHg = 0.359144;
constexpr double kPsfToKgfCm2 = 0.0004882;

double clamped(double v, double lo, double hi) { return v > hi ? hi : v < lo ? lo : v; }

// ---- "ManPress": 300 to 1600 mm Hg.

constexpr double kManPressLeast = 300, kManPressMost = 1600;

double manifold_pressure(ELEMENT_HEADER *element) {
    const double p = source_value(element) * kPsfToMmHg;
    return p > kManPressMost ? kManPressMost : p < kManPressLeast ? kManPressLeast : p;
}

constexpr ELEMENT_NEEDLE_RECORD man_press_needle(uint32_t bitmap, uint32_t flags) {
    return table_needle(&man_press_gauge, bitmap, kManPressPivot, kManPressNeedlePivot, flags, manifold_pressure,
                        kManPressTable, 0, token::kManifoldPressure);
}

LitDial<1> man_press_dial =
    lit_dial(&man_press_gauge, kManPressFace, kManPressFaceNight, kManPressMarks,
             lit_needle(man_press_needle, kManPressNeedle, kManPressNeedleNight, kManPressNeedleLuminous));
ElementChain man_press_chain{man_press_dial};

// ---- "RPM": a full turn of the thousands needle per 10000 rev/min, of the hundreds per 1000.

double rpm_thousands(ELEMENT_HEADER *element) {
    double n = source_value(element);
    if (n > kTachoMostRpm)
        n = kTachoMostRpm;
    else if (!(n >= 0))
        n = 0;  // also a speed that is not a number
    engineRpm = n;
    return tacho_thousands_degrees(n);
}

double rpm_hundreds(ELEMENT_HEADER *element) {
    const int32_t n = truncate_to_int(std::fmax(source_value(element), 0));
    return tacho_hundreds_degrees(n % kRpmPerHundredsTurn);
}

using Tachometer = TachometerDial<&rpm_gauge, rpm_thousands, rpm_hundreds, token::kEngineRpm>;

// ---- "emi": fuel pressure 0 to 1, oil pressure 0 to 15 kgf/cm², oil temperature 0 to 150 °C.

constexpr int32_t kEmiRateLimit = 15;

double emi_powered() { return dcBusPowered * azsEngineInstr; }

double emi_fuel_pressure(ELEMENT_HEADER *element) {
    return emi_fuel_pressure_degrees(clamped(source_value(element) * kPsfToKgfCm2, 0, kEmiFuelPressureMost) *
                                     emi_powered());
}
double emi_oil_pressure(ELEMENT_HEADER *element) {
    return emi_oil_pressure_degrees(clamped(source_value(element) * kPsfToKgfCm2, 0, kEmiOilPressureMost) *
                                    emi_powered());
}
double emi_oil_temperature(ELEMENT_HEADER *) {
    return emi_oil_temperature_degrees(clamped(oilTemp, 0, kEmiOilTemperatureMost) * emi_powered());
}

constexpr ELEMENT_NEEDLE_RECORD emi_needle(uint32_t bitmap, PIXPOINT at, PIXPOINT pivot, uint32_t flags,
                                           VALUE_CALLBACK_700 angle, uint32_t source) {
    return needle(&emi_gauge, bitmap, at, pivot, flags, angle, kEmiRateLimit, source);
}

ELEMENT_STATIC_IMAGE_RECORD emi_face = static_image(&emi_gauge, kEmiFace, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD emi_face_night = static_image(&emi_gauge, kEmiFaceNight, {0, 0}, draw::kNight);
ELEMENT_ICON_RECORD emi_scales = icon(&emi_gauge, kEmiScales, {0, 0}, draw::kDay, 1, nullptr);
ELEMENT_ICON_RECORD emi_marks = icon(&emi_gauge, kEmiMarks, {0, 0}, draw::kNight, 1, nullptr);
ELEMENT_NEEDLE_RECORD emi_needles[6] = {
    emi_needle(kEmiOilTempNeedle, kEmiOilTempPivot, kEmiOilTempNeedlePivot, draw::kDaySmooth, emi_oil_temperature,
               token::kOilTemperature),
    emi_needle(kEmiOilTempNeedleLuminous, kEmiOilTempPivot, kEmiOilTempNeedlePivot, draw::kNightSmooth,
               emi_oil_temperature, token::kOilTemperature),
    emi_needle(kEmiPressureNeedle, kEmiOilPressurePivot, kEmiPressureNeedlePivot, draw::kDaySmooth, emi_oil_pressure,
               token::kOilPressure),
    emi_needle(kEmiPressureNeedleLuminous, kEmiOilPressurePivot, kEmiPressureNeedlePivot, draw::kNightSmooth,
               emi_oil_pressure, token::kOilPressure),
    emi_needle(kEmiPressureNeedle, kEmiFuelPressurePivot, kEmiPressureNeedlePivot, draw::kDaySmooth, emi_fuel_pressure,
               token::kFuelPressure),
    emi_needle(kEmiPressureNeedleLuminous, kEmiFuelPressurePivot, kEmiPressureNeedlePivot, draw::kNightSmooth,
               emi_fuel_pressure, token::kFuelPressure),
};
ElementChain emi_chain{layer::day(emi_face), layer::night(emi_face_night), layer::day(emi_scales),
                       layer::luminous(emi_marks), layer::day(emi_needles[0]), layer::luminous(emi_needles[1]),
                       layer::day(emi_needles[2]), layer::luminous(emi_needles[3]), layer::day(emi_needles[4]),
                       layer::luminous(emi_needles[5])};

void emi_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    stepEngineThermalModel();
    applyLightingLayers(gauge);
}

}  // namespace

GAUGEHDR man_press_gauge = gauge_header("ManPress", man_press_chain.list(), 100, nullptr, lighting_layers_callback);
GAUGEHDR rpm_gauge = gauge_header("RPM", Tachometer::chain.list(), 83, nullptr, lighting_layers_callback);
GAUGEHDR emi_gauge = gauge_header("emi", emi_chain.list(), 100, nullptr, emi_callback);

}  // namespace main_panel
