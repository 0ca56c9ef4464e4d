// shapes.h - plain filled and stroked shapes in one ink, for the parts of a picture that are
// neither scales, needles nor hardware.
#pragma once

#include "artwork/canvas.h"

namespace artwork {

// A filled rectangle, its top-left corner at (x, y).
void fill_rectangle(Canvas &canvas, const Ink &ink, double x, double y, double width, double height);

// A filled circle.
void fill_disc(Canvas &canvas, const Ink &ink, Point centre, double radius);

// A circle's outline, `line_width` wide, centred on `radius`.
void stroke_circle(Canvas &canvas, const Ink &ink, Point centre, double radius, double line_width);

}  // namespace artwork
