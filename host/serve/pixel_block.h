// pixel_block.h - the small tiles' pixels of a picture message, as one block.
//
// The block is the pixels one after another, either as they are (3 bytes each: red, green,
// blue) or deflated (raw deflate, no zlib header) as three planes: every pixel's green, then
// every red minus green, then every blue minus green (each modulo 256). The pixels a turning
// hand changes are its antialiased edges, a ramp between two paints of nearly the same hue:
// green carries the ramp, and the two differences are nearly constant, so the planes deflate
// to about half of their size where a PNG of the same pixels saved a fifth. The page
// inflates them with the browser's own DecompressionStream.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct PixelBlock {
    std::string bytes;
    bool deflated = false;
};

// Opaque ARGB pixels as they are up to a kilobyte (deflating a few hundred bytes costs more
// time than it saves), past it in whichever form is smaller.
PixelBlock encode_pixel_block(const std::vector<uint32_t> &pixels);

// Back to opaque ARGB pixels; throws HostError unless the block holds exactly `count`.
std::vector<uint32_t> decode_pixel_block(std::string_view bytes, bool deflated, size_t count);

}  // namespace host
