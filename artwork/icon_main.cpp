// The program's icon for a desktop's menu: one of the panel's round instruments (a speed dial
// in its steel ring, white marks on the black face, the luminous needle past mid-scale), drawn
// by the same parts as the instruments, on a transparent ground.
//   panel_icon_artwork SIZE OUTPUT.png
#include "artwork/canvas.h"
#include "artwork/parts.h"
#include "artwork/scale.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace {

constexpr double kFrom = 135, kSweep = 270;  // the scale's first mark, and how far it turns, in degrees
constexpr double kNeedleAt = 0.62;           // of the scale

void draw_icon(artwork::Canvas &canvas) {
    cairo_t *cr = canvas.cr();
    const double size = canvas.width(), mid = size / 2;
    const artwork::Point centre{mid, mid};
    // The ring: steel, lit from the top left.
    cairo_pattern_t *steel = cairo_pattern_create_linear(0, 0, size, size);
    cairo_pattern_add_color_stop_rgb(steel, 0, 0.86, 0.87, 0.89);
    cairo_pattern_add_color_stop_rgb(steel, 1, 0.30, 0.31, 0.33);
    cairo_arc(cr, mid, mid, mid * 0.98, 0, 2 * std::numbers::pi);
    cairo_set_source(cr, steel);
    cairo_fill(cr);
    cairo_pattern_destroy(steel);
    artwork::draw_face(canvas, centre, mid * 0.86);

    const artwork::Dial dial{centre, [](double part) { return kFrom + kSweep * part; }};
    artwork::draw_marks(canvas, dial, {artwork::values(0, 1, 0.125), mid * 0.80, mid * 0.18, std::max(1.5, size / 40)});
    if (size >= 96)
        artwork::draw_marks(canvas, dial, {artwork::values(0, 1, 0.025, 0.125), mid * 0.80, mid * 0.09, std::max(1.0, size / 110)});
    // The red sector at the top of the scale.
    artwork::draw_band(canvas, dial, {0.875, 1.0, mid * 0.80, mid * 0.86, {artwork::kRed, false}});

    // The needle: a lance from the hub to the marks, in luminous paint, and a dark hub cap.
    const double a = dial.angle(kNeedleAt) * std::numbers::pi / 180;
    const double length = mid * 0.76, width = std::max(2.0, size / 22);
    const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
    cairo_move_to(cr, mid + nx * width / 2 - ux * length * 0.18, mid + ny * width / 2 - uy * length * 0.18);
    cairo_line_to(cr, mid + ux * length, mid + uy * length);
    cairo_line_to(cr, mid - nx * width / 2 - ux * length * 0.18, mid - ny * width / 2 - uy * length * 0.18);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, artwork::kLuminousGreen.r, artwork::kLuminousGreen.g, artwork::kLuminousGreen.b);
    cairo_fill(cr);
    cairo_arc(cr, mid, mid, width * 0.9, 0, 2 * std::numbers::pi);
    cairo_set_source_rgb(cr, artwork::kDarkGrey.r, artwork::kDarkGrey.g, artwork::kDarkGrey.b);
    cairo_fill(cr);
}

}  // namespace

int main(int argc, char **argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: %s SIZE OUTPUT.png (SIZE from 16 to 1024 pixels)\n", argv[0]);
        return 2;
    }
    artwork::Canvas canvas(size, size);
    draw_icon(canvas);
    cairo_surface_t *surface = cairo_get_target(canvas.cr());
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, argv[2]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
