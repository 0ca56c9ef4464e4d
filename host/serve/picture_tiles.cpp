/*
 * Turns a window update into the bytes of one binary message, and reads such a message back.
 * encode_tiles gives each tile either a PNG of its own or a place in one pixel block shared by the
 * small tiles, and update_message then puts the header in front. read_message walks the same
 * layout and leaves the shared block encoded until block_pixels is called. The header counts the
 * update's boxes while the body is written from its tiles, so the two must match in number.
 */
#include "serve/picture_tiles.h"

#include "core/host_error.h"
#include "render/png_structs.h"
#include "serve/pixel_block.h"

#include <png.h>

namespace host {
namespace {

void append_u16(std::string &out, uint32_t v) {
    // Low byte first whatever the machine's own order: 0x1234 goes out as 34 12. Higher bits are
    // dropped, so callers check ranges beforehand.
    const char b[2] = {char(v & 0xFF), char(v >> 8 & 0xFF)};
    out.append(b, 2);
}

void append_u32(std::string &out, uint32_t v) {
    append_u16(out, v & 0xFFFF);
    append_u16(out, v >> 16);
}

void write_to_string(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), length);
}

// Given a null flush function, libpng falls back on one that takes the io pointer for a FILE; here
// it is a string.
void flush_nothing(png_structp) {}

}  // namespace

std::string encode_png_tile(const uint32_t *pixels, int width, int height) {
    std::string out;
    std::vector<uint8_t> row(size_t(width) * 3);
    PngWriteStructs structs;  // before the setjmp, so an error's jump and throw destroy it
    if (!structs) throw HostError("out of memory for a picture tile");
    png_structp png = structs.png;
    png_infop info = structs.info;
    // A libpng error in a later call jumps back here with a nonzero result and so becomes a
    // HostError.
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
            // The alpha byte is dropped: 0xFF102030 becomes 10 20 30.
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
        // x has only 15 bits, because the top bit of a tile's first word marks a small tile; y may
        // use all 16.
        if (t.box.x0 < 0 || t.box.y0 < 0 || t.box.x0 >= 0x8000 || t.box.y0 > 0xFFFF || width < 1 || height < 1 ||
            width > 0xFFFF || height > 0xFFFF)
            throw HostError("a picture tile's box does not fit a message");
        // The side limit lets width - 1 fit a byte (256 is sent as 255). The pixel limit also
        // applies: 256 x 4 is small, 33 x 32 (1056 pixels) becomes a PNG.
        if (t.pixels.size() <= kMostSmallTilePixels && width <= kMostSmallTileSide && height <= kMostSmallTileSide) {
            append_u16(out, kSmallTileBit | uint32_t(t.box.x0));
            append_u16(out, uint32_t(t.box.y0));
            out += char(width - 1);
            out += char(height - 1);
            // No offset is sent: the reader finds a tile's pixels by summing the areas of the
            // small tiles before it, so both must keep the same order.
            block.insert(block.end(), t.pixels.begin(), t.pixels.end());
            continue;
        }
        std::string png = encode_png_tile(t.pixels.data(), width, height);
        append_u16(out, uint32_t(t.box.x0));
        append_u16(out, uint32_t(t.box.y0));
        append_u16(out, uint32_t(width));
        append_u16(out, uint32_t(height));
        append_u32(out, uint32_t(png.size()));
        out += png;
    }
    if (block.empty()) return out;
    const PixelBlock encoded = encode_pixel_block(block);
    append_u32(out, uint32_t(encoded.bytes.size()) | (encoded.deflated ? kDeflatedBlockBit : 0));
    out += encoded.bytes;
    return out;
}

MessageView read_message(const std::string &message) {
    auto need = [&](size_t at, size_t n) {
        if (at + n > message.size()) throw HostError("a picture message cut short at byte " + std::to_string(at));
    };
    auto u8 = [&](size_t at) { return need(at, 1), uint32_t(uint8_t(message[at])); };
    auto u16 = [&](size_t at) { return need(at, 2), uint32_t(uint8_t(message[at])) | uint32_t(uint8_t(message[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    MessageView m;
    m.window = int(u32(0));
    m.width = int(u16(4));
    m.height = int(u16(6));
    // The header takes 10 bytes: a 4-byte window id and three 2-byte words.
    size_t at = 10;
    for (uint32_t i = 0, n = u16(8); i < n; ++i) {
        MessageView::Tile t;
        const uint32_t first = u16(at);
        if (first & kSmallTileBit) {
            t.small = true;
            t.box = Box{int(first & ~uint32_t(kSmallTileBit)), int(u16(at + 2)), 0, 0};
            t.box.x1 = t.box.x0 + int(u8(at + 4)) + 1;
            t.box.y1 = t.box.y0 + int(u8(at + 5)) + 1;
            // Small tiles of 4 x 2 and 3 x 3 start at pixels 0 and 8, for a total of 17.
            t.first_pixel = m.block_pixel_count;
            m.block_pixel_count += size_t(t.box.x1 - t.box.x0) * size_t(t.box.y1 - t.box.y0);
            at += 6;
        } else {
            t.box = Box{int(first), int(u16(at + 2)), 0, 0};
            t.box.x1 = t.box.x0 + int(u16(at + 4));
            t.box.y1 = t.box.y0 + int(u16(at + 6));
            const size_t length = u32(at + 8);
            at += 12;
            if (at + length > message.size()) throw HostError("a picture message cut short in tile " + std::to_string(i));
            // A view into the message, not a copy, so the message must outlive the MessageView.
            t.png = std::string_view(message).substr(at, length);
            at += length;
        }
        m.tiles.push_back(t);
    }
    if (m.block_pixel_count == 0) return m;
    const uint32_t count = u32(at);
    m.block_deflated = count & kDeflatedBlockBit;
    const size_t length = count & ~kDeflatedBlockBit;
    at += 4;
    // A raw block must hold exactly 3 bytes a pixel; a deflated one can be checked against the
    // pixel count only when inflated.
    if (at + length > message.size() || (!m.block_deflated && length != m.block_pixel_count * 3))
        throw HostError("a picture message's pixel block does not hold its small tiles");
    m.block = std::string_view(message).substr(at, length);
    return m;
}

std::vector<uint32_t> block_pixels(const MessageView &message) {
    return decode_pixel_block(message.block, message.block_deflated, message.block_pixel_count);
}

std::string update_message(const WindowUpdate &update, const std::string &encoded_tiles) {
    if (update.width > 0xFFFF || update.height > 0xFFFF || update.boxes.size() > 0xFFFF)
        throw HostError("a window's picture does not fit a message");
    std::string out;
    append_u32(out, uint32_t(update.window));
    append_u16(out, uint32_t(update.width));
    append_u16(out, uint32_t(update.height));
    append_u16(out, uint32_t(update.boxes.size()));
    out += encoded_tiles;
    return out;
}

}  // namespace host
