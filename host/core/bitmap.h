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

// The most pixels a picture may have each way.
inline constexpr int kMaxBitmapSide = 16384;
// The bytes of a .bmp file's headers, enough for bmp_size.
inline constexpr size_t kBmpHeaderBytes = 54;

struct BitmapSize {
    int width = 0, height = 0;
};

// The size a .bmp file's headers give (its first kBmpHeaderBytes bytes are enough), without
// decoding it; throws HostError with `what` in the message when the headers are not a bitmap's
// or give a side larger than `max_side`.
BitmapSize bmp_size(const uint8_t *data, size_t size, const std::string &what, int max_side = kMaxBitmapSide);

// Decodes a .bmp file's bytes (uncompressed 1, 4, 8, 24 or 32 bits). Throws HostError
// with `what` in the message when the bytes are not such a bitmap, or a side is larger
// than `max_side`.
std::shared_ptr<const Bitmap> decode_bmp(const uint8_t *data, size_t size, const std::string &what,
                                         int max_side = kMaxBitmapSide);

}  // namespace host
