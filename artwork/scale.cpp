#include "artwork/scale.h"

#include "framework/calibration.h"

#include <cmath>
#include <stdexcept>

namespace artwork {
namespace {

double radians(double degrees) { return degrees * M_PI / 180.0; }

// Whether a mark would run into a mark on another ray already drawn.
bool crowds_other_marks(const Canvas &canvas, const InkShape &mark) {
    for (const InkShape &s : canvas.shapes())
        if (s.kind == InkShape::Kind::Mark && !same_ray(s, mark) && shapes_touch(s, mark, kMarkGap)) return true;
    return false;
}

}  // namespace

std::string whole_number(double v) {
    long n = std::lround(v);
    return n < 0 ? "\u2212" + std::to_string(-n) : std::to_string(n);
}

Point on_ray(Point centre, double degrees, double radius) {
    return {centre.x + radius * std::cos(radians(degrees)), centre.y + radius * std::sin(radians(degrees))};
}

Dial table_dial(const NONLINEARITY *table, size_t count, PIXPOINT pivot, double table_per_unit) {
    if (count == 0) throw std::invalid_argument("a calibration table needs at least one entry");
    return {centre_of(pivot), [=](double v) {
                return gauge::table_angle(table, count, pivot, v * table_per_unit);
            }};
}

Dial range_dial(PIXPOINT pivot, double from_value, double from_degrees, double to_value, double to_degrees) {
    if (to_value == from_value) throw std::invalid_argument("a dial range needs two different values");
    return {centre_of(pivot), [=](double v) {
                return from_degrees + (v - from_value) / (to_value - from_value) * (to_degrees - from_degrees);
            }};
}

std::vector<double> values(double from, double to, double step, double except_every) {
    if (step <= 0) throw std::invalid_argument("a scale step must be positive");
    std::vector<double> out;
    long n = std::lround(std::floor((to - from) / step + 1e-9));
    for (long i = 0; i <= n; ++i) {
        double v = from + double(i) * step;
        if (except_every > 0) {
            double q = v / except_every;
            if (std::fabs(q - std::round(q)) < 1e-9) continue;
        }
        out.push_back(v);
    }
    return out;
}

void draw_marks(Canvas &canvas, const Dial &dial, const Marks &marks) {
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    bool shows = canvas.use(marks.ink);
    for (double v : marks.at) {
        double a = dial.angle(v);
        Point outer = on_ray(dial.centre, a, marks.outer_radius);
        Point inner = on_ray(dial.centre, a, marks.outer_radius - marks.length);
        // Where the marks crowd (a table that packs many values into a few degrees), a mark
        // that would run into one already drawn is left out: the scale thins instead of
        // blurring into a solid arc. The decision is the same in every layer.
        InkShape shape = line_shape(inner, outer, marks.width);
        shape.ray_degrees = a;  // also for a mark of no length
        if (crowds_other_marks(canvas, shape)) continue;
        canvas.note(shape);
        if (!shows) continue;
        switch (marks.shape) {
        case MarkShape::Line:
            cairo_set_line_width(cr, marks.width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            cairo_move_to(cr, outer.x, outer.y);
            cairo_line_to(cr, inner.x, inner.y);
            cairo_stroke(cr);
            break;
        case MarkShape::Dot: {
            Point mid = on_ray(dial.centre, a, marks.outer_radius - marks.length / 2);
            cairo_arc(cr, mid.x, mid.y, marks.width / 2, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        }
        case MarkShape::Wedge: {
            // Base on the outer radius, point inwards.
            double half = marks.width / 2;
            double nx = -std::sin(radians(a)), ny = std::cos(radians(a));
            cairo_move_to(cr, outer.x + nx * half, outer.y + ny * half);
            cairo_line_to(cr, outer.x - nx * half, outer.y - ny * half);
            cairo_line_to(cr, inner.x, inner.y);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
        }
    }
    cairo_restore(cr);
}

void draw_numerals(Canvas &canvas, const Dial &dial, const Numerals &numerals) {
    for (double v : numerals.at) {
        std::string text = numerals.text ? numerals.text(v) : whole_number(v);
        // A numeral that would touch a label or mark already drawn is set smaller, down to
        // kSmallestNumeral of its size, and left out when even that does not fit.
        for (double size = numerals.size; size >= numerals.size * kSmallestNumeral - 1e-9; size -= numerals.size * 0.1) {
            TextSize box = measure_text(text, numerals.font, size);
            double a = radians(dial.angle(v));
            // How far the box reaches towards the marks from its centre, along the ray.
            double reach = std::fabs(box.width / 2 * std::cos(a)) + std::fabs(box.height / 2 * std::sin(a));
            Label label{.text = text, .at = on_ray(dial.centre, dial.angle(v), numerals.radius - reach), .size = size,
                        .font = numerals.font, .ink = numerals.ink};
            if (canvas.crowded(label_shape(label), kLabelGap)) continue;
            draw_label(canvas, label);
            break;
        }
    }
}

void draw_band(Canvas &canvas, const Dial &dial, const Band &band) {
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    if (!canvas.use(band.ink)) {
        cairo_restore(cr);
        return;
    }
    // Follow the dial's own mapping, so a band on a non-linear scale bends with it.
    constexpr int kSteps = 64;
    for (int i = 0; i <= kSteps; ++i) {
        double v = band.from + (band.to - band.from) * i / kSteps;
        Point p = on_ray(dial.centre, dial.angle(v), band.outer_radius);
        i == 0 ? cairo_move_to(cr, p.x, p.y) : cairo_line_to(cr, p.x, p.y);
    }
    for (int i = kSteps; i >= 0; --i) {
        double v = band.from + (band.to - band.from) * i / kSteps;
        Point p = on_ray(dial.centre, dial.angle(v), band.inner_radius);
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artwork
