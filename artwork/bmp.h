// bmp.h - Windows bitmap files, as the modules' bitmap resources carry them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artwork {

// An 8-bit palette bitmap. Pictures with at most 256 colours keep them exactly; others are
// reduced to a fixed colour cube. Pure black always stays pure black (the transparent colour).
std::vector<uint8_t> encode_bmp_8bit(int width, int height, const std::vector<uint32_t> &rgb);

// A 24-bit bitmap.
std::vector<uint8_t> encode_bmp_24bit(int width, int height, const std::vector<uint32_t> &rgb);

}  // namespace artwork
