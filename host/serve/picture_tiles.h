// picture_tiles.h - changed boxes of a window as one binary WebSocket message of PNG tiles.
//
// Message layout, little-endian 32-bit words: window id, window width, window height, tile
// count; then the tiles, each one of two kinds:
//   a PNG tile: x, y, width, height, byte count, then the PNG (8-bit RGB: framebuffers are
//     opaque);
//   a small tile, when the first word's top bit is set: that word holds x in its bits 16-30
//     and y in bits 0-15, the next one width (bits 16-31) and height (0-15); its pixels are in
//     the message's pixel block.
// When there are small tiles, the pixel block follows the tiles: a byte count, its top bit set
// when the block is a PNG, then the bytes. They are the small tiles' pixels one after another
// (each rows from the top), 3 bytes each (red, green, blue), or a PNG of them laid in rows of
// kBlockWidth pixels, whichever is smaller. The few pixels a turning hand changes in a frame
// so cost neither a PNG's chunks each nor a full header each. The page draws the tiles in
// order at their places.
#pragma once

#include "serve/serve_hub.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {

// A box of opaque ARGB pixels as an 8-bit RGB PNG, compressed for speed.
std::string encode_png_tile(const uint32_t *pixels, int width, int height);

// A tile's first word with this bit set: a small tile, its pixels in the pixel block. The pixel
// block's byte count with it set: the block is a PNG.
constexpr uint32_t kSmallTileBit = 0x80000000u;
constexpr int kBlockWidth = 256;

// A message as read back (the bench and the tests read what the page reads).
struct MessageView {
    struct Tile {
        Box box;
        bool small = false;
        std::string_view png;  // a PNG tile's
        size_t first_pixel = 0;  // a small tile's, in the pixel block
    };
    int window = 0, width = 0, height = 0;
    std::vector<Tile> tiles;
    bool block_png = false;
    std::string_view block;
};
// Throws HostError when the message is cut short or malformed.
MessageView read_message(const std::string &message);

// The tiles of an update, encoded (`update.tiles` must hold every box's pixels).
std::string encode_tiles(const WindowUpdate &update);

// The whole message: the header words, then the encoded tiles of `encode_tiles`.
std::string update_message(const WindowUpdate &update, const std::string &encoded_tiles);

}  // namespace host
