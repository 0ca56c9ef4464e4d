// dial_art.h - small drawing helpers shared by the instrument artwork descriptions: bezels,
// faces, ticks and numerals placed by screen angle, and needle shapes.
//
// Angles are degrees clockwise from three o'clock on the screen (y grows downwards), the way the
// host turns needles, so a mark drawn at the angle a needle takes for value v sits under the
// needle's tip when the gauge shows v. Pure black is the transparent colour of module bitmaps:
// everything meant to be seen is drawn in a colour that is not pure black.
#pragma once

#include "canvas.h"
#include "gauge_declarations.h"

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace artwork::dial {

struct Rgb {
    double r, g, b;
};

inline constexpr Rgb kFaceBlack{0.07, 0.07, 0.08};
inline constexpr Rgb kMarkWhite{0.93, 0.93, 0.90};
inline constexpr Rgb kBezelGrey{0.22, 0.22, 0.24};
inline constexpr Rgb kBezelLight{0.42, 0.42, 0.45};
inline constexpr Rgb kNeedleWhite{0.95, 0.95, 0.92};
inline constexpr Rgb kNeedleRed{0.85, 0.12, 0.10};
inline constexpr Rgb kLumeYellow{0.85, 0.80, 0.45};

inline double radians(double degrees) { return degrees * M_PI / 180.0; }

inline void use(cairo_t *cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

inline void disc(Canvas &c, double cx, double cy, double r, Rgb colour) {
    use(c.cr(), colour);
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
    cairo_fill(c.cr());
}

// A round metal bezel: a dark ring with a lighter lip, around a hole left transparent.
inline void bezel_ring(Canvas &c, double cx, double cy, double outer, double inner) {
    cairo_t *cr = c.cr();
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
    use(cr, kBezelGrey);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    use(cr, kBezelLight);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, cx, cy, outer - 1.5, radians(180), radians(360));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, inner + 1, 0, 2 * M_PI);
    cairo_stroke(cr);
}

// Four screw heads in the corners of a square instrument plate.
inline void corner_screws(Canvas &c, double inset, double r) {
    double w = c.width(), h = c.height();
    for (double x : {inset, w - inset})
        for (double y : {inset, h - inset}) {
            disc(c, x, y, r, kBezelLight);
            use(c.cr(), kBezelGrey);
            cairo_set_line_width(c.cr(), 1);
            cairo_move_to(c.cr(), x - r * 0.7, y);
            cairo_line_to(c.cr(), x + r * 0.7, y);
            cairo_stroke(c.cr());
        }
}

// A radial mark from r_in to r_out at screen angle `degrees` about (cx, cy).
inline void tick(Canvas &c, double cx, double cy, double degrees, double r_in, double r_out, double width,
                 Rgb colour = kMarkWhite) {
    double ux = std::cos(radians(degrees)), uy = std::sin(radians(degrees));
    use(c.cr(), colour);
    cairo_set_line_width(c.cr(), width);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_BUTT);
    cairo_move_to(c.cr(), cx + ux * r_in, cy + uy * r_in);
    cairo_line_to(c.cr(), cx + ux * r_out, cy + uy * r_out);
    cairo_stroke(c.cr());
}

// Text centred on a point.
inline void text_at(Canvas &c, double x, double y, const std::string &text, double size, Rgb colour = kMarkWhite,
                    bool bold = true) {
    cairo_t *cr = c.cr();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    use(cr, colour);
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
    cairo_new_path(cr);
}

// A numeral upright at `radius` from (cx, cy) in the direction of screen angle `degrees`.
inline void numeral(Canvas &c, double cx, double cy, double degrees, double radius, const std::string &text,
                    double size, Rgb colour = kMarkWhite) {
    text_at(c, cx + std::cos(radians(degrees)) * radius, cy + std::sin(radians(degrees)) * radius, text, size, colour);
}

// The screen direction from `pivot` to a calibration point.
inline double direction(PIXPOINT pivot, PIXPOINT point) {
    double a = std::atan2(double(point.y - pivot.y), double(point.x - pivot.x)) * 180.0 / M_PI;
    return a < 0 ? a + 360.0 : a;
}

// The screen angle a calibrated needle about `pivot` takes for `value`: entries chained from the
// first, each step the short way round, linear in between, held at the ends. Faces are drawn from
// this so that their marks sit where the needle will point.
inline double table_angle(const NONLINEARITY *table, std::size_t count, PIXPOINT pivot, double value) {
    double angle = direction(pivot, table[0].point);
    if (value <= table[0].value) return angle;
    for (std::size_t i = 1; i < count; ++i) {
        double step = std::fmod(direction(pivot, table[i].point) - direction(pivot, table[i - 1].point) + 540.0, 360.0) - 180.0;
        if (step == -180.0) step = 180.0;
        if (value <= table[i].value) {
            double span = table[i].value - table[i - 1].value;
            return angle + (span > 0 ? (value - table[i - 1].value) / span : 1.0) * step;
        }
        angle += step;
    }
    return angle;
}

// A needle drawn pointing right from its pivot (px, py): a tapered bar from the tail end to the
// tip, `half` pixels wide each side at the pivot.
inline void needle_bar(Canvas &c, double px, double py, double tail, double tip, double half, Rgb colour) {
    cairo_t *cr = c.cr();
    use(cr, colour);
    cairo_new_path(cr);
    cairo_move_to(cr, px - tail, py - half * 0.8);
    cairo_line_to(cr, px, py - half);
    cairo_line_to(cr, px + tip, py - 0.6);
    cairo_line_to(cr, px + tip, py + 0.6);
    cairo_line_to(cr, px, py + half);
    cairo_line_to(cr, px - tail, py + half * 0.8);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A needle drawn pointing up from its pivot (px, py).
inline void needle_up(Canvas &c, double px, double py, double tail, double tip, double half, Rgb colour) {
    cairo_t *cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, radians(-90));
    needle_bar(c, 0, 0, tail, tip, half, colour);
    cairo_restore(cr);
}

// Labels placed in order of priority, each skipped when it would come within `min_gap` degrees of
// one already placed: crowded ends of a scale keep their ticks but not all their numerals.
struct SpacedLabels {
    double min_gap;
    std::vector<double> placed;
    bool room_at(double degrees) {
        for (double a : placed) {
            double d = std::fabs(std::fmod(degrees - a + 540.0, 360.0) - 180.0);
            if (d < min_gap) return false;
        }
        placed.push_back(degrees);
        return true;
    }
};

}  // namespace artwork::dial
