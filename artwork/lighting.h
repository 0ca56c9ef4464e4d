// lighting.h - the night copy of a picture: the day picture darkened.
#pragma once

#include <cstdint>
#include <vector>

namespace artwork {

// How bright a night picture is against its day picture.
inline constexpr double kNightBrightness = 0.32;

// Every channel scaled by `brightness`. Transparent pixels stay transparent and no other pixel
// becomes transparent, so the night copy covers exactly what the day copy covers.
std::vector<uint32_t> darkened(const std::vector<uint32_t> &rgb, double brightness = kNightBrightness);

// A night picture with the luminous paint glowing on it: each channel the brighter of the two
// (the paint's anti-aliased edges fade into the picture under them).
std::vector<uint32_t> with_paint(const std::vector<uint32_t> &night, const std::vector<uint32_t> &paint);

}  // namespace artwork
