#include "lighting.h"

#include "canvas.h"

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

}  // namespace artwork
