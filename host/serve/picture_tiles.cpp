#include "serve/picture_tiles.h"

#include "core/host_error.h"
#include "render/png_structs.h"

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

// Tiles up to this many pixels are small: their pixels travel together in the pixel block.
constexpr size_t kMostSmallTilePixels = 1024;
// Up to this size the pixel block goes as it is. The antialiased edges of turning hands hardly
// compress: a PNG of a few hundred such pixels saves some bytes a frame and costs an encoding
// of tens of microseconds (panel-host bench --serve: one needle moving).
constexpr size_t kMostRawBlockBytes = 1024;

void append_rgb(std::string &out, uint32_t p) {
    const char rgb[3] = {char(p >> 16 & 0xFF), char(p >> 8 & 0xFF), char(p & 0xFF)};
    out.append(rgb, 3);
}

}  // namespace

std::string encode_png_tile(const uint32_t *pixels, int width, int height) {
    std::string out;
    std::vector<uint8_t> row(size_t(width) * 3);
    PngWriteStructs structs;  // before the setjmp, so an error's jump and throw destroy it
    if (!structs) throw HostError("out of memory for a picture tile");
    png_structp png = structs.png;
    png_infop info = structs.info;
    if (setjmp(png_jmpbuf(png))) throw HostError("cannot encode a picture tile");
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
    return out;
}

std::string encode_tiles(const WindowUpdate &update) {
    std::string out;
    std::vector<uint32_t> block;  // the small tiles' pixels, one after another
    for (const TilePixels &t : update.tiles) {
        const int width = t.box.x1 - t.box.x0, height = t.box.y1 - t.box.y0;
        const bool fits_small_header = t.box.x0 < 0x8000 && t.box.y0 < 0x10000 && width < 0x10000 && height < 0x10000;
        if (fits_small_header && t.pixels.size() <= kMostSmallTilePixels) {
            append_word(out, kSmallTileBit | uint32_t(t.box.x0) << 16 | uint32_t(t.box.y0));
            append_word(out, uint32_t(width) << 16 | uint32_t(height));
            block.insert(block.end(), t.pixels.begin(), t.pixels.end());
            continue;
        }
        std::string png = encode_png_tile(t.pixels.data(), width, height);
        append_word(out, uint32_t(t.box.x0));
        append_word(out, uint32_t(t.box.y0));
        append_word(out, uint32_t(width));
        append_word(out, uint32_t(height));
        append_word(out, uint32_t(png.size()));
        out += png;
    }
    if (block.empty()) return out;
    std::string png;
    if (block.size() * 3 > kMostRawBlockBytes) {
        const size_t pixels = block.size(), rows = (pixels + kBlockWidth - 1) / kBlockWidth;
        const int width = rows > 1 ? kBlockWidth : int(pixels);
        block.resize(rows * size_t(width), 0xFF000000u);  // the last row filled up
        png = encode_png_tile(block.data(), width, int(rows));
        block.resize(pixels);
    }
    if (!png.empty() && png.size() < block.size() * 3) {
        append_word(out, uint32_t(png.size()) | kSmallTileBit);
        out += png;
    } else {
        append_word(out, uint32_t(block.size() * 3));
        for (uint32_t p : block) append_rgb(out, p);
    }
    return out;
}

MessageView read_message(const std::string &message) {
    auto word = [&](size_t at) {
        if (at + 4 > message.size()) throw HostError("a picture message cut short at byte " + std::to_string(at));
        return uint32_t(uint8_t(message[at])) | uint32_t(uint8_t(message[at + 1])) << 8 |
               uint32_t(uint8_t(message[at + 2])) << 16 | uint32_t(uint8_t(message[at + 3])) << 24;
    };
    MessageView m;
    m.window = int(word(0));
    m.width = int(word(4));
    m.height = int(word(8));
    size_t at = 16, small_pixels = 0;
    for (uint32_t i = 0, n = word(12); i < n; ++i) {
        MessageView::Tile t;
        if (word(at) & kSmallTileBit) {
            const uint32_t place = word(at), size = word(at + 4);
            t.small = true;
            t.box = Box{int(place >> 16 & 0x7FFF), int(place & 0xFFFF), 0, 0};
            t.box.x1 = t.box.x0 + int(size >> 16);
            t.box.y1 = t.box.y0 + int(size & 0xFFFF);
            t.first_pixel = small_pixels;
            small_pixels += size_t(size >> 16) * size_t(size & 0xFFFF);
            at += 8;
        } else {
            t.box = Box{int(word(at)), int(word(at + 4)), 0, 0};
            t.box.x1 = t.box.x0 + int(word(at + 8));
            t.box.y1 = t.box.y0 + int(word(at + 12));
            const size_t length = word(at + 16);
            at += 20;
            if (at + length > message.size()) throw HostError("a picture message cut short in tile " + std::to_string(i));
            t.png = std::string_view(message).substr(at, length);
            at += length;
        }
        m.tiles.push_back(t);
    }
    if (small_pixels == 0) return m;
    const uint32_t count = word(at);
    m.block_png = count & kSmallTileBit;
    const size_t length = count & ~kSmallTileBit;
    at += 4;
    if (at + length > message.size() || (!m.block_png && length != small_pixels * 3))
        throw HostError("a picture message's pixel block does not hold its small tiles");
    m.block = std::string_view(message).substr(at, length);
    return m;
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
