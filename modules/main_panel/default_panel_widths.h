// default_panel_widths.h - the widths panels/default.cfg places the main panel's gauges at.
// The artwork check reads each face at this size (face_checks_art.cpp), and a test holds the
// panel file to it: a gauge placed smaller than its face was checked at may not read.
#pragma once

#include <string_view>

namespace main_panel {

struct ShownWidth {
    const char *gauge;
    double width;  // in the main window's pixels
};

inline constexpr ShownWidth kDefaultPanelWidths[] = {
    {"ManPress", 116},   {"RPM", 116},          {"emi", 120},          {"CylTemp", 116},
    {"AmbTemp", 100},    {"CarbTemp", 100},     {"FuelInd", 110},      {"FuelSelector", 72},
    {"Fuel_Warning", 88}, {"AirSpeed", 118},    {"Variometr", 114},    {"Altimeter", 114},
    {"Clock", 124},      {"RV_UM", 96},         {"RV_WarnKey", 90},    {"FlapsInd", 100},
    {"OilFlapsInd", 100}, {"CovlFlapsIndicator", 42}, {"TrimLamp", 24}, {"FlapsKey", 26},
    {"GenerAmp", 70},    {"Amps_Starter", 72},  {"AmperVolt", 100},    {"Magneto_switch", 96},
    {"AZS_Panel", 166},  {"AZS_Pult", 240},     {"AZS_lights", 16},    {"UFO_Lamp", 52},
    {"OMI", 44},         {"Throttle", 200},     {"ErrorPanel", 200},
};

// The width a gauge of the table is shown at (0 for a gauge it does not list).
constexpr double shown_width(std::string_view gauge) {
    for (const ShownWidth &w : kDefaultPanelWidths)
        if (gauge == w.gauge) return w.width;
    return 0;
}

}  // namespace main_panel
