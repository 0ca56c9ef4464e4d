#include "render/pixel_runs.h"

#include "render/pixel_over.h"

#include <algorithm>
#include <cstring>

namespace host {

PixelRuns pixel_runs(const uint32_t *pixels, int width, int height, int stride) {
    PixelRuns r;
    r.width = width;
    r.height = height;
    r.row_runs.reserve(size_t(height) + 1);
    for (int y = 0; y < height; ++y) {
        r.row_runs.push_back(uint32_t(r.runs.size()));
        const uint32_t *row = pixels + size_t(y) * size_t(stride);
        for (int x = 0; x < width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const bool opaque = (row[x] >> 24) == 0xFF;
            int end = x + 1;
            while (end < width && row[end] != 0 && ((row[end] >> 24) == 0xFF) == opaque) ++end;
            r.runs.push_back({x, end, opaque});
            x = end;
        }
    }
    r.row_runs.push_back(uint32_t(r.runs.size()));
    // A run costs about as much as blending a few pixels would.
    r.worthwhile = r.runs.size() * 16 <= size_t(width) * size_t(height);
    return r;
}

void blend_runs(const PixelRuns &runs, const uint32_t *pixels, int stride, int left, int top, const TargetPixels &target,
                const Box &box) {
    // Within the target, and within the picture (pixman leaves pixels past an unrepeated
    // picture's edges as they are).
    const int x0 = std::max({box.x0, 0, left}), x1 = std::min({box.x1, target.width, left + runs.width});
    const int y0 = std::max({box.y0, 0, top}), y1 = std::min({box.y1, target.height, top + runs.height});
    if (x0 >= x1 || y0 >= y1) return;
    const int from = x0 - left, to = x1 - left;  // the picture's columns drawn
    for (int y = y0; y < y1; ++y) {
        const int py = y - top;
        const uint32_t *src = pixels + size_t(py) * size_t(stride);
        uint32_t *dst = target.pixels + size_t(y) * size_t(target.width);
        const PixelRuns::Run *run = runs.runs.data() + runs.row_runs[size_t(py)];
        const PixelRuns::Run *end = runs.runs.data() + runs.row_runs[size_t(py) + 1];
        for (; run != end && run->x1 <= from; ++run) {
        }
        for (; run != end && run->x0 < to; ++run) {
            const int a = std::max(run->x0, from), b = std::min(run->x1, to);
            if (run->opaque) {
                std::memcpy(dst + (left + a), src + a, size_t(b - a) * sizeof(uint32_t));
            } else {
                for (int x = a; x < b; ++x) dst[left + x] = over(src[x], dst[left + x]);
            }
        }
    }
}

}  // namespace host
