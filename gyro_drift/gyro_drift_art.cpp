// Artwork of the gyro drift-set knob: a knob in the middle of a dark square, its label set in an
// arc above it, and the click it plays.
#include "gyro_drift_tables.h"
#include "recordings.h"
#include "resource_pack_writer.h"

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

void disc(cairo_t *cr, double x, double y, double r, double grey) {
    cairo_set_source_rgb(cr, grey, grey, grey * 1.04);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    Canvas c(kBackgroundSize.x, kBackgroundSize.y);
    cairo_t *cr = c.cr();
    // Dark, but never pure black: black is transparent to the host.
    cairo_set_source_rgb(cr, 0.13, 0.14, 0.14);
    cairo_paint(cr);

    const double x = kKnobAt.x + kKnobSide / 2.0, y = kKnobAt.y + kKnobSide / 2.0;
    cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    // Unhinted glyph metrics: hinting rounds each rotated glyph's advance and spaces them unevenly.
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_source_rgb(cr, 0.92, 0.91, 0.85);
    arc_label(cr, "Быстрое соглас. компаса", x, y, 37);

    // The knob: a chrome ring, a knurled black cap and a lighter centre to push.
    disc(cr, x, y, 24, 0.42);
    disc(cr, x, y, 21, 0.70);
    disc(cr, x, y, 18, 0.09);
    cairo_set_source_rgb(cr, 0.22, 0.22, 0.23);
    cairo_set_line_width(cr, 1.5);
    for (int k = 0; k < 20; ++k) {
        double a = k * M_PI / 10;
        cairo_move_to(cr, x + 14 * std::cos(a), y + 14 * std::sin(a));
        cairo_line_to(cr, x + 17.5 * std::cos(a), y + 17.5 * std::sin(a));
    }
    cairo_stroke(cr);
    cairo_pattern_t *p = cairo_pattern_create_radial(x - 4, y - 4, 1, x, y, 12);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.40, 0.40, 0.42);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.14, 0.14, 0.15);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, 12, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    pack.add_bitmap(kBackgroundBitmap, c, Depth::Rgb24);

    // The same recording as the autopilot panel's push button.
    pack.add_named("WAV", "CLICK", recordings::push_button_wave());
}

}  // namespace artwork
