// main_panel_art.h - each family's artwork, drawn at the sizes and about the points the gauges
// declare (pictures.h). Every scale is graded from the very calibration table or angle rule its
// needle uses, so a needle at a value points at that value's mark.
#pragma once

#include "artwork/resource_pack_writer.h"

namespace artwork {

void describe_lighting_artwork(ResourcePack &pack);
void describe_breaker_artwork(ResourcePack &pack);
void describe_warning_lamp_artwork(ResourcePack &pack);
void describe_failure_panel_artwork(ResourcePack &pack);
void describe_power_artwork(ResourcePack &pack);
void describe_engine_start_artwork(ResourcePack &pack);
void describe_throttle_artwork(ResourcePack &pack);
void describe_engine_temperature_artwork(ResourcePack &pack);
void describe_engine_instrument_artwork(ResourcePack &pack);
void describe_fuel_artwork(ResourcePack &pack);
void describe_attitude_artwork(ResourcePack &pack);
void describe_compass_artwork(ResourcePack &pack);
void describe_air_data_artwork(ResourcePack &pack);
void describe_radio_altimeter_artwork(ResourcePack &pack);
void describe_flaps_and_trims_artwork(ResourcePack &pack);

// The faces the generator's --check looks at as the default panel shows them.
void describe_face_checks(ResourcePack &pack);

}  // namespace artwork
