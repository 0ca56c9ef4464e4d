#include "view/window_placement.h"

#include <algorithm>
#include <climits>

namespace host {
namespace {

long overlap(const ScreenRect &a, const ScreenRect &b) {
    const long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

ScreenRect place_clear_of(const ScreenRect &usable, const std::vector<ScreenRect> &windows, int width, int height) {
    std::vector<ScreenRect> candidates;
    auto at = [&](int x, int y) { candidates.push_back({x, y, width, height}); };
    for (const ScreenRect &w : windows) {
        at(w.x + w.width, w.y);             // right of it, tops level
        at(w.x, w.y + w.height);            // below it, left edges level
        at(w.x + w.width, w.y + w.height);  // past its lower right corner
        at(w.x - width, w.y);               // left of it
        at(w.x, w.y - height);              // above it
    }
    at(usable.x + usable.width - width, usable.y + usable.height - height);
    at(usable.x, usable.y + usable.height - height);
    at(usable.x + usable.width - width, usable.y);
    at(usable.x, usable.y);

    ScreenRect best{std::max(usable.x, usable.x + usable.width - width), usable.y, width, height};
    long least = LONG_MAX;
    for (ScreenRect c : candidates) {
        // Kept on the screen: a place past its edge is moved back inside.
        c.x = std::clamp(c.x, usable.x, std::max(usable.x, usable.x + usable.width - width));
        c.y = std::clamp(c.y, usable.y, std::max(usable.y, usable.y + usable.height - height));
        long covered = 0;
        for (const ScreenRect &w : windows) covered += overlap(c, w);
        if (covered == 0) return c;
        if (covered < least) {
            least = covered;
            best = c;
        }
    }
    return best;
}

}  // namespace host
