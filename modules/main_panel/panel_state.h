// panel_state.h - the state the main panel's gauges share, grouped by the family that writes it.
//
// The gauges never call each other: switch handlers write these values, the pre-updates of a few
// owning gauges derive values from them, and every instrument reads them when the host updates
// it. A value is only as fresh as its writer: while the writing gauge is not updated it keeps
// its last value. Flags are 32-bit integers holding 0 or 1, multiplied together as gates.
#pragma once

#include <cstdint>

namespace main_panel {

using Flag = int32_t;

// ---- Lighting ("Panel", "UFO_Lamp", the УФО breaker)
extern Flag uvLampSwitch;     // the ultraviolet lamp's switch
extern Flag uvLampsOn;        // dcBusPowered x azsUvLamps
extern Flag nightLightingOn;  // uvLampsOn x uvLampSwitch

// ---- Electrical model ("Generator"; the starter writes its own current)
extern Flag dcBusPowered;         // busVoltage above 20.45 V
extern Flag acPowered;            // the inverter's output ("PO500_KEY")
extern double busVoltage;         // V
extern double batteryVoltage;     // V, open circuit
extern double generatorVoltage;   // V: 0, or 20.4 to 28.5
extern double batteryCurrent;     // A, positive while discharging
extern double generatorCurrent;   // A
extern double loadCurrent;        // A, every bus load
extern Flag generatorOnline;      // the generator carries the bus
extern double starterCurrent;     // A, the inertia starter's motor
extern double batteryCharge;      // Ah left, 0 to kFullCharge

// ---- Breakers and switches
extern Flag pitotHeatOn;          // copy of token 13
extern Flag azsUvLamps, azsVhfRadio, azsAdf, azsMarkerReceiver, azsRadioAltimeter;  // "AZS_Panel"
extern Flag azsGenerator, azsBattery, azsGyroCompass, azsAttitude, azsFuelGauge, azsEngineInstr,
    azsFlaps, azsOutsideTemp;     // "AZS_Pult"
extern Flag azsLandingLight, azsTaxiLight, azsNavLights;  // "AZS_lights"
extern Flag landingLightOn, taxiLightOn, navLightsOn;     // copies of tokens 14, 369, 619
extern Flag azsStarter;           // "AZS_zapusk"
extern Flag azsWindowHeat;        // "AZS_glass"
extern int32_t inverterSwitch;    // kInverterOff or kInverterOn
inline constexpr int32_t kInverterOff = 0, kInverterOn = 2;  // its lever's positions, down and up

// ---- Failure switches ("ErrorPanel"): 1 serviceable, 0 failed
extern Flag generatorServiceable, batteryServiceable, inverterServiceable, pt125Serviceable,
    pag1Serviceable, adfServiceable;

// ---- Engine controls and motors ("Throttle"; the cowl keys write their own motors)
extern double mixtureLever;       // 0 to kMixtureFull
inline constexpr double kMixtureFull = 16384;  // the host's full rich
extern double carbHeat;           // 0 to 1
extern Flag stopCockOpen;
extern int32_t elevatorTrimMotion;  // 0 rising, 1 still, 2 falling
extern int32_t rudderTrimMotion;    // 2 rising, 1 still, 0 falling
extern int32_t aileronTrimMotion;   // 2 rising, 1 still, 0 falling
extern double elevatorTrimMotorOn, rudderTrimMotorOn, aileronTrimMotorOn, flapMotorOn;  // 0.0 or 1.0
extern Flag flapsExtending, flapsRetracting;
extern double cowlFlapMotorOn, oilCoolerFlapMotorOn;  // 0.0 or 1.0

// ---- Engine and instrument values
extern double engineRpm;          // rev/min ("RPM")
extern double cylinderHeadTemp;   // °C
extern double oilTemp;            // °C
extern double outsideAirTemp;     // °C
extern double enginePowerFactor;  // 1, or 0 while an overheated engine coughs
extern Flag engineNotSeized;
extern double cowlFlap;           // 0 to 1
extern double oilCoolerFlap;      // 0 to 1

// ---- Values passing between the instruments
extern double fuelGaugeSelect;     // what "FuelInd" shows: kGaugeLeft, kGaugeBoth or kGaugeRight
extern int32_t fuelSelector;       // kFeedOff, kFeedLeft, kFeedBoth or kFeedRight
inline constexpr int32_t kGaugeLeft = 0, kGaugeBoth = 1, kGaugeRight = 2;  // fuelGaugeSelect's choices
enum FuelFeed : int32_t { kFeedOff = 0, kFeedLeft = 1, kFeedBoth = 2, kFeedRight = 3 };
extern int32_t lowFuelLeft, lowFuelRight;
extern int32_t fuelFeedBias;       // -20..20 ticks of the 100-tick feed cycle
extern double ballDeflection;      // -50..50
extern double gikDrift;            // 0..360
extern int32_t gikDriftSign;       // +1 or -1
extern double gikCourseNeedle;
extern double gikCardAngle;
extern double radioAltitude;       // -3..600
extern int32_t radioAltWarning;

// ---- Sound
extern Flag clickSoundRequest;    // set by switch clicks, played and cleared by "AZS_Panel"

inline constexpr double kFullCharge = 29.9;  // Ah

}  // namespace main_panel
