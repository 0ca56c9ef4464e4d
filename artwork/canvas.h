// canvas.h - a picture being drawn for a module: a cairo ARGB surface of the declared pixel size.
#pragma once

#include "artwork/colour.h"
#include "artwork/ink_shapes.h"
#include "framework/gauge_declarations.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

// Points (ink_shapes.h) are in pixel coordinates: (0, 0) is the top-left corner of the picture,
// (x, y) the top-left corner of pixel x, y; y grows downwards.

// The centre of a declared pixel. Declarations name pixels: a needle's pivot (27, 5) is pixel
// 27, 5, and the host turns the needle about that pixel's centre, placed on the centre of the
// background pixel its position names. Draw about centre_of(declared point).
inline Point centre_of(PIXPOINT p) { return {p.x + 0.5, p.y + 0.5}; }

// Which copy of a picture is being drawn. The day copy shows every mark in its colour; the
// luminous copy only the marks with luminous paint, in luminous green, on transparent black.
enum class Layer { Day, Luminous };

class Canvas {
public:
    Canvas(int width, int height, Layer layer = Layer::Day);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Layer layer() const { return layer_; }
    cairo_t *cr() { return cr_; }

    // Sets cairo's source for painting with `ink` in this canvas's layer. Returns false when the
    // ink does not show in this layer (a plain mark in the luminous copy): the caller draws nothing.
    bool use(const Ink &ink);

    // The pixels as 0xRRGGBB words, row by row from the top, as the module bitmap keeps them.
    // Black is the modules' transparent colour. A pixel less than kOpaqueCoverage covered is left
    // transparent; every other pixel is its colour over black and never pure black, so what was
    // painted black stays visible (as 0x010101) and anti-aliased edges fade into the black.
    std::vector<uint32_t> rgb() const;

    static constexpr int kOpaqueCoverage = 32;  // of 255

    // The labels and marks drawn so far, and the needles (ink_shapes.h).
    const std::vector<InkShape> &shapes() const { return shapes_; }
    const std::vector<NeedleNote> &needles() const { return needles_; }
    void note(InkShape shape) { shapes_.push_back(std::move(shape)); }
    void note(NeedleNote needle) { needles_.push_back(needle); }
    // Whether `shape` would come closer than `gap` to a label or mark already drawn.
    bool crowded(const InkShape &shape, double gap) const;

private:
    int width_, height_;
    Layer layer_;
    cairo_surface_t *surface_;
    cairo_t *cr_;
    std::vector<InkShape> shapes_;
    std::vector<NeedleNote> needles_;
};

// The darkest colour that is not transparent.
inline constexpr uint32_t kOpaqueBlack = 0x010101;

// Writes 0xRRGGBB pixels as a PNG (black drawn black), for looking at the artwork.
void write_png(const std::string &path, int width, int height, const std::vector<uint32_t> &rgb);

}  // namespace artwork
