#include "core/key_names.h"

#include "host_numbers.h"

#include <map>

namespace host {

namespace key = gauge::key;

std::string key_event_name(uint32_t event) {
    // The events the gauge modules send and the aircraft models answer (host/README.md, "Key
    // events it answers").
    static const std::map<uint32_t, const char *> names = {
        {key::kAutopilotEngage, "autopilot engage/disengage"},
        {key::kMagnetoDown, "magneto down"},
        {key::kMagnetoUp, "magneto up"},
        {key::kElevatorTrimTo, "elevator trim to"},
        {key::kLandingLightsToggle, "landing lights toggle"},
        {key::kFlapsUpStep, "flaps up a step"},
        {key::kMixtureTo, "mixture to"},
        {key::kAutopilotOff, "autopilot off"},
        {key::kAutoTrimToggle, "auto-trim toggle"},
        {key::kStabilisationToggle, "stabilisation toggle"},
        {key::kPitotHeatToggle, "pitot heat toggle"},
        {key::kHeadingHoldUp, "heading hold +1°"},
        {key::kHeadingHoldDown, "heading hold -1°"},
        {key::kPressureSettingUp, "pressure setting up"},
        {key::kPressureSettingDown, "pressure setting down"},
        {key::kClimbFaster, "climb faster"},
        {key::kDescendFaster, "descend faster"},
        {key::kFuelOff, "fuel off"},
        {key::kFuelLeftTanks, "fuel from the left tanks"},
        {key::kFuelRightTanks, "fuel from the right tanks"},
        {key::kCarburettorHeatOn, "carburettor heat on"},
        {key::kCarburettorHeatOff, "carburettor heat off"},
        {key::kHoldLevelFlight, "hold level flight"},
        {key::kHeadingHoldTo, "heading hold to"},
        {key::kCompassAgreement, "gyro compass agreement"},
        {key::kPanelLightsOn, "panel lights on"},
        {key::kPanelLightsOff, "panel lights off"},
        {key::kHeadingModeOff, "heading mode off"},
        {key::kLevelAndTakeHeading, "level and take the heading"},
        {key::kPitchModeOff, "pitch mode off"},
        {key::kHeadingMode, "heading mode"},
        {key::kPitchModeOn, "pitch mode on"},
        {key::kAltitudeReference, "altitude reference"},
        {key::kTaxiLightsToggle, "taxi lights toggle"},
        {key::kHostPowerSwitchBToggle, "host switch 364 toggle"},
        {key::kHostPowerSwitchAToggle, "host switch 363 toggle"},
        {key::kAileronTrimLeft, "aileron trim left"},
        {key::kAileronTrimRight, "aileron trim right"},
        {key::kRudderTrimLeft, "rudder trim left"},
        {key::kRudderTrimRight, "rudder trim right"},
        {key::kCrankEngine, "crank the engine"},
        {key::kEngineCutOffToggle, "engine cut-off toggle"},
        {key::kNavigationLightsToggle, "navigation lights toggle"},
    };
    auto it = names.find(event);
    if (it != names.end()) return it->second;
    if (event >= key::kTurbopropStarter1 && event < key::kTurbopropStarter1 + 6 * 4 &&
        (event - key::kTurbopropStarter1) % 6 == 0)
        return "turboprop starter " + std::to_string((event - key::kTurbopropStarter1) / 6 + 1);
    if (event >= key::kTurbopropGenerator1 && event <= key::kTurbopropGenerator1 + 3)
        return "turboprop generator " + std::to_string(event - key::kTurbopropGenerator1 + 1) + " toggle";
    return {};
}

}  // namespace host
