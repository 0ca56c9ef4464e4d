// bmp.h - Windows bitmap files, as the modules' bitmap resources carry them.
#pragma once

#include "artwork/palette.h"

#include <cstdint>
#include <vector>

namespace artwork {

// An 8-bit palette bitmap of an indexed picture (see palette.h: index 0 is the transparent black).
std::vector<uint8_t> encode_bmp_8bit(int width, int height, const IndexedImage &image);

// An 8-bit palette bitmap of 0xRRGGBB pixels, reduced by quantize().
std::vector<uint8_t> encode_bmp_8bit(int width, int height, const std::vector<uint32_t> &rgb);

// A 24-bit bitmap.
std::vector<uint8_t> encode_bmp_24bit(int width, int height, const std::vector<uint32_t> &rgb);

}  // namespace artwork
