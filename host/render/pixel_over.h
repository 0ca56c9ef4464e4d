// pixel_over.h - one premultiplied pixel blended over another, rounded as pixman rounds.
#pragma once

#include <cstdint>

namespace host {

// Premultiplied `s` over `d`: d (255 - alpha) / 255 per channel, rounded as pixman rounds
// ((t + t / 256) / 256 with t = x (255 - alpha) + 128), plus s, saturating.
// No branches: 0 over d is d and an opaque s over d is s, by the same sums (which pixels are
// transparent or opaque along a needle's edge is a guess the processor keeps getting wrong).
inline uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t alpha = s >> 24;
    const uint32_t keep = 0xFF - alpha;
    uint32_t rb = (d & 0xFF00FFu) * keep + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t ag = ((d >> 8) & 0xFF00FFu) * keep + 0x800080u;
    ag = ((ag + ((ag >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    rb += s & 0xFF00FFu;
    ag += (s >> 8) & 0xFF00FFu;
    rb = (rb | (0x1000100u - ((rb >> 8) & 0xFF00FFu))) & 0xFF00FFu;
    ag = (ag | (0x1000100u - ((ag >> 8) & 0xFF00FFu))) & 0xFF00FFu;
    return rb | (ag << 8);
}

}  // namespace host
