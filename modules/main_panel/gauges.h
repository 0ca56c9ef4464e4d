// gauges.h - the main panel's gauge headers, and the header every one of them is made with.
#pragma once

#include "framework/standard_routines.h"

namespace main_panel {

// Lighting and panel windows
extern GAUGEHDR panel_gauge, ufo_lamp_gauge, left_panel_night_gauge;
extern GAUGEHDR radio_panel_toggle_gauge, left_panel_toggle_gauge, error_panel_toggle_gauge;
// Breakers
extern GAUGEHDR azs_panel_gauge, azs_pult_gauge, azs_lights_gauge, azs_start_gauge, azs_glass_gauge, test_key_gauge;
// Electrical power
extern GAUGEHDR generator_gauge, generator_ammeter_gauge, starter_ammeter_gauge, ampere_volt_gauge;
// Engine start and ignition
extern GAUGEHDR starter_gauge, magneto_gauge;
// Inverter, failures and warning lamps
extern GAUGEHDR inverter_key_gauge, inverter_lamp_gauge, error_panel_gauge, marker_lamp_gauge;
// Throttle quadrant
extern GAUGEHDR throttle_gauge;
// Engine temperatures, pressures and speed
extern GAUGEHDR cyl_temp_gauge, ambient_temp_gauge, carb_temp_gauge, man_press_gauge, rpm_gauge, emi_gauge;
// Fuel
extern GAUGEHDR fuel_key_gauge, fuel_gauge, fuel_warning_gauge, fuel_selector_gauge, fuel_test_gauge;
// Attitude and heading
extern GAUGEHDR attitude_gauge, gik_gauge, sogl_gik_gauge, gik_ext_gauge, gpk_gauge;
// Air data and clock
extern GAUGEHDR altimeter_gauge, airspeed_gauge, vario_gauge, clock_gauge;
// Radio altimeter
extern GAUGEHDR rv_um_gauge, rv_warn_key_gauge, rv_warn_lamp_gauge;
// Cowl flaps, trims and flaps
extern GAUGEHDR cowl_key_gauge, oil_cowl_key_gauge, elevator_trim_key_gauge, rudder_trim_key_gauge,
    aileron_trim_key_gauge, trim_lamp_gauge, flaps_key_gauge, cowl_indicator_gauge, flaps_indicator_gauge,
    oil_flaps_indicator_gauge;

// A version-700 header whose shared standard routines act on "Panel", the module's first gauge.
constexpr GAUGEHDR gauge_header(const char *name, ELEMENT_HEADER **elements, uint32_t size_mm, MOUSERECT *mouse,
                                GAUGE_CALLBACK callback) {
    return gauge::header_700<&panel_gauge>(name, elements, size_mm, mouse, callback);
}

}  // namespace main_panel
