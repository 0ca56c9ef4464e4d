// picture_tiles.h - changed boxes of a window as one binary WebSocket message of PNG tiles.
//
// Message layout, little-endian 32-bit words: window id, window width, window height, tile
// count; then per tile x, y, width, height, byte count, followed by the tile's bytes: a PNG
// (8-bit RGB: framebuffers are opaque), or, when the count's top bit is set, the pixels as they
// are, 3 bytes each (red, green, blue), rows from the top. A few changed pixels cost less so
// than a PNG's own chunks. The page draws the tiles in order at their places.
#pragma once

#include "serve_hub.h"

#include <string>

namespace host {

// A box of opaque ARGB pixels as an 8-bit RGB PNG, compressed for speed.
std::string encode_png_tile(const uint32_t *pixels, int width, int height);

// A tile's byte count with this bit set: its pixels as they are, unencoded.
constexpr uint32_t kRawTileBit = 0x80000000u;

// The tiles of an update, encoded (`update.tiles` must hold every box's pixels).
std::string encode_tiles(const WindowUpdate &update);

// The whole message: the header words, then the encoded tiles of `encode_tiles`.
std::string update_message(const WindowUpdate &update, const std::string &encoded_tiles);

}  // namespace host
