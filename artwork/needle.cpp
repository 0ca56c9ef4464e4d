#include "artwork/needle.h"

#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

// The counterweight and the hub cap are dark body colour, not paint: the eye reads the bright
// pointer only, and at night (luminous copy) only the pointer glows.
constexpr Colour kTailColour{0.20, 0.20, 0.21};
constexpr Colour kHubRim{0.24, 0.24, 0.25};
constexpr double kLongestTail = 0.25;  // of the pointer's length

void fill_with(cairo_t *cr, Colour c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_fill(cr);
}

}  // namespace

void draw_needle(Canvas &canvas, const Needle &n) {
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    // Draw in needle coordinates: origin at the pivot, x towards the tip, y across.
    Point pivot = centre_of(n.pivot);
    bool up = n.pointing == Pointing::Up;
    cairo_translate(cr, pivot.x, pivot.y);
    if (up) cairo_rotate(cr, -M_PI / 2);
    // The room across the needle inside the picture bounds the hub cap.
    double across = up ? std::min(pivot.x, canvas.width() - pivot.x) : std::min(pivot.y, canvas.height() - pivot.y);
    double hub = std::min(n.hub_radius > 0 ? n.hub_radius : std::max(1.5, n.width * 0.8), across);
    double tail = std::min(n.tail, n.length * kLongestTail);
    canvas.note(NeedleNote{pivot, up ? Point{0, -1} : Point{1, 0}, hub});
    bool day = canvas.layer() == Layer::Day;

    if (tail > 0 && day) {
        // A short counterweight: a rounded bar behind the pivot.
        double w = std::max(n.tail_width, n.width);
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -tail + w / 2, 0);
        cairo_set_source_rgb(cr, kTailColour.r, kTailColour.g, kTailColour.b);
        cairo_stroke(cr);
    }
    if (canvas.use(n.ink)) {
        if (n.shape == NeedleShape::Lance) {
            // Widest at the pivot, narrowing along its length to a fine point at the tip.
            double tip = std::min(n.tip_width, 1.2);
            double point = std::min(n.length / 3, std::max(tip * 4, n.width * 1.5));
            cairo_move_to(cr, 0, -n.width / 2);
            cairo_line_to(cr, n.length - point, -tip / 2);
            cairo_line_to(cr, n.length, 0);
            cairo_line_to(cr, n.length - point, tip / 2);
            cairo_line_to(cr, 0, n.width / 2);
            cairo_arc(cr, 0, 0, n.width / 2, M_PI / 2, 3 * M_PI / 2);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, n.width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, n.length - n.width / 2, 0);
            cairo_stroke(cr);
        }
    }
    if (hub > 0 && day) {
        // The hub cap over the pivot, with a faint rim.
        cairo_arc(cr, 0, 0, hub, 0, 2 * M_PI);
        fill_with(cr, kHubRim);
        cairo_arc(cr, 0, 0, std::max(0.5, hub - 1), 0, 2 * M_PI);
        fill_with(cr, n.hub_ink.colour.r + n.hub_ink.colour.g + n.hub_ink.colour.b > 0 ? n.hub_ink.colour : kTailColour);
    }
    cairo_restore(cr);
}

}  // namespace artwork
