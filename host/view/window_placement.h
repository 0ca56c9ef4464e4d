// window_placement.h - where a new window stands so that it covers none of the windows already
// on the screen (the checklist beside the panel).
#pragma once

#include <vector>

namespace host {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The place (top-left corner) for a window of `width` x `height` inside `usable`: right of,
// below, left of or above one of `windows` (the first, the main one, tried first), or in a corner
// of the screen, the first of these that overlaps no window; when every one does, the one that
// covers least of them.
ScreenRect place_clear_of(const ScreenRect &usable, const std::vector<ScreenRect> &windows, int width, int height);

}  // namespace host
