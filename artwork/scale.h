// scale.h - round dial scales: marks and numerals placed by a calibration table or an angle range.
#pragma once

#include "canvas.h"
#include "gauge_declarations.h"
#include "text.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace artwork {

// Where a scale's values lie on a round dial: a centre, and for each value the angle of its ray
// in degrees clockwise from three o'clock.
struct Dial {
    Point centre;
    std::function<double(double value)> angle;
};

// A dial read by a needle turning at the declared `pivot` (the needle's position) on a
// calibration table; its centre is the pivot pixel's centre. A scale value v lies where
// the table puts v * table_per_unit (a face in other units over the same table), by the very rule
// the host turns the needle by (gauge::table_angle). The table must outlive the dial.
Dial table_dial(const NONLINEARITY *table, size_t count, PIXPOINT pivot, double table_per_unit = 1.0);

template <size_t N>
Dial table_dial(const NONLINEARITY (&table)[N], PIXPOINT pivot, double table_per_unit = 1.0) {
    return table_dial(table, N, pivot, table_per_unit);
}

// A linear dial about the declared `pivot`: `from_value` at `from_degrees`, `to_value` at
// `to_degrees` (clockwise from three o'clock; to_degrees may be below from_degrees for a scale
// that runs anticlockwise).
Dial range_dial(PIXPOINT pivot, double from_value, double from_degrees, double to_value, double to_degrees);

// The values from `from` to `to` (both included) in steps of `step`, counted so that no rounding
// builds up; values that fall on a multiple of `except_every` are left out (0: none left out),
// so minor marks need not be drawn under the major ones.
std::vector<double> values(double from, double to, double step, double except_every = 0);

enum class MarkShape { Line, Dot, Wedge };

// Marks along the dial: each reaches inwards from `outer_radius` along its value's ray.
struct Marks {
    std::vector<double> at;
    double outer_radius;
    double length;
    double width;               // a line's width, a dot's diameter, a wedge's base
    Ink ink = kWhiteInk;
    MarkShape shape = MarkShape::Line;
};

void draw_marks(Canvas &canvas, const Dial &dial, const Marks &marks);

// Numerals inside the marks: each upright numeral's ink box is placed on its value's ray with
// its nearest side `radius` from the centre, so wide numerals keep the same gap to the marks at
// every angle. `text` writes a value (default: the value as a whole number).
struct Numerals {
    std::vector<double> at;
    double radius;
    double size;
    Font font = Font::CondensedBold;
    Ink ink = kWhiteInk;
    std::function<std::string(double)> text;
};

void draw_numerals(Canvas &canvas, const Dial &dial, const Numerals &numerals);

// A coloured band along the dial from one value to another (range sectors, warning arcs), between
// two radii.
struct Band {
    double from, to;
    double inner_radius, outer_radius;
    Ink ink;
};

void draw_band(Canvas &canvas, const Dial &dial, const Band &band);

// The point at `radius` along the ray of `degrees` from `centre`.
Point on_ray(Point centre, double degrees, double radius);

}  // namespace artwork
