// scale.h - round dial scales: marks and numerals placed by a calibration table or an angle range.
#pragma once

#include "artwork/canvas.h"
#include "artwork/text.h"
#include "framework/gauge_declarations.h"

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

// The least room between a label and any other label or mark, and between marks on different
// rays, in pixels of the picture.
inline constexpr double kLabelGap = 1.0;
inline constexpr double kMarkGap = 0.6;
// The smallest a numeral is set to make it fit, as a part of its size.
inline constexpr double kSmallestNumeral = 0.7;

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

// A mark that would come closer than kMarkGap to a mark already drawn on another ray is left out,
// so crowded stretches of a scale thin out: draw the major marks before the minor ones.
void draw_marks(Canvas &canvas, const Dial &dial, const Marks &marks);

// Numerals inside the marks: each upright numeral's ink box is placed on its value's ray with
// its nearest side `radius` from the centre, so wide numerals keep the same gap to the marks at
// every angle. `text` writes a value (default: the value as a whole number, negative ones with a
// minus sign). A numeral that would touch a label or mark already drawn is set smaller, or left
// out where even kSmallestNumeral of its size does not fit.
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

// A value as a whole number, a negative one with a true minus sign (as wide as a plus, never
// taken for a hyphen).
std::string whole_number(double value);

// The point at `radius` along the ray of `degrees` from `centre`.
Point on_ray(Point centre, double degrees, double radius);

}  // namespace artwork
