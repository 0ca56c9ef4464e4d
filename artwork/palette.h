// palette.h - reducing a picture to the 256 colours of an 8-bit bitmap.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace artwork {

struct IndexedImage {
    std::array<uint32_t, 256> palette{};  // 0xRRGGBB; entry 0 is pure black
    std::vector<uint8_t> indices;         // one per pixel
};

// Index 0 is pure black, the transparent colour, and it is used by pure black pixels only: no
// other palette entry is pure black, so a dark pixel never turns transparent. A picture with at
// most 255 other colours keeps them exactly. Otherwise the colours are reduced by variance-based
// median cut refined by a few k-means passes, which keeps the smooth ramps of anti-aliased
// edges; every pixel then takes its nearest palette colour (no dithering, so flat paint stays flat).
IndexedImage quantize(const std::vector<uint32_t> &rgb);

// The pixels back as 0xRRGGBB words.
std::vector<uint32_t> expand(const IndexedImage &image);

}  // namespace artwork
