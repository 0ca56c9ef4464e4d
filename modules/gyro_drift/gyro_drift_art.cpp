// Artwork of the gyro drift-set knob: a knob in the middle of a dark square, its label set in an
// arc above it, and the click it plays.
#include "artwork.h"
#include "gyro_drift_tables.h"
#include "recordings.h"

#include <cmath>
#include <string>
#include <vector>

namespace artwork {

using namespace gyro_drift;

namespace {

// The characters of a UTF-8 text, each as its own string.
std::vector<std::string> characters(const std::string &text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (uint8_t(text[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Sets `text` upright along the upper arc of a circle, centred on the top of it.
void arc_label(cairo_t *cr, const std::string &text, double cx, double cy, double radius) {
    std::vector<std::string> chars = characters(text);
    std::vector<double> advances;
    double total = 0;
    for (const std::string &ch : chars) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        advances.push_back(e.x_advance);
        total += e.x_advance;
    }
    double angle = -M_PI / 2 - total / radius / 2;  // radians, clockwise from 3 o'clock
    for (size_t i = 0; i < chars.size(); ++i) {
        double middle = angle + advances[i] / radius / 2;
        cairo_save(cr);
        cairo_translate(cr, cx + radius * std::cos(middle), cy + radius * std::sin(middle));
        cairo_rotate(cr, middle + M_PI / 2);
        cairo_move_to(cr, -advances[i] / 2, 0);
        cairo_show_text(cr, chars[i].c_str());
        cairo_restore(cr);
        angle += advances[i] / radius;
    }
}

void draw_background(Canvas &c) {
    cairo_t *cr = c.cr();
    cairo_set_source_rgb(cr, 0.13, 0.14, 0.14);
    cairo_paint(cr);

    const Point knob{kKnobAt.x + kKnobSide / 2.0, kKnobAt.y + kKnobSide / 2.0};
    select_font(c, Font::Condensed, 9);
    // Unhinted glyph metrics: hinting rounds each rotated glyph's advance and spaces them unevenly.
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    c.use(kWhiteInk);
    arc_label(cr, "Быстрое соглас. компаса", knob.x, knob.y, 37);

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
