#include "bmp.h"

#include <map>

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

uint8_t cube_index(uint32_t c) {
    // 6 x 7 x 6 cube from index 1; index 0 is black.
    if ((c & 0xFFFFFF) == 0) return 0;
    int r = int((c >> 16) & 0xFF) * 5 / 255, g = int((c >> 8) & 0xFF) * 6 / 255, b = int(c & 0xFF) * 5 / 255;
    int i = 1 + (r * 7 + g) * 6 + b;
    return uint8_t(i == 1 ? 1 : i);  // index 1 is the cube's own black; keep it distinct from 0
}

}  // namespace

std::vector<uint8_t> encode_bmp_8bit(int width, int height, const std::vector<uint32_t> &rgb) {
    std::map<uint32_t, uint8_t> exact;
    exact[0] = 0;
    for (uint32_t c : rgb) {
        if (exact.size() > 256) break;
        exact.emplace(c & 0xFFFFFF, uint8_t(exact.size()));
    }
    bool use_exact = exact.size() <= 256;
    std::vector<uint32_t> palette(256, 0);
    if (use_exact) {
        for (auto [colour, index] : exact) palette[index] = colour;
    } else {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    palette[1 + (r * 7 + g) * 6 + b] = uint32_t(r * 51) << 16 | uint32_t(g * 255 / 6) << 8 | uint32_t(b * 51);
        palette[1] = 0x010101;  // near-black, so dark pixels do not turn transparent
    }
    uint32_t row_bytes = (uint32_t(width) + 3) & ~3u;
    std::vector<uint8_t> out = headers(width, height, 8, 256, row_bytes);
    for (uint32_t c : palette) put32(out, c);  // BGR0 as little-endian 0x00RRGGBB
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            uint32_t c = rgb[std::size_t(y) * width + x] & 0xFFFFFF;
            out.push_back(use_exact ? exact[c] : cube_index(c));
        }
        for (uint32_t pad = uint32_t(width); pad < row_bytes; ++pad) out.push_back(0);
    }
    return out;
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
