#include "key_names.h"

#include <map>

namespace host {

std::string key_event_name(uint32_t event) {
    // The events the gauge modules send and the aircraft models answer (host/README.md, "Key
    // events it answers").
    static const std::map<uint32_t, const char *> names = {
        {65580, "autopilot engage/disengage"},
        {65634, "magneto down"},
        {65635, "magneto up"},
        {65706, "elevator trim to"},
        {65751, "landing lights toggle"},
        {65759, "flaps up a step"},
        {65773, "mixture to"},
        {65791, "autopilot off"},
        {65793, "auto-trim toggle"},
        {65798, "stabilisation toggle"},
        {65858, "pitot heat toggle"},
        {65879, "heading hold +1°"},
        {65880, "heading hold -1°"},
        {65883, "pressure setting up"},
        {65884, "pressure setting down"},
        {65894, "climb faster"},
        {65895, "descend faster"},
        {65955, "fuel off"},
        {65957, "fuel from the left tanks"},
        {65958, "fuel from the right tanks"},
        {66029, "carburettor heat on"},
        {66030, "carburettor heat off"},
        {66036, "hold level flight"},
        {66042, "heading hold to"},
        {66046, "compass error"},
        {66056, "panel lights on"},
        {66057, "panel lights off"},
        {66070, "heading mode"},
        {66103, "level and take the heading"},
        {66104, "pitch mode off"},
        {66107, "compass error"},
        {66115, "pitch mode on"},
        {66124, "altitude reference"},
        {66240, "taxi lights toggle"},
        {66241, "host switch 363 toggle"},
        {66242, "host switch 364 toggle"},
        {66276, "aileron trim left"},
        {66277, "aileron trim right"},
        {66278, "rudder trim left"},
        {66279, "rudder trim right"},
        {66300, "crank the engine"},
        {66313, "engine cut-off toggle"},
        {66379, "navigation lights toggle"},
    };
    auto it = names.find(event);
    if (it != names.end()) return it->second;
    if (event >= 65932 && event < 65932 + 6 * 4 && (event - 65932) % 6 == 0)
        return "turboprop starter " + std::to_string((event - 65932) / 6 + 1);
    if (event >= 66363 && event <= 66366) return "turboprop generator " + std::to_string(event - 66363 + 1) + " toggle";
    return {};
}

}  // namespace host
