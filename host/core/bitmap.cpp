#include "core/bitmap.h"

#include "core/host_error.h"

#include <cstring>

namespace host {
namespace {

uint32_t read32(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t read16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }

// Black is the transparent colour of module pictures.
uint32_t opaque_or_clear(uint32_t rgb) { return (rgb & 0xFFFFFF) == 0 ? 0 : 0xFF000000u | rgb; }

}  // namespace

BitmapSize bmp_size(const uint8_t *data, size_t size, const std::string &what, int max_side) {
    auto fail = [&](const std::string &why) { throw HostError(what + ": " + why); };
    if (size < kBmpHeaderBytes || data[0] != 'B' || data[1] != 'M') fail("not a bitmap");
    if (read32(data + 14) < 40) fail("damaged bitmap header");
    const int32_t width = int32_t(read32(data + 18));
    const int32_t height = int32_t(read32(data + 22));  // negative: a top-down picture
    if (height < -kMaxBitmapSide || width <= 0 || height == 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        fail("bad bitmap size");
    const BitmapSize result{width, height < 0 ? -height : height};
    if (result.width > max_side || result.height > max_side)
        fail("the picture is " + std::to_string(result.width) + " x " + std::to_string(result.height) +
             " pixels, more than the " + std::to_string(max_side) + " x " + std::to_string(max_side) + " it may have");
    return result;
}

std::shared_ptr<const Bitmap> decode_bmp(const uint8_t *data, size_t size, const std::string &what, int max_side) {
    auto fail = [&](const char *why) { throw HostError(what + ": " + why); };
    const BitmapSize dimensions = bmp_size(data, size, what, max_side);  // checked before anything is allocated
    uint32_t pixel_offset = read32(data + 10);
    uint32_t info_size = read32(data + 14);
    if (14 + uint64_t(info_size) > size) fail("damaged bitmap header");
    int32_t width = dimensions.width;
    int32_t height = dimensions.height;
    uint16_t bits = read16(data + 28);
    uint32_t compression = read32(data + 30);
    uint32_t colours = read32(data + 46);
    bool bottom_up = int32_t(read32(data + 22)) > 0;
    if (compression != 0) fail("compressed bitmaps are not supported");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) fail("unsupported bit depth");
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        uint32_t count = colours ? colours : 1u << bits;
        if (count > 256) fail("bad palette size");
        uint64_t at = 14 + uint64_t(info_size);
        if (at + count * 4 > size) fail("palette lies past the end");
        for (uint32_t i = 0; i < count; ++i) palette.push_back(read32(data + at + i * 4) & 0xFFFFFF);
    }
    uint64_t row_bytes = (uint64_t(width) * bits + 31) / 32 * 4;
    // The pixels follow the headers and the palette; an offset back into them is a damaged file.
    const uint64_t headers_end = 14 + uint64_t(info_size) + palette.size() * 4;
    if (pixel_offset < headers_end) fail("the pixels' offset points into the headers");
    if (pixel_offset + row_bytes * uint64_t(height) > size) fail("pixels lie past the end");

    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bits_per_pixel = bits;
    bitmap->pixels.resize(size_t(width) * height);
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t *src = data + pixel_offset + row_bytes * uint64_t(bottom_up ? height - 1 - row : row);
        uint32_t *dst = bitmap->pixels.data() + size_t(row) * width;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t rgb;
            if (bits <= 8) {
                unsigned index = bits == 8 ? src[x]
                               : bits == 4 ? (src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF
                                           : (src[x / 8] >> (7 - x % 8)) & 1;
                rgb = index < palette.size() ? palette[index] : 0;
            } else {
                const uint8_t *p = src + x * (bits / 8);
                rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            }
            dst[x] = opaque_or_clear(rgb);
        }
    }
    return bitmap;
}

}  // namespace host
