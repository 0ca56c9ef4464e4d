// bitmap.h - module pictures decoded for drawing: premultiplied ARGB, black made transparent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct Bitmap {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;          // as stored in the module: 8 or 24 (or 4, 32)
    std::vector<uint32_t> pixels;    // premultiplied ARGB, rows from the top; black has alpha 0
};

// Decodes a .bmp file's bytes (uncompressed 1, 4, 8, 24 or 32 bits). Throws HostError
// with `what` in the message when the bytes are not such a bitmap.
std::shared_ptr<const Bitmap> decode_bmp(const uint8_t *data, size_t size, const std::string &what);

}  // namespace host
