#include "render/element_drawing.h"

#include "core/element_engine.h"

#include <algorithm>
#include <cmath>

namespace host {

Affine Affine::rotate(double degrees_clockwise) {
    double r = degrees_clockwise * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

Affine Affine::then(const Affine &n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b, n.a * c + n.c * d, n.b * c + n.d * d,
            n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

Box Box::intersect(const Box &o) const {
    Box r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? Box{} : r;
}

namespace {

// A window pixel coordinate from a continuous one. Placements and token-driven offsets may be
// anything a script or a host value makes them; held within a range far past any window (and a
// value that is not a number at 0), the conversion to int is always defined.
int pixel(double v) {
    constexpr double kFar = 1e7;
    if (!(v == v)) return 0;
    return int(v < -kFar ? -kFar : v > kFar ? kFar : v);
}

// The whole pixels a continuous rectangle of a picture reaches under `m`. A filtered picture
// blends half a source pixel past its edges, so the rectangle is widened by that much.
Box bounds(const Affine &m, double x0, double y0, double x1, double y1) {
    double xs[4], ys[4];
    const double px[4] = {x0, x1, x0, x1}, py[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) {
        xs[i] = m.a * px[i] + m.c * py[i] + m.tx;
        ys[i] = m.b * px[i] + m.d * py[i] + m.ty;
    }
    auto [xlo, xhi] = std::minmax_element(xs, xs + 4);
    auto [ylo, yhi] = std::minmax_element(ys, ys + 4);
    return {pixel(std::floor(*xlo)), pixel(std::floor(*ylo)), pixel(std::ceil(*xhi)), pixel(std::ceil(*yhi))};
}

// Gauge-relative rectangle [x0, x1) x [y0, y1) in background pixels to the window's whole pixels;
// edges round to the nearest pixel so that gauges placed edge to edge do not overlap.
Box rounded_box(const Affine &g, double x0, double y0, double x1, double y1) {
    return {pixel(std::round(g.a * x0 + g.tx)), pixel(std::round(g.d * y0 + g.ty)),
            pixel(std::round(g.a * x1 + g.tx)), pixel(std::round(g.d * y1 + g.ty))};
}

// A picture that is only moved (not turned or scaled) lands on whole window pixels: moving
// pictures stay sharp rather than blur between two pixel positions.
Affine snapped(Affine m) {
    if (m.is_translation()) {
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }
    return m;
}

}  // namespace

Affine gauge_to_window(const GaugeInstance &gauge, double zoom) {
    return Affine::scale(gauge.scale_x() * zoom, gauge.scale_y() * zoom).then(Affine::translate(gauge.x * zoom, gauge.y * zoom));
}

Box gauge_box(const GaugeInstance &gauge, double zoom) {
    PIXPOINT bg = gauge.background_size();
    return rounded_box(gauge_to_window(gauge, zoom), 0, 0, bg.x, bg.y);
}

std::optional<ElementDrawing> element_drawing(const GaugeInstance &gauge, const ElementState &state, double zoom) {
    if (state.hidden() || state.images.empty()) return std::nullopt;
    const ELEMENT_HEADER &e = *state.element;
    std::shared_ptr<const Bitmap> picture = state.images.front();
    if (e.kind == ELEMENT_ICON) {
        if (state.icon_state < 0 || size_t(state.icon_state) >= state.images.size()) return std::nullopt;
        picture = state.images[size_t(state.icon_state)];
    }
    if (!picture) return std::nullopt;

    const Affine g = gauge_to_window(gauge, zoom);
    const double px = e.position.x, py = e.position.y;
    Box clip = gauge_box(gauge, zoom);
    Affine local;  // picture pixels -> background pixels
    switch (e.kind) {
    case ELEMENT_NEEDLE: {
        // The pivot of the bitmap sits on the element's position; the bitmap turns from the
        // direction it is drawn in to the engine's drawn angle.
        const auto &needle = reinterpret_cast<const ELEMENT_NEEDLE_RECORD &>(e);
        double turn = state.angle - ElementEngine::needle_drawn_direction(gauge, needle);
        local = Affine::translate(-(e.image_offset.x + 0.5), -(e.image_offset.y + 0.5))
                    .then(Affine::rotate(turn))
                    .then(Affine::translate(px + 0.5, py + 0.5));
        break;
    }
    case ELEMENT_SPRITE: {
        // The sprite rule (host/README.md, "Drawing"). The texture centre names the background
        // pixel the texture turns about; the texture's middle pixel sits on it, shrunk by the
        // texture scale. Rotation and offsets are taken as on a drawing of the instrument: a
        // positive rotation turns the texture anticlockwise (the other way from a needle), the
        // x offset moves it right and the y offset up. So a card turned by the heading brings
        // the heading under its top index while a needle turned by the same amount keeps
        // pointing at one mark of it, and a horizon disc moved by p cos(bank) along its normal
        // goes down with the nose up. The texture shows through the window it covers at rest,
        // so its corners never sweep across the rest of the gauge.
        const auto &sprite = reinterpret_cast<const ELEMENT_SPRITE_RECORD &>(e);
        double tsx = sprite.texture_scale_x > 0 ? sprite.texture_scale_x : 1.0;
        double tsy = sprite.texture_scale_y > 0 ? sprite.texture_scale_y : 1.0;
        const double cx = e.image_offset.x + 0.5, cy = e.image_offset.y + 0.5;
        const double middle_x = picture->width / 2 + 0.5, middle_y = picture->height / 2 + 0.5;
        const double half_w = picture->width / tsx / 2, half_h = picture->height / tsy / 2;
        clip = clip.intersect(rounded_box(g, cx - half_w, cy - half_h, cx + half_w, cy + half_h));
        local = Affine::translate(-middle_x, -middle_y)
                    .then(Affine::scale(1.0 / tsx, 1.0 / tsy))
                    .then(Affine::rotate(-state.angle))
                    .then(Affine::translate(cx + state.offset_x, cy - state.offset_y));
        break;
    }
    case ELEMENT_MOVING_IMAGE: {
        // A window from the position to the gauge's right and bottom edges (no larger than the
        // strip) onto the strip, which the engine has displaced.
        PIXPOINT bg = gauge.background_size();
        double w = std::min<double>(picture->width, bg.x - px), h = std::min<double>(picture->height, bg.y - py);
        clip = clip.intersect(rounded_box(g, px, py, px + std::max(0.0, w), py + std::max(0.0, h)));
        local = Affine::translate(px + state.offset_x, py + state.offset_y);
        break;
    }
    case ELEMENT_SLIDER:
        local = Affine::translate(px + state.offset_x, py + state.offset_y);
        break;
    default:  // static image, icon
        local = Affine::translate(px, py);
        break;
    }

    ElementDrawing drawing;
    drawing.picture = picture;
    drawing.to_window = snapped(local.then(g));
    drawing.clip = clip;
    bool exact = drawing.to_window.is_translation();
    double grow = exact ? 0.0 : 0.5;
    drawing.box = bounds(drawing.to_window, -grow, -grow, picture->width + grow, picture->height + grow).intersect(clip);
    drawing.transparent_black = (e.draw_flags & draw_flag::kTransparent) != 0;
    drawing.self_lit = (e.draw_flags & (draw_flag::kNightLayer | draw_flag::kBright)) != 0;
    if (drawing.box.empty()) return std::nullopt;
    return drawing;
}

}  // namespace host
