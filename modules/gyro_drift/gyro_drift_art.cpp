// Artwork of the gyro drift-set knob: a knob in the middle of a dark square, its label set in an
// arc above it, and the click it plays.
#include "artwork/artwork.h"
#include "gyro_drift/gyro_drift_tables.h"
#include "sound_library/recordings.h"


namespace artwork {

using namespace gyro_drift;

namespace {

void draw_background(Canvas &c) {
    cairo_t *cr = c.cr();
    cairo_set_source_rgb(cr, 0.13, 0.14, 0.14);
    cairo_paint(cr);

    const Point knob{kKnobAt.x + kKnobSide / 2.0, kKnobAt.y + kKnobSide / 2.0};
    draw_arc_label(c, {.text = "Быстрое соглас. компаса", .centre = knob, .radius = 37, .size = 9});

    draw_push_button(c, PushButton{knob, 24});
    draw_knob(c, Knob{knob, 17, 20, false});
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    pack.add_picture(kBackgroundBitmap, kBackgroundSize.x, kBackgroundSize.y, draw_background, Depth::Rgb24);
    // The same recording as the autopilot panel's push button.
    pack.add_named("WAV", "CLICK", recordings::push_button_wave());
}

}  // namespace artwork
