// host_numbers.h - the host's token variables, key events and failure keys the modules read, send
// and list, by name.
//
// One list for the modules, the host's aircraft models, the FlightGear link and the trace's
// names of events. The units are the host's own (host/README.md, "Tokens" and "Key events").
#pragma once

#include <cstdint>

namespace gauge {

inline constexpr int kTicksPerSecond = 18;  // the host's frames, and its tick counter's counts

namespace token {
inline constexpr uint32_t kTickCount = 1;               // frames since the start, kTicksPerSecond a second
inline constexpr uint32_t kClockMinute = 4;             // time of day
inline constexpr uint32_t kClockSecond = 5;
inline constexpr uint32_t kPitotHeat = 13;              // 0 or 1
inline constexpr uint32_t kLandingLights = 14;          // 0 or 1
inline constexpr uint32_t kBeaconBearing = 39;          // relative bearing of the radio beacon, degrees
inline constexpr uint32_t kIndicatedAirspeed = 61;      // knots
inline constexpr uint32_t kVerticalSpeed = 65;          // m/s x 256
inline constexpr uint32_t kSlipBall = 69;               // -127..127
inline constexpr uint32_t kTurnRate = 70;               // 250 per degree a second, ±1000
inline constexpr uint32_t kLatitude = 71;               // metres north of the equator
inline constexpr uint32_t kIndicatedAltitude = 74;      // metres
inline constexpr uint32_t kPressureSetting = 76;        // inHg
inline constexpr uint32_t kPitch = 77;                  // degrees
inline constexpr uint32_t kBank = 79;                   // degrees 0..360
inline constexpr uint32_t kHorizonSideways = 80;        // the horizon's sideways shift: the models hold it at 0
inline constexpr uint32_t kMagneticHeading = 81;        // degrees
inline constexpr uint32_t kGyroHeading = 86;            // degrees
inline constexpr uint32_t kAutopilotEngaged = 103;      // 0 or 1
inline constexpr uint32_t kAutopilotPitchMode = 108;    // 0 or 1
inline constexpr uint32_t kAutoTrim = 114;              // 0 or 1
inline constexpr uint32_t kHeldVerticalSpeed = 120;     // the autopilot's vertical speed
inline constexpr uint32_t kThrottleLever = 128;         // 0..16384, the models' input
inline constexpr uint32_t kPropellerLever = 129;        // 0..16384, the models' input
inline constexpr uint32_t kRightTanks = 303;            // gallons
inline constexpr uint32_t kLeftTanks = 304;             // gallons
inline constexpr uint32_t kElevatorTrimLoad = 309;      // the elevator load the trim would take
inline constexpr uint32_t kElevatorTrim = 318;          // in the units of key::kElevatorTrimTo (±16384)
inline constexpr uint32_t kLeftBrake = 320;             // kgf/cm² x 2100
inline constexpr uint32_t kRightBrake = 321;
inline constexpr uint32_t kFlaps = 329;                 // 0..16384
inline constexpr uint32_t kAltitudesInMetres = 335;     // 1: altitudes in metres
inline constexpr uint32_t kOutsideAir = 341;            // °C
inline constexpr uint32_t kLoadFactor = 351;            // g x 620
inline constexpr uint32_t kMarkerSignal = 354;          // 0 or 1
inline constexpr uint32_t kHostPowerSwitchA = 363;      // 0 or 1
inline constexpr uint32_t kHostPowerSwitchB = 364;
inline constexpr uint32_t kTaxiLights = 369;            // 0 or 1
inline constexpr uint32_t kEngineRpm = 390;             // rev/min
inline constexpr uint32_t kManifoldPressure = 391;      // psf
inline constexpr uint32_t kLeftMagneto = 399;           // 1 while the switch is at 2 or 1+2
inline constexpr uint32_t kRightMagneto = 400;          // 1 while the switch is at 1 or 1+2
inline constexpr uint32_t kEngineHeat = 402;            // 450 per hp
inline constexpr uint32_t kOilTemperature = 416;        // declared by the oil thermometer; the models leave it
inline constexpr uint32_t kOilPressure = 418;           // psf
inline constexpr uint32_t kFuelPressure = 425;          // psf
inline constexpr uint32_t kSecondsOfDay = 557;          // time of day, seconds since midnight
inline constexpr uint32_t kTurbopropStarter1 = 563;     // engine n: + 10 (n - 1); while its event repeats
inline constexpr uint32_t kEngineCutOff = 564;          // 0 or 1
inline constexpr uint32_t kTurbopropGenerator1 = 565;   // engine n: + 10 (n - 1)
inline constexpr uint32_t kHeightAboveField = 614;      // metres
inline constexpr uint32_t kStarterAmmeterSource = 754;  // declared by the starter's ammeter; the models leave it
inline constexpr uint32_t kNavigationLights = 619;      // 0 or 1
inline constexpr uint32_t kElevatorTrimFraction = 783;  // -1..1
inline constexpr uint32_t kAileronTrim = 785;           // -1..1
inline constexpr uint32_t kRudderTrim = 787;            // -1..1
}  // namespace token

namespace key {
inline constexpr uint32_t kAutopilotEngage = 65580;     // engage or disengage (it levels off)
inline constexpr uint32_t kMagnetoDown = 65634;
inline constexpr uint32_t kMagnetoUp = 65635;
inline constexpr uint32_t kElevatorTrimTo = 65706;      // ARG: token::kElevatorTrim units
inline constexpr uint32_t kLandingLightsToggle = 65751;
inline constexpr uint32_t kFlapsUpStep = 65759;
inline constexpr uint32_t kMixtureTo = 65773;           // ARG / 16384
inline constexpr uint32_t kAutopilotOff = 65791;
inline constexpr uint32_t kAutoTrimToggle = 65793;
inline constexpr uint32_t kStabilisationToggle = 65798;
inline constexpr uint32_t kPitotHeatToggle = 65858;
inline constexpr uint32_t kHeadingHoldUp = 65879;       // +1°
inline constexpr uint32_t kHeadingHoldDown = 65880;     // -1°
inline constexpr uint32_t kPressureSettingUp = 65883;
inline constexpr uint32_t kPressureSettingDown = 65884;
inline constexpr uint32_t kClimbFaster = 65894;
inline constexpr uint32_t kDescendFaster = 65895;
inline constexpr uint32_t kTurbopropStarter1 = 65932;   // engine n: + 6 (n - 1)
inline constexpr uint32_t kFuelOff = 65955;
inline constexpr uint32_t kFuelLeftTanks = 65957;
inline constexpr uint32_t kFuelRightTanks = 65958;
inline constexpr uint32_t kCarburettorHeatOn = 66029;
inline constexpr uint32_t kCarburettorHeatOff = 66030;
inline constexpr uint32_t kHoldLevelFlight = 66036;
inline constexpr uint32_t kHeadingHoldTo = 66042;       // ARG degrees
inline constexpr uint32_t kCompassAgreement = 66046;  // the gyro compass agreed fast (drift-set knob)
inline constexpr uint32_t kPanelLightsOn = 66056;
inline constexpr uint32_t kPanelLightsOff = 66057;
inline constexpr uint32_t kHeadingModeOff = 66070;
inline constexpr uint32_t kLevelAndTakeHeading = 66103;
inline constexpr uint32_t kPitchModeOff = 66104;
inline constexpr uint32_t kHeadingMode = 66107;
inline constexpr uint32_t kPitchModeOn = 66115;
inline constexpr uint32_t kAltitudeReference = 66124;
inline constexpr uint32_t kTaxiLightsToggle = 66240;
inline constexpr uint32_t kHostPowerSwitchBToggle = 66241;
inline constexpr uint32_t kHostPowerSwitchAToggle = 66242;
inline constexpr uint32_t kAileronTrimLeft = 66276;
inline constexpr uint32_t kAileronTrimRight = 66277;
inline constexpr uint32_t kRudderTrimLeft = 66278;
inline constexpr uint32_t kRudderTrimRight = 66279;
inline constexpr uint32_t kCrankEngine = 66300;         // 0.3 s of cranking each
inline constexpr uint32_t kEngineCutOffToggle = 66313;
inline constexpr uint32_t kTurbopropGenerator1 = 66363; // engine n: + (n - 1)
inline constexpr uint32_t kNavigationLightsToggle = 66379;
}  // namespace key

// Failure keys: while the host has one active, the elements that list it in their failure
// records freeze, rest or hide (FAILURE_FREEZE ...). Which unit each key fails is the host's
// choice; these are the units the modules' lists name.
namespace failure {
inline constexpr uint32_t kElectrics = 1;               // the radio altimeter, the radio compass, the autopilot
inline constexpr uint32_t kStaticPort = 3;              // the vertical-speed indicator, the metric altimeter
inline constexpr uint32_t kRadioCompass = 5;
inline constexpr uint32_t kAirspeedIndicator = 6;
inline constexpr uint32_t kAltimeter = 7;
inline constexpr uint32_t kBearingPointer = 13;         // the gyro compass's radio bearing pointer
inline constexpr uint32_t kVerticalSpeedIndicator = 19;
}  // namespace failure

}  // namespace gauge
