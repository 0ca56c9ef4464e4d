// resampled_blend.h - a picture turned or scaled into a framebuffer, bilinear filtered and
// blended over what is there, at the cost of the pixels the picture covers.
//
// A needle turned to 45 degrees covers a thin band of its turned bounding box. Sampled pixel by
// pixel across that whole box, through pixman's general transformed fetch, the empty corners
// cost as much as the needle. Here each row of the box is cut to the run of pixels whose filter
// reaches the picture at all (worked out from the map, not by trying pixels), and within it the
// picture is read with a border of one transparent pixel round it, so that no pixel needs a check
// for the picture's edges. A needle drawn in a corner of a larger transparent picture costs its
// own pixels: the rows are cut to the box of the picture's pixels that are not transparent.
//
// The pixels are pixman's, bit for bit: the same fixed-point map from each window pixel's centre
// (pixman's own pixman_transform_point_3d for each row's first pixel, then its per-pixel steps),
// the same 7-bit bilinear weights, transparent outside the picture (no repeat), and pixman's OVER
// rounding. So a picture drawn here, drawn by pixman, or resampled once and kept are the same.
#pragma once

#include "render/element_drawing.h"

#include <pixman.h>

#include <cstdint>
#include <vector>

namespace host {

// A picture inside a border of one transparent pixel: `pixels` is its top left pixel, its rows
// `stride` words apart, and the row above it, the row below it and the word before and after
// each row are readable and 0.
struct BorderedPicture {
    const uint32_t *pixels;  // premultiplied ARGB
    int width, height, stride;
    Box covered;  // holds every pixel that is not 0 (transparent black)
};

// A copy of a width x height picture inside a transparent border, and the view of such a copy.
std::vector<uint32_t> bordered_copy(const uint32_t *pixels, int width, int height);
BorderedPicture bordered_view(const std::vector<uint32_t> &copy, int width, int height, const Box &covered);

// The smallest box holding every pixel of a picture that is not 0; empty when all are.
Box covered_pixels(const uint32_t *pixels, int width, int height);

struct TargetPixels {
    uint32_t *pixels;  // premultiplied ARGB, rows of `width` words from the top
    int width, height;
};

// Whether blend_resampled can draw through `to_picture`: an affine map (pixman's fast fetch
// applies to no other) whose fixed-point steps cannot overflow within a window.
bool blends_resampled(const pixman_transform_t &to_picture);

// Blends `picture` over `target` within `box` (clipped to the target): target pixel (x, y) takes
// the bilinear sample of the picture at `to_picture` applied to the centre of (x - origin_x,
// y - origin_y), as pixman_image_composite32(PIXMAN_OP_OVER) with that transform, a bilinear
// filter, no repeat, source position box.x0 - origin_x, box.y0 - origin_y and destination
// position box.x0, box.y0 would. Only for maps blends_resampled accepts.
void blend_resampled(const BorderedPicture &picture, const pixman_transform_t &to_picture, int origin_x, int origin_y,
                     const TargetPixels &target, const Box &box);

}  // namespace host
