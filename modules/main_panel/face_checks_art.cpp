// The main panel's faces as a pilot sees them: the pictures each gauge draws over each other,
// at the width the default panel (panels/default.cfg) places the gauge, with its needles at the
// angles they show most. The generator's --check finds labels that touch, labels too small to
// read at that size, and labels a needle lies on.
#include "artwork.h"
#include "instrument_art.h"
#include "pictures.h"

#include <cmath>

namespace artwork {

using namespace main_panel::pictures;

namespace {

// A needle drawn by the instrument artwork: its pointer runs from the pivot to its bitmap's end.
double pointer_length(PIXPOINT pivot, Size size) { return size.width - pivot.x - 1.5; }

NeedleSweep sweep(PIXPOINT position, PIXPOINT pivot, Size size, std::vector<double> degrees) {
    return {centre_of(position), pointer_length(pivot, size), std::move(degrees)};
}

double rpm_thousands(double rpm) { return rpm * 0.036 - 90; }
double rpm_hundreds(double rpm) { return std::fmod(rpm, 1000) * 0.36 - 90; }

}  // namespace

void describe_face_checks(ResourcePack &pack) {
    // Widths the default panel shows the gauges at, over their backgrounds' widths.
    auto scale = [](double shown, Size s) { return shown / s.width; };

    const Dial man_press = table_dial(kManPressTable, kManPressPivot);
    pack.check_face({"ManPress", {kManPressFace}, scale(116, kManPressSize),
                     {sweep(kManPressPivot, kManPressNeedlePivot, kManPressNeedleSize,
                            {man_press.angle(650), man_press.angle(760), man_press.angle(1050)})}});
    // The tachometer stopped, at idle, cruising and at take-off power.
    std::vector<double> thousands, hundreds;
    for (double rpm : {0.0, 550.0, 1800.0, 2050.0, 2350.0}) {
        thousands.push_back(rpm_thousands(rpm));
        hundreds.push_back(rpm_hundreds(rpm));
    }
    pack.check_face({"RPM", {kTachoFace}, scale(116, kTachoSize),
                     {sweep(kTachoPivot, kTachoThousandsPivot, kTachoThousandsSize, thousands),
                      sweep(kTachoPivot, kTachoHundredsPivot, kTachoHundredsSize, hundreds)}});
    // Unpowered, and in a usual cruise (oil 60 °C and 5 kgf/cm², fuel 0.3 kgf/cm²).
    pack.check_face({"emi", {kEmiFace, kEmiScales}, scale(120, kEmiSize),
                     {sweep(kEmiOilTempPivot, kEmiOilTempNeedlePivot, kEmiOilTempNeedleSize, {-150, -102, -30}),
                      sweep(kEmiOilPressurePivot, kEmiPressureNeedlePivot, kEmiPressureNeedleSize, {120, 160, 240}),
                      sweep(kEmiFuelPressurePivot, kEmiPressureNeedlePivot, kEmiPressureNeedleSize, {60, 24, -60})}});
    pack.check_face({"CylTemp", {kCylTempFace, kCylTempGlass}, scale(116, kCylTempSize), {}});
    const Dial air_temp = table_dial(kAirTempTable, kAirTempPivot);
    pack.check_face({"AmbTemp, CarbTemp", {kAirTempFace, kAirTempGlass}, scale(100, kAirTempSize),
                     {sweep(kAirTempPivot, kAirTempNeedlePivot, kAirTempNeedleSize,
                            {air_temp.angle(-50), air_temp.angle(0), air_temp.angle(15), air_temp.angle(150)})}});
    const Dial fuel = table_dial(kFuelTable, kFuelPivot);
    pack.check_face({"FuelInd", {kFuelFace}, scale(110, kFuelSize),
                     {sweep(kFuelPivot, kFuelNeedlePivot, kFuelNeedleSize,
                            {fuel.angle(-0.03), fuel.angle(0.5), fuel.angle(1)})}});
    pack.check_face({"FuelSelector", {kFuelSelectorFace}, scale(72, kFuelSelectorSize), {}});
    pack.check_face({"Fuel_Warning", {kFuelWarning}, scale(88, kFuelWarningSize), {}});

    const Dial airspeed = table_dial(kAirSpeedTable, kAirSpeedPivot);
    pack.check_face({"AirSpeed", {kAirSpeedFace}, scale(118, kAirSpeedSize),
                     {sweep(kAirSpeedPivot, kAirSpeedNeedlePivot, kAirSpeedNeedleSize,
                            {airspeed.angle(0), airspeed.angle(150), airspeed.angle(200), airspeed.angle(450)})}});
    // Level, climbing and descending at 2 and 5 m/s, and the scale's ends.
    std::vector<double> vario;
    for (double v : {0.0, 2.0, 5.0, 10.0, -2.0, -5.0, -10.0}) vario.push_back(v * 18 - 180);
    pack.check_face({"Variometr", {kVarioFace}, scale(114, kVarioSize),
                     {sweep(kVarioPivot, kVarioNeedlePivot, kVarioNeedleSize, vario)}});
    pack.check_face({"Altimeter", {kAltFace, kAltDial}, scale(114, kAltSize),
                     {sweep(kAltPivot, kAltLongPivot, kAltLongSize, {-90}),
                      sweep(kAltPivot, kAltShortPivot, kAltShortSize, {-90})}});
    pack.check_face({"Clock", {kClockFace, kClockDial}, scale(124, kClockSize), {}});
    const Dial rv = table_dial(kRvTable, kRvPivot);
    pack.check_face({"RV_UM", {kRvFace}, scale(96, kRvSize),
                     {sweep(kRvPivot, kRvNeedlePivot, kRvNeedleSize, {rv.angle(-3), rv.angle(0), rv.angle(600)})}});
    pack.check_face({"RV_WarnKey", {kRvKnobFace}, scale(90, kRvKnobFaceSize), {}});
    pack.check_face({"FlapsInd", {kFlapsFace}, scale(100, kFlapsSize),
                     {sweep(kFlapsPivot, kFlapsNeedlePivot, kFlapsNeedleSize, {-90})}});
    pack.check_face({"OilFlapsInd", {kOilFlapsFace}, scale(100, kFlapsSize),
                     {sweep(kFlapsPivot, kFlapsNeedlePivot, kFlapsNeedleSize, {-90})}});
    pack.check_face({"CovlFlapsIndicator", {kCowlIndicator}, scale(42, kCowlIndicatorSize), {}});
    pack.check_face({"TrimLamp", {kTrimLampPlate}, scale(24, kTrimLampSize), {}});
    pack.check_face({"FlapsKey", {kFlapsKeyPlate}, scale(26, kFlapsKeyPlateSize), {}});

    pack.check_face({"GenerAmp", {kAmmeterFace}, scale(70, kAmmeterSize), {}});
    pack.check_face({"Amps_Starter", {kAmmeterFace}, scale(76, kAmmeterSize), {}});
    pack.check_face({"AmperVolt", {kAmperVoltFace}, scale(100, kAmperVoltSize), {}});
    pack.check_face({"Magneto_switch", {kMagnetoFace}, scale(96, kMagnetoSize), {}});
    pack.check_face({"AZS_Panel", {kAzsPanelPlate}, scale(166, kAzsPanelSize), {}});
    pack.check_face({"AZS_Pult", {kAzsPultPlate}, scale(240, kAzsPultSize), {}});
    pack.check_face({"AZS_lights", {kAzsLightsPlate}, scale(16, kAzsLightsSize), {}});
    pack.check_face({"UFO_Lamp", {kUfoHousing}, scale(52, kUfoSize), {}});
    pack.check_face({"OMI", {kWhiteLens}, scale(44, kMarkerLampSize), {}});
    pack.check_face({"Throttle", {kQuadrant}, scale(200, kQuadrantSize), {}});
    pack.check_face({"ErrorPanel", {kErrorPanel}, scale(200, kErrorPanelSize), {}});
}

}  // namespace artwork
