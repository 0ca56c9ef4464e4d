#include "sim/shared_controls.h"

#include <iterator>

namespace host {

const char *control_name(SharedControl c) {
    static const char *const kNames[] = {"throttle",      "mixture",      "magnetos",    "starter",     "carb heat",
                                         "flaps",         "elevator trim", "aileron trim", "rudder trim", "left brake",
                                         "right brake",   "landing light", "taxi light",  "nav lights",  "pitot heat",
                                         "heading bug",   "altimeter setting", "battery",    "left tank",   "right tank"};
    static_assert(std::size(kNames) == kSharedControls);
    return kNames[size_t(c)];
}

}  // namespace host
