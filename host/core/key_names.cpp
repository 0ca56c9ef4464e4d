#include "core/key_names.h"

#include "framework/host_numbers.h"

#include <cmath>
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
        {key::kElevatorTrimTo, "elevator trim"},
        {key::kLandingLightsToggle, "landing lights toggle"},
        {key::kFlapsUpStep, "flaps up a step"},
        {key::kMixtureTo, "mixture"},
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
        {key::kFuelOff, "fuel selector off: no tank feeds"},
        {key::kFuelLeftTanks, "fuel fed from the left tanks"},
        {key::kFuelRightTanks, "fuel fed from the right tanks"},
        {key::kCarburettorHeatOn, "carburettor heat on"},
        {key::kCarburettorHeatOff, "carburettor heat off"},
        {key::kHoldLevelFlight, "autopilot: hold level flight"},
        {key::kHeadingHoldTo, "autopilot heading"},
        {key::kCompassAgreement, "gyro compass agreement"},
        {key::kPanelLightsOn, "panel lights on"},
        {key::kPanelLightsOff, "panel lights off"},
        {key::kHeadingModeOff, "heading mode off"},
        {key::kLevelAndTakeHeading, "level and take the heading"},
        {key::kPitchModeOff, "pitch mode off"},
        {key::kHeadingMode, "heading mode"},
        {key::kPitchModeOn, "pitch mode on"},
        {key::kAltitudeReference, "autopilot altitude reference (not used by the built-in aircraft)"},
        {key::kTaxiLightsToggle, "taxi lights toggle"},
        {key::kHostPowerSwitchBToggle, "host power switch 364 toggled to follow the panel's bus"},
        {key::kHostPowerSwitchAToggle, "host power switch 363 toggled to follow the panel's bus"},
        {key::kAileronTrimLeft, "aileron trim left"},
        {key::kAileronTrimRight, "aileron trim right"},
        {key::kRudderTrimLeft, "rudder trim left"},
        {key::kRudderTrimRight, "rudder trim right"},
        {key::kCrankEngine, "the starter cranks the engine"},
        {key::kEngineCutOffToggle, "engine cut-off toggled: the panel lets the engine run, or stops it"},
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

TokenWords token_words(uint32_t token) {
    // The host values scripts print and check most (host/README.md, "Tokens it writes").
    static const std::map<uint32_t, TokenWords> names = {
        {39, {"the radio beacon's relative bearing", "°"}}, {61, {"indicated airspeed", "knots"}},
        {65, {"vertical speed", "m/s x 256"}},                {74, {"indicated altitude", "m"}},
        {77, {"pitch", "° nose up"}},                         {79, {"bank", "° right wing down"}},
        {81, {"magnetic heading", "°"}},                      {103, {"autopilot engaged", "flag"}},
        {128, {"throttle lever", "of 16384"}},                {129, {"propeller lever", "of 16384"}},
        {390, {"engine", "rev/min"}},                         {391, {"manifold pressure", "psf"}},
        {399, {"magneto 1 on", "flag"}},                      {400, {"magneto 2 on", "flag"}},
        {564, {"engine cut off", "flag"}},                    {614, {"height above the field", "m"}},
    };
    auto it = names.find(token);
    return it != names.end() ? it->second : TokenWords{};
}

std::string token_meaning(uint32_t token) {
    const TokenWords w = token_words(token);
    if (!w.what) return {};
    const std::string unit = w.unit;
    return std::string(w.what) + (unit == "flag" ? ", 0 or 1" : ", " + unit);
}

std::string sound_meaning(const std::string &module, const std::string &resource) {
    static const std::map<std::pair<std::string, std::string>, const char *> names = {
        {{"Orv_Zefa_V1_0", "10677"}, "the switch click"},
        {{"Orv_Zefa_V1_0", "10661"}, "the starter's whine"},
        {{"Orv_Zefa_V1_0", "10672"}, "the marker tone"},
        {{"Wen.Kiru.Autopilot", "TUM"}, "the autopilot's engaging thump"},
        {{"Wen.Kiru.Autopilot", "BUTTON"}, "the autopilot's button click"},
        {{"Wen.Gyro_drift_set", "CLICK"}, "the drift set's button click"},
    };
    if (resource == "primary") return "the module's mixing buffer";
    auto it = names.find({module, resource});
    return it != names.end() ? it->second : std::string();
}

std::string key_event_meaning(uint32_t event, uint32_t argument) {
    std::string name = key_event_name(event);
    if (name.empty()) return name;
    const int32_t value = int32_t(argument);
    auto percent = [](double v) { return std::to_string(long(std::lround(v / 16384 * 100))) + "%"; };
    switch (event) {
    case key::kMixtureTo: return name + " at " + percent(value) + " of rich";
    case key::kElevatorTrimTo: return name + " to " + percent(value);
    case key::kHeadingHoldTo: return name + " " + std::to_string(value) + "°";
    default: return name;
    }
}

}  // namespace host
