#include "needle.h"

#include <cmath>

namespace artwork {

void draw_needle(Canvas &canvas, const Needle &n) {
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    // Draw in needle coordinates: origin at the pivot, x towards the tip, y across.
    Point pivot = centre_of(n.pivot);
    cairo_translate(cr, pivot.x, pivot.y);
    if (n.pointing == Pointing::Up) cairo_rotate(cr, -M_PI / 2);
    if (canvas.use(n.ink)) {
        if (n.shape == NeedleShape::Lance) {
            double point = std::min(n.length, n.tip_width * 3);  // length of the pointed end
            cairo_move_to(cr, -n.tail, -n.tail_width / 2);
            cairo_line_to(cr, 0, -n.width / 2);
            cairo_line_to(cr, n.length - point, -n.tip_width / 2);
            cairo_line_to(cr, n.length, 0);
            cairo_line_to(cr, n.length - point, n.tip_width / 2);
            cairo_line_to(cr, 0, n.width / 2);
            cairo_line_to(cr, -n.tail, n.tail_width / 2);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, n.width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, -n.tail + n.width / 2, 0);
            cairo_line_to(cr, n.length - n.width / 2, 0);
            cairo_stroke(cr);
        }
    }
    if (n.hub_radius > 0 && canvas.use(n.hub_ink)) {
        cairo_arc(cr, 0, 0, n.hub_radius, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace artwork
