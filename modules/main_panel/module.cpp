// Orv_Zefa_V1_0: the main instrument panel. Its gauges, in the order the module lists them;
// "Panel" comes first, since the shared standard routines act on its elements.
#include "gauges.h"

using namespace main_panel;

DEFINE_GAUGE_MODULE(
    &panel_gauge,
    &throttle_gauge,
    &azs_panel_gauge,
    &azs_pult_gauge,
    &azs_lights_gauge,
    &ufo_lamp_gauge,
    &inverter_key_gauge,
    &azs_start_gauge,
    &azs_glass_gauge,
    &test_key_gauge,
    &generator_ammeter_gauge,
    &starter_gauge,
    &starter_ammeter_gauge,
    &ampere_volt_gauge,
    &generator_gauge,
    &magneto_gauge,
    &marker_lamp_gauge,
    &inverter_lamp_gauge,
    &error_panel_gauge,
    &left_panel_night_gauge,
    &radio_panel_toggle_gauge,
    &left_panel_toggle_gauge,
    &error_panel_toggle_gauge)
