// pixel_runs.h - a picture placed on whole pixels, blended over a framebuffer as copies of its
// opaque runs.
//
// Panel pictures are opaque or transparent almost everywhere: a glass or a bezel over a drum
// has a hole where the drum shows, a card its outline. Blended pixel by pixel, every pixel
// pays for the combine; cut once into runs per row (transparent pixels left out, opaque runs
// copied, the few part-transparent pixels of scaled edges blended), a blend costs a copy of
// what the picture covers. The pixels are those of pixman's OVER, bit for bit: 0 over a pixel
// leaves it, an opaque pixel replaces it, and the rest are blended with pixman's rounding.
#pragma once

#include "render/element_drawing.h"
#include "render/resampled_blend.h"

#include <cstdint>
#include <vector>

namespace host {

struct PixelRuns {
    struct Run {
        int x0, x1;  // [x0, x1) within the row
        bool opaque;
    };
    int width = 0, height = 0;
    std::vector<Run> runs;          // row by row
    std::vector<uint32_t> row_runs; // height + 1 entries: row y's runs are [row_runs[y], row_runs[y + 1])
    // Whether blending by runs beats a combine over every pixel: false for a picture whose
    // alpha changes every few pixels.
    bool worthwhile = false;
};

// The runs of a width x height picture of premultiplied pixels, rows `stride` words apart.
PixelRuns pixel_runs(const uint32_t *pixels, int width, int height, int stride);

// Blends the picture (its pixels and runs) over `target` within `box` (clipped to the target),
// its top left pixel at target pixel (left, top): as pixman_image_composite32(PIXMAN_OP_OVER)
// from source position (box.x0 - left, box.y0 - top) to box would.
void blend_runs(const PixelRuns &runs, const uint32_t *pixels, int stride, int left, int top, const TargetPixels &target,
                const Box &box);

}  // namespace host
