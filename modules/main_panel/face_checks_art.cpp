// The main panel's faces as a pilot sees them: the pictures each gauge draws over each other,
// at the width the default panel (panels/default.cfg) places the gauge, with its needles at the
// angles they show most. The generator's --check finds labels that touch, labels too small to
// read at that size, and labels a needle lies on.
#include "artwork/artwork.h"
#include "main_panel/air_data_scales.h"
#include "main_panel/default_panel_widths.h"
#include "main_panel/engine_instrument_scales.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

#include <cmath>

namespace artwork {

using namespace main_panel::pictures;
using namespace main_panel::scales;

namespace {

// A needle drawn by the instrument artwork: its pointer runs from the pivot to its bitmap's end.
double pointer_length(PIXPOINT pivot, Size size) { return size.width - pivot.x - 1.5; }

NeedleSweep sweep(PIXPOINT position, PIXPOINT pivot, Size size, std::vector<double> degrees) {
    return {centre_of(position), pointer_length(pivot, size), std::move(degrees)};
}

double rpm_thousands(double rpm) { return tacho_thousands_degrees(rpm); }
double rpm_hundreds(double rpm) { return tacho_hundreds_degrees(std::fmod(rpm, 1000)); }

}  // namespace

void describe_face_checks(ResourcePack &pack) {
    // The width the default panel shows a gauge at, over its background's width.
    auto scale = [](const char *gauge, Size s) { return main_panel::shown_width(gauge) / s.width; };

    const Dial man_press = table_dial(kManPressTable, kManPressPivot);
    pack.check_face({"ManPress", {kManPressFace}, scale("ManPress", kManPressSize),
                     {sweep(kManPressPivot, kManPressNeedlePivot, kManPressNeedleSize,
                            {man_press.angle(650), man_press.angle(760), man_press.angle(1050)})}});
    // The tachometer stopped, at idle, cruising and at take-off power.
    std::vector<double> thousands, hundreds;
    for (double rpm : {0.0, 550.0, 1800.0, 2050.0, 2350.0}) {
        thousands.push_back(rpm_thousands(rpm));
        hundreds.push_back(rpm_hundreds(rpm));
    }
    pack.check_face({"RPM", {kTachoFace}, scale("RPM", kTachoSize),
                     {sweep(kTachoPivot, kTachoThousandsPivot, kTachoThousandsSize, thousands),
                      sweep(kTachoPivot, kTachoHundredsPivot, kTachoHundredsSize, hundreds)}});
    // Unpowered, and in a usual cruise (oil 60 °C and 5 kgf/cm², fuel 0.3 kgf/cm²).
    pack.check_face({"emi", {kEmiFace, kEmiScales}, scale("emi", kEmiSize),
                     {sweep(kEmiOilTempPivot, kEmiOilTempNeedlePivot, kEmiOilTempNeedleSize, {-150, -102, -30}),
                      sweep(kEmiOilPressurePivot, kEmiPressureNeedlePivot, kEmiPressureNeedleSize, {120, 160, 240}),
                      sweep(kEmiFuelPressurePivot, kEmiPressureNeedlePivot, kEmiPressureNeedleSize, {60, 24, -60})}});
    pack.check_face({"CylTemp", {kCylTempFace, kCylTempGlass}, scale("CylTemp", kCylTempSize), {}});
    const Dial air_temp = table_dial(kAirTempTable, kAirTempPivot);
    pack.check_face({"AmbTemp, CarbTemp", {kAirTempFace, kAirTempGlass}, scale("AmbTemp", kAirTempSize),
                     {sweep(kAirTempPivot, kAirTempNeedlePivot, kAirTempNeedleSize,
                            {air_temp.angle(-50), air_temp.angle(0), air_temp.angle(15), air_temp.angle(150)})}});
    const Dial fuel = table_dial(kFuelTable, kFuelPivot);
    pack.check_face({"FuelInd", {kFuelFace}, scale("FuelInd", kFuelSize),
                     {sweep(kFuelPivot, kFuelNeedlePivot, kFuelNeedleSize,
                            {fuel.angle(-0.03), fuel.angle(0.5), fuel.angle(1)})}});
    pack.check_face({"FuelSelector", {kFuelSelectorFace}, scale("FuelSelector", kFuelSelectorSize), {}});
    pack.check_face({"Fuel_Warning", {kFuelWarning}, scale("Fuel_Warning", kFuelWarningSize), {}});

    const Dial airspeed = table_dial(kAirSpeedTable, kAirSpeedPivot);
    pack.check_face({"AirSpeed", {kAirSpeedFace}, scale("AirSpeed", kAirSpeedSize),
                     {sweep(kAirSpeedPivot, kAirSpeedNeedlePivot, kAirSpeedNeedleSize,
                            {airspeed.angle(0), airspeed.angle(150), airspeed.angle(200), airspeed.angle(450)})}});
    // Level, climbing and descending at 2 and 5 m/s, and the scale's ends.
    std::vector<double> vario;
    for (double v : {0.0, 2.0, 5.0, 10.0, -2.0, -5.0, -10.0}) vario.push_back(vario_degrees(v));
    pack.check_face({"Variometr", {kVarioFace}, scale("Variometr", kVarioSize),
                     {sweep(kVarioPivot, kVarioNeedlePivot, kVarioNeedleSize, vario)}});
    pack.check_face({"Altimeter", {kAltFace, kAltDial}, scale("Altimeter", kAltSize),
                     {sweep(kAltPivot, kAltLongPivot, kAltLongSize, {altimeter_long_degrees(0)}),
                      sweep(kAltPivot, kAltShortPivot, kAltShortSize, {altimeter_short_degrees(0)})}});
    pack.check_face({"Clock", {kClockFace, kClockDial}, scale("Clock", kClockSize), {}});
    const Dial rv = table_dial(kRvTable, kRvPivot);
    pack.check_face({"RV_UM", {kRvFace}, scale("RV_UM", kRvSize),
                     {sweep(kRvPivot, kRvNeedlePivot, kRvNeedleSize, {rv.angle(-3), rv.angle(0), rv.angle(600)})}});
    pack.check_face({"RV_WarnKey", {kRvKnobFace}, scale("RV_WarnKey", kRvKnobFaceSize), {}});
    pack.check_face({"FlapsInd", {kFlapsFace}, scale("FlapsInd", kFlapsSize),
                     {sweep(kFlapsPivot, kFlapsNeedlePivot, kFlapsNeedleSize, {-90})}});
    pack.check_face({"OilFlapsInd", {kOilFlapsFace}, scale("OilFlapsInd", kFlapsSize),
                     {sweep(kFlapsPivot, kFlapsNeedlePivot, kFlapsNeedleSize, {-90})}});
    pack.check_face({"CovlFlapsIndicator", {kCowlIndicator}, scale("CovlFlapsIndicator", kCowlIndicatorSize), {}});
    pack.check_face({"TrimLamp", {kTrimLampPlate}, scale("TrimLamp", kTrimLampSize), {}});
    pack.check_face({"FlapsKey", {kFlapsKeyPlate}, scale("FlapsKey", kFlapsKeyPlateSize), {}});

    pack.check_face({"GenerAmp", {kAmmeterFace}, scale("GenerAmp", kAmmeterSize), {}});
    pack.check_face({"Amps_Starter", {kStarterAmmeterFace}, scale("Amps_Starter", kAmmeterSize), {}});
    pack.check_face({"AmperVolt", {kAmperVoltFace}, scale("AmperVolt", kAmperVoltSize), {}});
    pack.check_face({"Magneto_switch", {kMagnetoFace}, scale("Magneto_switch", kMagnetoSize), {}});
    pack.check_face({"AZS_Panel", {kAzsPanelPlate}, scale("AZS_Panel", kAzsPanelSize), {}});
    pack.check_face({"AZS_Pult", {kAzsPultPlate}, scale("AZS_Pult", kAzsPultSize), {}});
    pack.check_face({"AZS_lights", {kAzsLightsPlate}, scale("AZS_lights", kAzsLightsSize), {}});
    pack.check_face({"UFO_Lamp", {kUfoHousing}, scale("UFO_Lamp", kUfoSize), {}});
    pack.check_face({"OMI", {kWhiteLens}, scale("OMI", kMarkerLampSize), {}});
    pack.check_face({"Throttle", {kQuadrant}, scale("Throttle", kQuadrantSize), {}});
    pack.check_face({"ErrorPanel", {kErrorPanel}, scale("ErrorPanel", kErrorPanelSize), {}});
}

}  // namespace artwork
