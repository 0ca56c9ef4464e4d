// changed_pixels.h - the pixels of a redrawn box that really differ from the picture before.
//
// A redrawn box is often much larger than what changed in it: a hand turning a third of a degree
// repaints its whole turned box and changes a thin sliver of it. Clients are sent only the
// differing pixels, as boxes: each row's runs of differing pixels (through narrow gaps), joined
// into bands with the rows around them wherever a tile of their own would cost more than the
// unchanged pixels a shared one carries.
#pragma once

#include "render/element_drawing.h"

#include <cstdint>
#include <vector>

namespace host {

// What a tile of its own costs beyond its pixels, in pixels' worth: a small tile's header is 6
// bytes, 2 pixels as they travel (picture_tiles.h), and stretching a tile over a gap sends the
// gap. Measured on the clock's sweep hand and a needle moving (panel-host bench --serve): 3
// sends less than 8, which sent a third of what 96 did.
constexpr long kTileCostPixels = 3;

// Appends to `out` boxes within `box` that together hold every pixel where `now` and `before`
// differ (both `width` pixels a row); nothing when the box is unchanged.
void append_changed_boxes(const uint32_t *now, const uint32_t *before, int width, const Box &box, std::vector<Box> &out);

// Many small boxes cost more to send one by one than a few larger ones: merges boxes, each time
// the two neighbours (in the list's order, kBoxNeighbours apart at most) whose common box adds
// the fewest pixels, until at most `most` are left. Merged boxes may overlap one another; every
// pixel of the boxes given stays in one of them.
void merge_boxes(std::vector<Box> &boxes, size_t most);
constexpr size_t kBoxNeighbours = 4;

}  // namespace host
