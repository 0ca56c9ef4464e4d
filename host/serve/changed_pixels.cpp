#include "changed_pixels.h"

#include <algorithm>
#include <cstring>

namespace host {

void append_changed_boxes(const uint32_t *now, const uint32_t *before, int width, const Box &box, std::vector<Box> &out) {
    Box band;  // the rows gathered so far; empty before the first changed row
    long band_pixels = 0;
    auto close_band = [&] {
        if (!band.empty()) out.push_back(band);
        band = Box{};
    };
    for (int y = box.y0; y < box.y1; ++y) {
        const uint32_t *a = now + size_t(y) * size_t(width), *b = before + size_t(y) * size_t(width);
        if (std::memcmp(a + box.x0, b + box.x0, size_t(box.x1 - box.x0) * sizeof(uint32_t)) == 0) continue;
        int x0 = box.x0, x1 = box.x1;
        while (a[x0] == b[x0]) ++x0;
        while (a[x1 - 1] == b[x1 - 1]) --x1;
        if (!band.empty()) {
            // Rows joined cost the unchanged pixels the wider band takes in; a band of their own
            // costs a tile.
            Box joined{std::min(band.x0, x0), band.y0, std::max(band.x1, x1), y + 1};
            long joined_pixels = long(joined.x1 - joined.x0) * long(joined.y1 - joined.y0);
            if (joined_pixels - band_pixels - long(x1 - x0) <= kTileCostPixels) {
                band = joined;
                band_pixels = joined_pixels;
                continue;
            }
            close_band();
        }
        band = Box{x0, y, x1, y + 1};
        band_pixels = x1 - x0;
    }
    close_band();
}

}  // namespace host
