#include "artwork/lighting.h"

#include "artwork/canvas.h"

#include <algorithm>
#include <cmath>

namespace artwork {

std::vector<uint32_t> darkened(const std::vector<uint32_t> &rgb, double brightness) {
    std::vector<uint32_t> out;
    out.reserve(rgb.size());
    for (uint32_t c : rgb) {
        c &= 0xFFFFFF;
        if (c == 0) {
            out.push_back(0);
            continue;
        }
        uint32_t d = 0;
        for (int shift = 16; shift >= 0; shift -= 8)
            d = d << 8 | uint32_t(std::lround(double((c >> shift) & 0xFF) * brightness));
        out.push_back(d == 0 ? kOpaqueBlack : d);
    }
    return out;
}

std::vector<uint32_t> with_paint(const std::vector<uint32_t> &night, const std::vector<uint32_t> &paint) {
    std::vector<uint32_t> out = night;
    for (size_t i = 0; i < out.size() && i < paint.size(); ++i) {
        uint32_t p = paint[i] & 0xFFFFFF;
        if (p == 0) continue;
        uint32_t n = out[i] & 0xFFFFFF, d = 0;
        for (int shift = 16; shift >= 0; shift -= 8) d = d << 8 | std::max((n >> shift) & 0xFF, (p >> shift) & 0xFF);
        out[i] = d;
    }
    return out;
}

}  // namespace artwork
