// ink_shapes.h - where the drawing helpers put labels, marks and needles on a picture.
//
// Every label and mark a helper draws is noted on its canvas as the convex outline of its ink
// (in every layer, whether or not the ink shows there, so that each lighting copy makes the same
// choices). Later marks and numerals are placed clear of what is already there, and the
// generator's check finds what still collides.
#pragma once

#include <array>
#include <string>

namespace artwork {

struct Point {
    double x, y;
};

struct InkShape {
    enum class Kind { Label, Mark };
    Kind kind;
    std::array<Point, 4> corners;  // a convex quadrilateral, in order around it
    std::string text;              // a label's text; empty for marks
    double size = 0;               // a label's font size in pixels; 0 for marks
    double ray_degrees = 0;        // a mark's ray, degrees clockwise from three o'clock
};

// A needle drawn into a picture: its pivot's centre, the unit direction it points in, and the
// hub cap's radius.
struct NeedleNote {
    Point pivot;
    Point direction;
    double hub_radius;
};

// The quadrilateral of a rectangle `width` x `height` centred on `centre`, turned clockwise by
// `degrees` on screen.
InkShape box_shape(InkShape::Kind kind, Point centre, double width, double height, double degrees = 0);

// The quadrilateral of a line from `a` to `b`, `width` wide.
InkShape line_shape(Point a, Point b, double width);

// Whether two marks lie on one ray (within half a degree): such marks are painted over each other
// on purpose (a red limit over a scale mark), not crowded.
bool same_ray(const InkShape &a, const InkShape &b);

// Whether two shapes come closer than `gap` pixels to each other (0: whether they overlap).
bool shapes_touch(const InkShape &a, const InkShape &b, double gap);

}  // namespace artwork
