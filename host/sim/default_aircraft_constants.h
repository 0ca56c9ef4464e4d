// default_aircraft_constants.h - the built-in aircraft's constants, each with its unit, shared by
// the model's files (engine, airframe, autopilot). The host's README lists them with the real
// type's figures they are tuned to.
#pragma once

#include <algorithm>
#include <cmath>

namespace host::default_model {

constexpr double kFrame = 1.0 / 18;        // s, one host frame
constexpr int kSubsteps = 3;
constexpr double kG = 9.80665;             // m/s²
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

// Airframe: a large single-engine biplane with fixed gear
constexpr double kMass = 5250;             // kg, at take-off
constexpr double kWingArea = 71.5;         // m², both wings
constexpr double kCL0 = 0.3;               // lift coefficient at zero angle of attack
constexpr double kCLPerDegree = 0.095;     // lift coefficient per degree of angle of attack
constexpr double kCLFlaps = 1.1;           // added by full flaps (both wings, with the slats)
constexpr double kStallAlpha = 16.5;        // degrees; beyond it the lift falls away
constexpr double kStallLiftLoss = 0.45;    // lift coefficient lost while the wing is stalled...
constexpr double kStallReattach = 4;       // ...until the angle of attack is this far below the stall
constexpr double kCD0 = 0.047;             // zero-lift drag coefficient (struts, wires, gear)
constexpr double kInducedDrag = 0.06;      // drag coefficient per CL²
constexpr double kCDFlaps = 0.14;          // added by full flaps
constexpr double kCDStalled = 0.05;        // added while stalled
constexpr double kStallNoseDrop = 8;       // degrees: stalled, the tail can no longer hold the attitude
constexpr double kTrimAlpha = 4;           // degrees with the elevator and its trim centred
constexpr double kElevatorAlpha = 15;      // degrees of angle of attack for full elevator
constexpr double kTrimAlphaFull = 6;       // degrees for full elevator trim
constexpr double kRollRate = 25;           // deg/s at full aileron
constexpr double kAileronTrimRoll = 4;     // deg/s at full aileron trim
constexpr double kRudderYaw = 2.5;         // deg/s in the air at full rudder
constexpr double kGroundSteer = 12;        // deg/s at full rudder on the ground
constexpr double kGroundPitch = 10;        // degrees, tail down on its wheel
constexpr double kTailUpPitch = 1;         // degrees, on the main wheels with the tail up
constexpr double kTailLiftSpeed = 10;      // m/s: above it the elevator begins to lift the tail...
constexpr double kTailLiftFull = 25;       // m/s: ...and holds it where the stick asks from here
constexpr double kPitchLag = 0.8;          // s: the attitude follows the elevator
constexpr double kRollingFriction = 0.12;  // of the weight on the wheels
constexpr double kBrakeFriction = 0.06;    // of the weight on the wheels, full brakes, wheels turning
constexpr double kBrakeGrip = 0.35;        // of the weight on the wheels, full brakes, wheels standing: a dry field

// Engine: nine cylinders, supercharged, 1000 hp at take-off (1050 mm Hg, 2200 rev/min)
constexpr double kTakeOffPower = 1000;     // hp
constexpr double kWattsPerHp = 745.7;
constexpr double kPropEfficiency = 0.88;   // of the shaft power, less the slipstream's share
constexpr double kPropDiscArea = 7.0;      // m², the disc's effective area (static thrust)
constexpr double kIdleRpm = 550;           // rev/min, throttle closed, at rest
constexpr double kFinePitchRpm2 = kIdleRpm * kIdleRpm / 0.04;  // rev/min² per unit of charge
constexpr double kWindmillRpm = 3;         // rev/min added per m/s of airspeed on the fine-pitch stop
constexpr double kGovernorLow = 1200;      // rev/min, propeller lever back
constexpr double kGovernorHigh = 2200;     // rev/min, propeller lever forward
constexpr double kCrankRpm = 180;          // rev/min while the starter's clutch turns the engine
constexpr double kRpmLag = 1.2;            // s
constexpr double kManifoldIdle = 300;      // mm Hg, throttle closed
constexpr double kManifoldFull = 1050;     // mm Hg, full throttle up to the rated altitude
constexpr double kRatedAltitude = 1500;    // m: the supercharger holds full boost up to here
constexpr double kIdleCharge = 0.04;       // of full power's charge with the throttle closed
constexpr double kRichMixture = 1.0;       // the lever fully forward
constexpr double kBestPowerMixture = 0.9;  // of the lever: the most power
constexpr double kMixtureCurve = 1.5;      // power lost per (mixture off best power)²
constexpr double kRoughMixture = 0.45;     // below it the engine runs rough...
constexpr double kLeanCutOff = 0.15;       // ...and below this it does not fire at all
constexpr double kStarvation = 1.0;        // s: a lean cut-off this long stops the engine
constexpr double kRoughness = 0.8;         // of the power lost in the worst misfires, leanest
constexpr double kOneMagneto = 0.93;       // of the power on one magneto
constexpr double kCarbHeatLoss = 0.07;     // of the power with carburettor heat on
constexpr double kHeatPerHp = 450;         // token 402 units per horsepower
constexpr double kFuelDensity = 0.72;      // kg/l
constexpr double kFuelBurnIdle = 6;        // l/h beside the burn per horsepower
constexpr double kCruiseConsumption = 0.235;  // kg per hp per hour, lean in cruise...
constexpr double kEnrichment = 0.11;       // ...plus this times (power / take-off power)⁴
constexpr double kTankCapacity = 600;      // l per side; 1200 l in all
constexpr double kFloatChamber = 8;        // s of running on the fuel in the carburettor
constexpr double kFuelPressure = 0.2;      // kgf/cm² while the pump runs, plus 0.03 at 2200 rev/min
constexpr double kOilPressure = 4.0;       // kgf/cm² at rest, plus 0.8 at 2200 rev/min
constexpr double kCrankHold = 0.3;         // s of cranking after each crank event

// Field, navigation aids
constexpr double kFieldElevation = 150;    // m
constexpr double kFieldLatitude = 55.75;   // degrees north
constexpr double kMetresPerDegree = 111320;
constexpr double kMagneticVariation = 7;   // degrees east
constexpr double kBeaconX = 0, kBeaconY = 6000;     // m: the radio beacon, 6 km north of the field
constexpr double kMarkerX = 0, kMarkerY = -1000;    // m: the marker on the approach from the south
constexpr double kMarkerRadius = 300;      // m, at the ground; the cone widens by 0.5 m a metre up
constexpr double kSeaLevelTemperature = 15;  // °C
constexpr double kLapseRate = 0.0065;      // °C/m

// Actuators
constexpr double kFlapTravel = 12;         // s from up to fully down
constexpr double kFlapKeyStep = 2048;      // token 329 units raised by one press of the flap button
constexpr double kElevatorTrimRate = 600;  // token 318 units per s: 27 s end to end
constexpr double kTrimRate = 0.1;          // per s, aileron and rudder trims
constexpr double kTrimStep = 0.005;        // per key event

// Autopilot
constexpr double kApMaxBank = 20;          // degrees
constexpr double kApBankPerDegree = 1.5;   // degrees of bank per degree of heading error
constexpr double kApBankErrorForFullAileron = 10;  // degrees of bank short of the wanted bank for full aileron
constexpr double kApVerticalSpeedStep = 0.5;  // m/s per climb or descent event
constexpr double kApMaxVerticalSpeed = 5;  // m/s, up or down
constexpr double kApVerticalSpeedUnits = 100;  // token 120 per m/s (cm/s): one step is 50
constexpr double kApGain = 0.6;            // degrees of angle of attack per m/s of vertical-speed error
constexpr double kApIntegral = 0.12;       // degrees per metre of height lost against the held climb
constexpr double kApPitchDamping = 0.5;    // degrees per degree a second of pitch rate
constexpr double kApAuthority = 8;         // degrees of angle of attack the hold may take either way

// Host units
constexpr double kKnot = 0.514444;         // m/s
constexpr double kPsfPerMmHg = 1 / 0.359144;
constexpr double kPsfPerKgfCm2 = 1 / 0.0004882;
constexpr double kLeverFull = 16384;

inline double clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }
inline double wrap360(double d) {
    const double w = std::fmod(d, 360.0);
    return w < 0 ? w + 360 : w;
}
inline double wrap180(double d) { return wrap360(d + 180) - 180; }
inline double toward(double v, double target, double step) {
    return v < target ? std::min(v + step, target) : std::max(v - step, target);
}
// Air density and pressure relative to sea level, in the standard atmosphere.
inline double density_ratio(double altitude) { return std::pow(std::max(0.0, 1 - 2.2558e-5 * altitude), 4.256); }
inline double pressure_ratio(double altitude) { return std::pow(std::max(0.0, 1 - 2.2558e-5 * altitude), 5.256); }

}  // namespace host::default_model
