#include "main_panel/dial_parts_art.h"

#include <cmath>

namespace artwork::dial_parts {

namespace {

// The four screws that hold an instrument's flange to the panel, in the plate's corners.
void flange_screws(Canvas &c, Size size) {
    draw_screw(c, {7, 7}, 3.5, 30);
    draw_screw(c, {size.width - 7.0, 7}, 3.5, 75);
    draw_screw(c, {7, size.height - 7.0}, 3.5, 120);
    draw_screw(c, {size.width - 7.0, size.height - 7.0}, 3.5, 160);
}

}  // namespace

void plate(Canvas &c, Size s) {
    fill_rectangle(c, kPlateInk, 0, 0, s.width, s.height);
    if (c.use({kDarkGrey, false})) {
        cairo_set_line_width(c.cr(), 1);
        cairo_rectangle(c.cr(), 0.5, 0.5, s.width - 1, s.height - 1);
        cairo_stroke(c.cr());
    }
}

void label(Canvas &c, const std::string &text, Point at, double size, double degrees, Ink ink) {
    draw_label(c, {.text = text, .at = at, .size = size, .font = Font::CondensedBold, .ink = ink, .degrees = degrees});
}

void text(Canvas &c, const std::string &s, Point at, double size, Ink ink, double degrees) {
    draw_label(c, {.text = s, .at = at, .size = size, .font = Font::CondensedBold, .ink = ink, .degrees = degrees});
}

std::string whole(double v) { return whole_number(v); }

void dial(ResourcePack &pack, uint32_t face, uint32_t night, uint32_t marks, Size size, const Drawing &background,
          const Drawing &scale) {
    pack.add_lit_picture({face, night}, size.width, size.height, [&](Canvas &c) {
        background(c);
        scale(c);
    });
    if (marks) pack.add_lit_picture({0, 0, marks}, size.width, size.height, scale);
}

Drawing round_face(Size size, Point centre, double radius) {
    return [=](Canvas &c) {
        fill_rectangle(c, kPlateInk, 0, 0, size.width, size.height);
        stroke_circle(c, {kSteel, false}, centre, radius + 2, 4);
        draw_face(c, centre, radius);
        if (std::hypot(size.width / 2.0, size.height / 2.0) - radius > 18) flange_screws(c, size);
    };
}

void grade(Canvas &c, const Dial &d, const Grading &g) {
    draw_marks(c, d, {.at = g.major, .outer_radius = g.outer, .length = g.major_length, .width = 2.2, .ink = kLuminousInk});
    draw_marks(c, d, {.at = g.minor, .outer_radius = g.outer, .length = g.minor_length, .width = 1.1, .ink = kLuminousInk});
    draw_numerals(c, d, {.at = g.labelled, .radius = g.numeral_radius, .size = g.numeral_size, .ink = kLuminousInk,
                         .text = g.label});
}

void needles(ResourcePack &pack, uint32_t day, uint32_t night, uint32_t luminous, Size size, const Needle &n) {
    pack.add_lit_picture({day, night}, size.width, size.height, [n](Canvas &c) { draw_needle(c, n); });
    if (luminous) pack.add_lit_picture({0, 0, luminous}, size.width, size.height, [n](Canvas &c) { draw_needle(c, n); });
}

Needle pointer(PIXPOINT pivot, Size size, double tail, double width) {
    const double length = size.width - pivot.x - 1.5;
    return {.pivot = pivot, .length = length, .tail = std::min(tail, double(pivot.x)), .width = width,
            .tip_width = 0.8, .tail_width = width + 1, .hub_radius = std::min(3.0, size.height / 2.0 - 0.5)};
}

void bezel_ring(ResourcePack &pack, uint32_t day, uint32_t night, uint32_t luminous, Size size, Point centre,
                double radius) {
    pack.add_lit_picture({day, night}, size.width, size.height, [=](Canvas &c) {
        stroke_circle(c, {kSteel, false}, centre, radius + 2, 4);
        draw_screw(c, {7, 7}, 3.5);
        draw_screw(c, {size.width - 7.0, 7}, 3.5);
        draw_screw(c, {7, size.height - 7.0}, 3.5);
        draw_screw(c, {size.width - 7.0, size.height - 7.0}, 3.5);
    });
    if (luminous)
        pack.add_lit_picture({0, 0, luminous}, size.width, size.height,
                             [=](Canvas &c) { fill_disc(c, kLuminousInk, {centre.x, centre.y - radius + 4}, 2); });
}

}  // namespace artwork::dial_parts
