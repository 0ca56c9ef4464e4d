#include "render/element_reach.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// A box of whole pixels, its edges held far past any window so that the conversion is defined.
Box whole_pixels(double x0, double y0, double x1, double y1) {
    const double kFar = 1e7;
    auto held = [kFar](double v) { return v == v ? std::clamp(v, -kFar, kFar) : 0.0; };
    return {int(std::floor(held(x0))), int(std::floor(held(y0))), int(std::ceil(held(x1))), int(std::ceil(held(y1)))};
}

Box united(const Box &a, const Box &b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// A needle's picture turns about its pivot: wherever it points, it stays within the picture's
// farthest corner from the pivot, a source pixel more for the filter and the rounding.
Box needle_reach(const GaugeInstance &gauge, const ElementState &state, double zoom) {
    const ELEMENT_HEADER &e = *state.element;
    const Affine g = gauge_to_window(gauge, zoom);
    double reach = 0;
    for (const auto &picture : state.images) {
        if (!picture) continue;
        const double px = e.image_offset.x + 0.5, py = e.image_offset.y + 0.5;
        for (double cx : {0.0, double(picture->width)})
            for (double cy : {0.0, double(picture->height)}) reach = std::max(reach, std::hypot(cx - px, cy - py));
    }
    reach += 1;
    const double x = g.a * (e.position.x + 0.5) + g.tx, y = g.d * (e.position.y + 0.5) + g.ty;
    const double rx = std::fabs(g.a) * reach + 1, ry = std::fabs(g.d) * reach + 1;
    return whole_pixels(x - rx, y - ry, x + rx, y + ry);
}

}  // namespace

bool element_moves(const ElementState &state) {
    switch (state.element->kind) {
    case ELEMENT_NEEDLE:
    case ELEMENT_SLIDER:
    case ELEMENT_MOVING_IMAGE:
    case ELEMENT_SPRITE: return true;
    default: return false;
    }
}

Box element_reach(const GaugeInstance &gauge, const ElementState &state, double zoom) {
    const Box gauge_pixels = gauge_box(gauge, zoom);
    switch (state.element->kind) {
    case ELEMENT_NEEDLE: return needle_reach(gauge, state, zoom).intersect(gauge_pixels);
    case ELEMENT_MOVING_IMAGE:
    case ELEMENT_SPRITE: {
        // Drawn through a window that stays where it is whatever the values (hidden: its gauge).
        auto drawn = element_drawing(gauge, state, zoom);
        return drawn ? drawn->clip : gauge_pixels;
    }
    case ELEMENT_SLIDER: return gauge_pixels;
    default: {
        // A static picture or icon sits at its position: the boxes of each of its pictures, as
        // shown (the header copied without the hidden flag; these kinds read nothing past it).
        ELEMENT_HEADER shown_header = *state.element;
        shown_header.draw_flags &= ~uint32_t(ELEMENT_HIDDEN);
        ElementState shown;
        shown.element = &shown_header;
        shown.images = state.images;
        Box reach;
        const int states = state.element->kind == ELEMENT_ICON ? int(state.images.size()) : 1;
        for (int k = 0; k < states; ++k) {
            shown.icon_state = k;
            if (auto drawn = element_drawing(gauge, shown, zoom)) reach = united(reach, drawn->box);
        }
        return reach;
    }
    }
}

}  // namespace host
