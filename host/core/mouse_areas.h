// mouse_areas.h - finding the mouse area under a point of a gauge.
//
// A list opens groups with parent records and closes them with end-of-parent records; child
// boxes are relative to their enclosing parent's box, and a parent of size 0 x 0 covers the
// whole gauge. A point belongs to the innermost area that contains it; among areas of the same
// depth the first in list order wins.
#pragma once

#include "framework/gauge_declarations.h"

namespace host {

struct MouseHit {
    const MOUSERECT *area = nullptr;   // the child area that takes a click there, or nullptr
    int area_x = 0, area_y = 0;        // that area's box origin in gauge pixels
    int cursor = CURSOR_NONE;          // the cursor of the innermost record under the point
    uint32_t help_id = 0;              // the help id of the innermost parent that has one
};

// `x`, `y` in background pixels of a gauge whose background is `size`.
MouseHit hit_test(const MOUSERECT *list, PIXPOINT size, double x, double y);

}  // namespace host
