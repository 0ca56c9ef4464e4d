// png_file.h - window snapshots as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Writes `width` x `height` premultiplied ARGB words (rows from the top) as an 8-bit RGBA PNG.
// Throws HostError naming the file when it cannot be written.
void write_png(const std::string &path, const uint32_t *pixels, int width, int height);

struct PngImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, not premultiplied, rows from the top
};

// Reads an 8-bit RGB or RGBA PNG (as write_png makes them); throws HostError naming the file.
PngImage read_png(const std::string &path);

}  // namespace host
