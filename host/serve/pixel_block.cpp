#include "serve/pixel_block.h"

#include "core/host_error.h"

#include <libdeflate.h>

#include <memory>

namespace host {
namespace {

// Blocks up to this size go as they are. Deflating one costs 10-20 us on the server's thread
// (most of it the first touch of the compressor's code and tables each frame): worth it for a
// hand's step of a few hundred pixels, not for the few bytes of a sweep hand's frame
// (panel-host bench --serve: the preparing of a frame and the idle rate at rest).
constexpr size_t kMostAlwaysRawBytes = 1024;

struct FreeCompressor {
    void operator()(libdeflate_compressor *c) const { libdeflate_free_compressor(c); }
};
struct FreeDecompressor {
    void operator()(libdeflate_decompressor *d) const { libdeflate_free_decompressor(d); }
};

std::string deflated_planes(const std::vector<uint32_t> &pixels) {
    const size_t n = pixels.size();
    std::string planes(3 * n, '\0');
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = pixels[i];
        const uint8_t r = uint8_t(p >> 16), g = uint8_t(p >> 8), b = uint8_t(p);
        planes[i] = char(g);
        planes[n + i] = char(uint8_t(r - g));
        planes[2 * n + i] = char(uint8_t(b - g));
    }
    // One compressor for each thread that encodes (the server's), kept: making one costs more
    // than the compression of a block. The fastest level: the blocks are small, and the better
    // levels save a few bytes of hundreds.
    thread_local std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(libdeflate_alloc_compressor(1));
    if (!compressor) throw HostError("out of memory for a picture's pixel block");
    std::string out(libdeflate_deflate_compress_bound(compressor.get(), planes.size()), '\0');
    out.resize(libdeflate_deflate_compress(compressor.get(), planes.data(), planes.size(), out.data(), out.size()));
    return out;
}

}  // namespace

PixelBlock encode_pixel_block(const std::vector<uint32_t> &pixels) {
    PixelBlock block;
    if (pixels.size() * 3 > kMostAlwaysRawBytes) {
        block.bytes = deflated_planes(pixels);
        block.deflated = block.bytes.size() < pixels.size() * 3;
        if (block.deflated) return block;
    }
    block.bytes.resize(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        block.bytes[3 * i] = char(pixels[i] >> 16 & 0xFF);
        block.bytes[3 * i + 1] = char(pixels[i] >> 8 & 0xFF);
        block.bytes[3 * i + 2] = char(pixels[i] & 0xFF);
    }
    return block;
}

std::vector<uint32_t> decode_pixel_block(std::string_view bytes, bool deflated, size_t count) {
    std::string planes;
    if (deflated) {
        std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(libdeflate_alloc_decompressor());
        if (!decompressor) throw HostError("out of memory for a picture's pixel block");
        planes.resize(3 * count);
        size_t got = 0;
        // Short output is an answer here (a block of fewer pixels), told apart below.
        const libdeflate_result r =
            libdeflate_deflate_decompress(decompressor.get(), bytes.data(), bytes.size(), planes.data(), planes.size(), &got);
        if (r == LIBDEFLATE_INSUFFICIENT_SPACE)
            throw HostError("a picture's pixel block holds more than its " + std::to_string(count) + " pixels");
        if (r != LIBDEFLATE_SUCCESS && r != LIBDEFLATE_SHORT_OUTPUT) throw HostError("a picture's pixel block does not inflate");
        planes.resize(got);
    }
    const std::string_view in = deflated ? std::string_view(planes) : bytes;
    if (in.size() != 3 * count)
        throw HostError("a picture's pixel block holds " + std::to_string(in.size()) + " bytes for " + std::to_string(count) +
                        " pixels");
    std::vector<uint32_t> pixels(count);
    for (size_t i = 0; i < count; ++i) {
        uint8_t r, g, b;
        if (deflated) {
            g = uint8_t(in[i]);
            r = uint8_t(g + uint8_t(in[count + i]));
            b = uint8_t(g + uint8_t(in[2 * count + i]));
        } else {
            r = uint8_t(in[3 * i]);
            g = uint8_t(in[3 * i + 1]);
            b = uint8_t(in[3 * i + 2]);
        }
        pixels[i] = 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    }
    return pixels;
}

}  // namespace host
