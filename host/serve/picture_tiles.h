// picture_tiles.h - changed boxes of a window as one binary WebSocket message of tiles.
//
// Message layout, little-endian: the window id (32 bits), then 16 bits each: window width,
// window height, tile count; then the tiles, each one of two kinds:
//   a PNG tile: 16 bits each x, y, width, height, a 32-bit byte count, then the PNG (8-bit RGB:
//     framebuffers are opaque);
//   a small tile, when the top bit of its first 16 bits is set: x in the other 15, then 16-bit
//     y, then 8 bits each of width - 1 and height - 1; its pixels are in the message's pixel
//     block.
// When there are small tiles, the pixel block follows the tiles: a 32-bit byte count, its top
// bit set when the block is deflated, then the bytes: the small tiles' pixels one after another
// (each rows from the top), as pixel_block.h lays them. The few pixels a turning hand changes
// in a frame so cost neither a PNG's chunks each nor more than 6 bytes of header each. The page
// draws the tiles in order at their places.
#pragma once

#include "serve/serve_hub.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {

// A box of opaque ARGB pixels as an 8-bit RGB PNG, compressed for speed.
std::string encode_png_tile(const uint32_t *pixels, int width, int height);

// A tile's first 16 bits with this bit set: a small tile, its pixels in the pixel block.
constexpr uint16_t kSmallTileBit = 0x8000u;
// The pixel block's byte count with this bit set: the block is deflated.
constexpr uint32_t kDeflatedBlockBit = 0x80000000u;
// Small tiles: at most this many pixels, and this many a side.
constexpr size_t kMostSmallTilePixels = 1024;
constexpr int kMostSmallTileSide = 256;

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
    bool block_deflated = false;
    std::string_view block;
    size_t block_pixel_count = 0;  // the small tiles' pixels
};
// Throws HostError when the message is cut short or malformed.
MessageView read_message(const std::string &message);
// The small tiles' pixels of a message read back, opaque ARGB (pixel_block.h).
std::vector<uint32_t> block_pixels(const MessageView &message);

// The tiles of an update, encoded (`update.tiles` must hold every box's pixels).
std::string encode_tiles(const WindowUpdate &update);

// The whole message: the header words, then the encoded tiles of `encode_tiles`.
std::string update_message(const WindowUpdate &update, const std::string &encoded_tiles);

}  // namespace host
