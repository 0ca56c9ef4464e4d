// element_drawing.h - where an element's picture lands in its window, from what the engine computed.
//
// Geometry only, no pixels: each visible element becomes one picture, an affine map from the
// picture's pixels to window pixels, and a clip box (its gauge, or a moving image's window
// onto its strip). The renderer composites these and compares them between frames to find
// what changed.
//
// Coordinates are continuous: pixel (i, j) of a picture covers [i, i+1) x [j, j+1). A point
// that something turns about (a needle's pivot and position, a sprite's turning point) names
// the centre of its pixel, so a needle drawn symmetric about one pixel row turns about that row.
#pragma once

#include "core/gauge_instance.h"

#include <memory>
#include <optional>

namespace host {

// Host meanings of the drawing flags (host/README.md, "Drawing").
namespace draw_flag {
constexpr uint32_t kTransparent = 0x0001;  // black pixels are see-through
constexpr uint32_t kDayLayer = 0x0002;     // part of the daylight picture (no pixel effect)
constexpr uint32_t kNightLayer = 0x0004;   // lights itself: keeps its brightness in the dark
constexpr uint32_t kBright = 0x0010;       // never dimmed: keeps its brightness in the dark
constexpr uint32_t kSmooth = 0x0080;       // filtered when turned or scaled (this host always filters)
constexpr uint32_t kInstrument = 0x4000;   // part of a stand-alone instrument (no pixel effect)
}  // namespace draw_flag

// x' = a x + c y + tx,  y' = b x + d y + ty
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(double degrees_clockwise);  // on screen, y growing downwards
    Affine then(const Affine &next) const;           // this map, followed by `next`
    bool is_translation() const { return a == 1 && b == 0 && c == 0 && d == 1; }
    bool operator==(const Affine &) const = default;
};

// A box of whole window pixels: [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box intersect(const Box &o) const;
    bool operator==(const Box &) const = default;
};

struct ElementDrawing {
    std::shared_ptr<const Bitmap> picture;
    Affine to_window;       // picture pixels -> window pixels
    Box clip;               // nothing is drawn outside it
    Box box;                // the window pixels the picture can touch (within clip)
    bool transparent_black; // draw_flag::kTransparent
    bool self_lit = false;  // draw_flag::kNightLayer or kBright: not darkened by the panel's light
    bool operator==(const ElementDrawing &) const = default;
};

// The map from a gauge's background pixels to window pixels: its placement and scale, in a
// window drawn `zoom` times its own size.
Affine gauge_to_window(const GaugeInstance &gauge, double zoom = 1.0);

// The window pixels a gauge covers.
Box gauge_box(const GaugeInstance &gauge, double zoom = 1.0);

// How `state` of `gauge` is drawn now; none when it draws nothing (hidden, no picture, icon -1,
// or wholly clipped away). Zoomed, every picture is resampled from its own pixels at the new
// scale, so a larger window is sharper, not a blurred enlargement.
std::optional<ElementDrawing> element_drawing(const GaugeInstance &gauge, const ElementState &state,
                                              double zoom = 1.0);

}  // namespace host
