// The shared state's initial values: those of a panel at rest, every breaker off, every unit
// serviceable, a full battery, mixture full rich and the stop cock open.
#include "main_panel/panel_state.h"

namespace main_panel {

Flag uvLampSwitch = 0, uvLampsOn = 0, nightLightingOn = 0;

Flag dcBusPowered = 0, acPowered = 0;
double busVoltage = 0, batteryVoltage = 0, generatorVoltage = 0;
double batteryCurrent = 0, generatorCurrent = 0, loadCurrent = 0;
Flag generatorOnline = 0;
double starterCurrent = 0;
double batteryCharge = kFullCharge;

Flag pitotHeatOn = 0;
Flag azsUvLamps = 0, azsVhfRadio = 0, azsAdf = 0, azsMarkerReceiver = 0, azsRadioAltimeter = 0;
Flag azsGenerator = 0, azsBattery = 0, azsGyroCompass = 0, azsAttitude = 0, azsFuelGauge = 0,
     azsEngineInstr = 0, azsFlaps = 0, azsOutsideTemp = 0;
Flag azsLandingLight = 0, azsTaxiLight = 0, azsNavLights = 0;
Flag landingLightOn = 0, taxiLightOn = 0, navLightsOn = 0;
Flag azsStarter = 0, azsWindowHeat = 0;
int32_t inverterSwitch = kInverterOff;

Flag generatorServiceable = 1, batteryServiceable = 1, inverterServiceable = 1, pt125Serviceable = 1,
     pag1Serviceable = 1, adfServiceable = 1;

double mixtureLever = kMixtureFull;
double carbHeat = 0;
Flag stopCockOpen = 1;
int32_t elevatorTrimMotion = 1, rudderTrimMotion = 1, aileronTrimMotion = 1;
double elevatorTrimMotorOn = 0, rudderTrimMotorOn = 0, aileronTrimMotorOn = 0, flapMotorOn = 0;
Flag flapsExtending = 0, flapsRetracting = 0;
double cowlFlapMotorOn = 0, oilCoolerFlapMotorOn = 0;

double engineRpm = 0, cylinderHeadTemp = 0, oilTemp = 0, outsideAirTemp = 0;
double enginePowerFactor = 1.0;
Flag engineNotSeized = 1;
double cowlFlap = 0, oilCoolerFlap = 0;

double fuelGaugeSelect = kGaugeBoth;
int32_t fuelSelector = kFeedOff;
int32_t lowFuelLeft = 0, lowFuelRight = 0;
int32_t fuelFeedBias = 0;
double ballDeflection = 0;
double gikDrift = 0;
int32_t gikDriftSign = 1;
double gikCourseNeedle = 0, gikCardAngle = 0;
double radioAltitude = 0;
int32_t radioAltWarning = 0;

Flag clickSoundRequest = 0;

}  // namespace main_panel
