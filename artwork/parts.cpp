#include "artwork/parts.h"

#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

Colour scaled(Colour c, double f) {
    return {std::clamp(c.r * f, 0.0, 1.0), std::clamp(c.g * f, 0.0, 1.0), std::clamp(c.b * f, 0.0, 1.0)};
}

Colour mixed(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void add_stop(cairo_pattern_t *p, double at, Colour c) { cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b); }

// A disc lit from the top left: `light` at the upper left, `dark` at the lower right.
void shaded_disc(cairo_t *cr, Point c, double r, Colour light, Colour dark) {
    cairo_pattern_t *p = cairo_pattern_create_linear(c.x - r, c.y - r, c.x + r, c.y + r);
    add_stop(p, 0, light);
    add_stop(p, 1, dark);
    cairo_set_source(cr, p);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void set(cairo_t *cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void rounded_rectangle(cairo_t *cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

}  // namespace

// Hardware is unpainted metal and black enamel: it shows in the day copy only.
void draw_small_instrument_bezel(Canvas &canvas, Point centre, double size) {
    draw_bezel(canvas, {.centre = centre, .width = size, .height = size, .corner_radius = 12,
                        .ring_outer_radius = kSmallInstrumentFaceRadius + 7,
                        .ring_inner_radius = kSmallInstrumentFaceRadius});
}

void draw_bezel(Canvas &canvas, const Bezel &b) {
    if (canvas.layer() != Layer::Day) return;
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    double x = b.centre.x - b.width / 2, y = b.centre.y - b.height / 2;
    rounded_rectangle(cr, x + 0.5, y + 0.5, b.width - 1, b.height - 1, b.corner_radius);
    set(cr, kPlateBlack);
    cairo_fill_preserve(cr);
    set(cr, scaled(kPlateBlack, 2.2));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    shaded_disc(cr, b.centre, b.ring_outer_radius, scaled(kSteel, 0.8), scaled(kSteel, 0.25));
    shaded_disc(cr, b.centre, (b.ring_outer_radius + b.ring_inner_radius) / 2, scaled(kSteel, 0.2),
                scaled(kSteel, 0.7));
    set(cr, kFaceBlack);
    cairo_arc(cr, b.centre.x, b.centre.y, b.ring_inner_radius, 0, 2 * M_PI);
    cairo_fill(cr);

    if (b.screw_radius > 0) {
        double left = x + b.screw_inset, right = x + b.width - b.screw_inset;
        double top = y + b.screw_inset, bottom = y + b.height - b.screw_inset;
        draw_screw(canvas, {left, top}, b.screw_radius, 30);
        draw_screw(canvas, {right, top}, b.screw_radius, 75);
        draw_screw(canvas, {left, bottom}, b.screw_radius, 120);
        draw_screw(canvas, {right, bottom}, b.screw_radius, 160);
    }
    cairo_restore(cr);
}

void draw_face(Canvas &canvas, Point centre, double radius, Colour colour) {
    if (canvas.layer() != Layer::Day) return;
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    set(cr, colour);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_screw(Canvas &canvas, Point c, double r, double degrees) {
    if (canvas.layer() != Layer::Day) return;
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    shaded_disc(cr, c, r, scaled(kSteel, 0.95), scaled(kSteel, 0.35));
    set(cr, scaled(kSteel, 0.15));
    cairo_set_line_width(cr, std::max(1.0, r * 0.3));
    double a = degrees * M_PI / 180, dx = std::cos(a) * r * 0.8, dy = std::sin(a) * r * 0.8;
    cairo_move_to(cr, c.x - dx, c.y - dy);
    cairo_line_to(cr, c.x + dx, c.y + dy);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw_lever_switch(Canvas &canvas, const LeverSwitch &s) {
    if (canvas.layer() != Layer::Day) return;
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    double r = s.size / 2;
    // The nut.
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        double a = M_PI / 6 + i * M_PI / 3;
        cairo_line_to(cr, s.centre.x + r * std::cos(a), s.centre.y + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_pattern_t *p = cairo_pattern_create_linear(s.centre.x - r, s.centre.y - r, s.centre.x + r, s.centre.y + r);
    add_stop(p, 0, scaled(kSteel, 1.0));
    add_stop(p, 1, scaled(kSteel, 0.35));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    shaded_disc(cr, s.centre, r * 0.55, scaled(kSteel, 0.3), scaled(kSteel, 0.9));

    // The lever, tapering towards the pivot, with its ball end.
    double length = s.lever_length > 0 ? s.lever_length : 1.3 * s.size;
    double dir = s.up ? -1 : 1;
    Point ball{s.centre.x, s.centre.y + dir * length};
    double ball_r = s.size * 0.28, root = s.size * 0.16;
    cairo_move_to(cr, s.centre.x - root, s.centre.y);
    cairo_line_to(cr, ball.x - ball_r * 0.7, ball.y);
    cairo_line_to(cr, ball.x + ball_r * 0.7, ball.y);
    cairo_line_to(cr, s.centre.x + root, s.centre.y);
    cairo_close_path(cr);
    p = cairo_pattern_create_linear(s.centre.x - ball_r, 0, s.centre.x + ball_r, 0);
    add_stop(p, 0, scaled(kSteel, 0.45));
    add_stop(p, 0.35, scaled(kSteel, 1.4));
    add_stop(p, 1, scaled(kSteel, 0.4));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    shaded_disc(cr, ball, ball_r, scaled(kSteel, 1.45), scaled(kSteel, 0.45));
    cairo_restore(cr);
}

void draw_lamp(Canvas &canvas, const Lamp &l) {
    if (canvas.layer() != Layer::Day) return;
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    shaded_disc(cr, l.centre, l.radius, scaled(kSteel, 1.1), scaled(kSteel, 0.3));
    double lens = l.radius * 0.72;
    cairo_pattern_t *p = cairo_pattern_create_radial(l.centre.x - lens * 0.3, l.centre.y - lens * 0.3, 0, l.centre.x,
                                                     l.centre.y, lens);
    if (l.lit) {
        add_stop(p, 0, mixed(l.colour, kWhite, 0.75));
        add_stop(p, 0.5, l.colour);
        add_stop(p, 1, scaled(l.colour, 0.7));
    } else {
        add_stop(p, 0, scaled(mixed(l.colour, kWhite, 0.3), 0.55));
        add_stop(p, 1, scaled(l.colour, 0.18));
    }
    cairo_set_source(cr, p);
    cairo_arc(cr, l.centre.x, l.centre.y, lens, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void draw_knob(Canvas &canvas, const Knob &k) {
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    if (canvas.layer() == Layer::Day) {
        // Knurled rim: a ring of ridges, then the knob's domed top.
        cairo_new_path(cr);
        for (int i = 0; i < 2 * k.ridges; ++i) {
            double a = i * M_PI / k.ridges, r = i % 2 ? k.radius * 0.92 : k.radius;
            cairo_line_to(cr, k.centre.x + r * std::cos(a), k.centre.y + r * std::sin(a));
        }
        cairo_close_path(cr);
        set(cr, scaled(k.colour, 0.6));
        cairo_fill(cr);
        shaded_disc(cr, k.centre, k.radius * 0.84, scaled(k.colour, 1.8), scaled(k.colour, 0.5));
    }
    if (k.pointer && canvas.use(k.pointer_ink)) {
        double a = k.pointer_degrees * M_PI / 180;
        cairo_set_line_width(cr, std::max(1.5, k.radius * 0.14));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, k.centre.x + std::cos(a) * k.radius * 0.25, k.centre.y + std::sin(a) * k.radius * 0.25);
        cairo_line_to(cr, k.centre.x + std::cos(a) * k.radius * 0.78, k.centre.y + std::sin(a) * k.radius * 0.78);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void draw_push_button(Canvas &canvas, const PushButton &b) {
    if (canvas.layer() != Layer::Day) return;
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    shaded_disc(cr, b.centre, b.radius, scaled(kSteel, 1.0), scaled(kSteel, 0.3));
    double cap = b.radius * 0.75;
    Point c{b.centre.x + (b.pressed ? 0.5 : 0), b.centre.y + (b.pressed ? 0.5 : 0)};
    if (b.pressed)
        shaded_disc(cr, c, cap * 0.95, scaled(b.colour, 0.8), scaled(b.colour, 1.3));
    else
        shaded_disc(cr, c, cap, scaled(mixed(b.colour, kWhite, 0.35), 1.0), scaled(b.colour, 0.55));
    cairo_restore(cr);
}

}  // namespace artwork
