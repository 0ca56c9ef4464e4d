// picture_tiles.h - changed boxes of a window as one binary WebSocket message of PNG tiles.
//
// Message layout, little-endian 32-bit words: window id, window width, window height, tile
// count; then per tile x, y, width, height, PNG byte count, followed by the PNG (8-bit RGB:
// framebuffers are opaque). The page draws the tiles in order at their places.
#pragma once

#include "serve/serve_hub.h"

#include <string>

namespace host {

// A box of opaque ARGB pixels as an 8-bit RGB PNG, compressed for speed.
std::string encode_png_tile(const uint32_t *pixels, int width, int height);

// The tiles of an update, encoded (`update.tiles` must hold every box's pixels).
std::string encode_tiles(const WindowUpdate &update);

// The whole message: the header words, then the encoded tiles of `encode_tiles`.
std::string update_message(const WindowUpdate &update, const std::string &encoded_tiles);

}  // namespace host
