// The main panel's artwork: every family's pictures, then the faces the check looks at, then the
// three recordings. The pack keeps its resources in the order they are added, so this order is
// the resource section's.
#include "artwork/artwork.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/panel_recordings.h"

namespace artwork {

namespace rec = main_panel::recordings;

void describe_module_artwork(ResourcePack &pack) {
    describe_lighting_artwork(pack);
    describe_breaker_artwork(pack);
    describe_warning_lamp_artwork(pack);
    describe_power_artwork(pack);
    describe_engine_start_artwork(pack);
    describe_failure_panel_artwork(pack);
    describe_throttle_artwork(pack);
    describe_engine_temperature_artwork(pack);
    describe_engine_instrument_artwork(pack);
    describe_fuel_artwork(pack);
    describe_attitude_artwork(pack);
    describe_compass_artwork(pack);
    describe_air_data_artwork(pack);
    describe_radio_altimeter_artwork(pack);
    describe_flaps_and_trims_artwork(pack);
    describe_face_checks(pack);

    pack.add("WAVE", rec::kClick.resource, rec::click_wave());
    pack.add("WAVE", rec::kStarterWhine.resource, rec::starter_whine_wave());
    pack.add("WAVE", rec::kMarkerTone.resource, rec::marker_tone_wave());
}

}  // namespace artwork
