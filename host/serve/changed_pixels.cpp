#include "serve/changed_pixels.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

long area(const Box &b) { return long(b.x1 - b.x0) * long(b.y1 - b.y0); }

Box joined(const Box &a, const Box &b) {
    return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void append_changed_boxes(const uint32_t *now, const uint32_t *before, int width, const Box &box, std::vector<Box> &out) {
    std::vector<Box> open;  // bands that later rows may still join
    for (int y = box.y0; y < box.y1; ++y) {
        // A band the rows have left more than a tile's worth behind would cost more to stretch
        // down to this row than a tile of its own.
        for (auto it = open.begin(); it != open.end();) {
            if (y - it->y1 <= kTileCostPixels) {
                ++it;
                continue;
            }
            out.push_back(*it);
            it = open.erase(it);
        }
        const uint32_t *a = now + size_t(y) * size_t(width), *b = before + size_t(y) * size_t(width);
        if (std::memcmp(a + box.x0, b + box.x0, size_t(box.x1 - box.x0) * sizeof(uint32_t)) == 0) continue;
        for (int x = box.x0; x < box.x1;) {
            if (a[x] == b[x]) {
                ++x;
                continue;
            }
            // A span of changed pixels, through gaps narrower than what a tile costs (the two
            // edges of a thin hand are one span, the tips of two hands two).
            int end = x + 1, last = x;
            for (; end < box.x1 && end - last <= kTileCostPixels; ++end)
                if (a[end] != b[end]) last = end;
            const Box span{x, y, last + 1, y + 1};
            x = last + 1;
            // Joined to the band it costs the fewest unchanged pixels to stretch over, when
            // they cost less than a tile.
            Box *best = nullptr;
            long best_extra = kTileCostPixels + 1;
            for (Box &band : open) {
                long extra = area(joined(band, span)) - area(band) - area(span);
                if (extra < best_extra) {
                    best = &band;
                    best_extra = extra;
                }
            }
            if (best)
                *best = joined(*best, span);
            else
                open.push_back(span);
        }
    }
    out.insert(out.end(), open.begin(), open.end());
}

void merge_boxes(std::vector<Box> &boxes, size_t most) {
    while (boxes.size() > std::max<size_t>(most, 1)) {
        size_t a = 0, b = 1;
        long cheapest = -1;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size() && j <= i + kBoxNeighbours; ++j) {
                long added = area(joined(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
                if (cheapest < 0 || added < cheapest) {
                    cheapest = added;
                    a = i;
                    b = j;
                }
            }
        boxes[a] = joined(boxes[a], boxes[b]);
        boxes.erase(boxes.begin() + long(b));
    }
}

}  // namespace host
