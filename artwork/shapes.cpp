#include "artwork/shapes.h"

#include <cmath>

namespace artwork {

void fill_rectangle(Canvas &canvas, const Ink &ink, double x, double y, double width, double height) {
    if (!canvas.use(ink)) return;
    cairo_rectangle(canvas.cr(), x, y, width, height);
    cairo_fill(canvas.cr());
}

void fill_disc(Canvas &canvas, const Ink &ink, Point centre, double radius) {
    if (!canvas.use(ink)) return;
    cairo_arc(canvas.cr(), centre.x, centre.y, radius, 0, 2 * M_PI);
    cairo_fill(canvas.cr());
}

void stroke_circle(Canvas &canvas, const Ink &ink, Point centre, double radius, double line_width) {
    if (!canvas.use(ink)) return;
    cairo_set_line_width(canvas.cr(), line_width);
    cairo_arc(canvas.cr(), centre.x, centre.y, radius, 0, 2 * M_PI);
    cairo_stroke(canvas.cr());
}

}  // namespace artwork
