#include "artwork/bmp.h"

#include <cstddef>

namespace artwork {
namespace {

void put16(std::vector<uint8_t> &out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

std::vector<uint8_t> headers(int width, int height, int bits, uint32_t palette_entries, uint32_t row_bytes) {
    std::vector<uint8_t> out;
    uint32_t pixel_offset = 14 + 40 + palette_entries * 4;
    uint32_t image_size = row_bytes * uint32_t(height);
    out.push_back('B');
    out.push_back('M');
    put32(out, pixel_offset + image_size);
    put32(out, 0);
    put32(out, pixel_offset);
    put32(out, 40);
    put32(out, uint32_t(width));
    put32(out, uint32_t(height));  // positive: rows stored bottom-up
    put16(out, 1);
    put16(out, uint16_t(bits));
    put32(out, 0);  // no compression
    put32(out, image_size);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, palette_entries);
    put32(out, 0);
    return out;
}

}  // namespace

std::vector<uint8_t> encode_bmp_8bit(int width, int height, const IndexedImage &image) {
    uint32_t row_bytes = (uint32_t(width) + 3) & ~3u;
    std::vector<uint8_t> out = headers(width, height, 8, 256, row_bytes);
    for (uint32_t c : image.palette) put32(out, c);  // BGR0 as little-endian 0x00RRGGBB
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t *row = image.indices.data() + std::size_t(y) * width;
        out.insert(out.end(), row, row + width);
        for (uint32_t pad = uint32_t(width); pad < row_bytes; ++pad) out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> encode_bmp_8bit(int width, int height, const std::vector<uint32_t> &rgb) {
    return encode_bmp_8bit(width, height, quantize(rgb));
}

std::vector<uint8_t> encode_bmp_24bit(int width, int height, const std::vector<uint32_t> &rgb) {
    uint32_t row_bytes = (uint32_t(width) * 3 + 3) & ~3u;
    std::vector<uint8_t> out = headers(width, height, 24, 0, row_bytes);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            uint32_t c = rgb[std::size_t(y) * width + x];
            out.push_back(uint8_t(c));
            out.push_back(uint8_t(c >> 8));
            out.push_back(uint8_t(c >> 16));
        }
        for (uint32_t pad = uint32_t(width) * 3; pad < row_bytes; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace artwork
