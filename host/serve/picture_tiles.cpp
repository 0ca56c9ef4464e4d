#include "picture_tiles.h"

#include "host_error.h"

#include <png.h>

#include <cstring>

namespace host {
namespace {

void append_word(std::string &out, uint32_t v) {
    char b[4] = {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
    out.append(b, 4);
}

void write_to_string(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), length);
}

void flush_nothing(png_structp) {}

// Up to this size a tile's pixels go as they are: a PNG of them would be no smaller (its
// chunks alone take some 60 bytes) and cost an encoding.
constexpr size_t kMostRawTileBytes = 192;
// Up to this size a tile goes as its PNG or as it is, whichever is smaller (the antialiased edge
// of a turning hand hardly compresses).
constexpr size_t kMostRawTriedBytes = 3 * 1024;

}  // namespace

std::string encode_png_tile(const uint32_t *pixels, int width, int height) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw HostError("out of memory for a picture tile");
    }
    std::vector<uint8_t> row(size_t(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw HostError("cannot encode a picture tile");
    }
    png_set_write_fn(png, &out, write_to_string, flush_nothing);
    // Fast deflate with the Sub filter: panel pictures are mostly flat paint and smooth
    // gradients, where this costs little and loses little against the best settings (run-length
    // deflate was no faster here and made the first picture nearly twice as large).
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t *p = pixels + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            uint8_t *o = &row[size_t(x) * 3];
            o[0] = uint8_t(p[x] >> 16);
            o[1] = uint8_t(p[x] >> 8);
            o[2] = uint8_t(p[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string encode_tiles(const WindowUpdate &update) {
    std::string out;
    for (const TilePixels &t : update.tiles) {
        const int width = t.box.x1 - t.box.x0, height = t.box.y1 - t.box.y0;
        append_word(out, uint32_t(t.box.x0));
        append_word(out, uint32_t(t.box.y0));
        append_word(out, uint32_t(width));
        append_word(out, uint32_t(height));
        const size_t raw_bytes = t.pixels.size() * 3;
        std::string png;
        if (raw_bytes > kMostRawTileBytes) png = encode_png_tile(t.pixels.data(), width, height);
        if (raw_bytes <= kMostRawTileBytes || (raw_bytes <= kMostRawTriedBytes && raw_bytes <= png.size())) {
            append_word(out, uint32_t(raw_bytes) | kRawTileBit);
            for (uint32_t p : t.pixels) {
                const char rgb[3] = {char(p >> 16 & 0xFF), char(p >> 8 & 0xFF), char(p & 0xFF)};
                out.append(rgb, 3);
            }
            continue;
        }
        append_word(out, uint32_t(png.size()));
        out += png;
    }
    return out;
}

std::string update_message(const WindowUpdate &update, const std::string &encoded_tiles) {
    std::string out;
    append_word(out, uint32_t(update.window));
    append_word(out, uint32_t(update.width));
    append_word(out, uint32_t(update.height));
    append_word(out, uint32_t(update.boxes.size()));
    out += encoded_tiles;
    return out;
}

}  // namespace host
