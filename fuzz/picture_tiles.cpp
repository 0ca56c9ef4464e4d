// The picture messages the server builds, from arbitrary windows and changed boxes: what the
// server encodes (PNG tiles, small tiles and their pixel block, raw or deflated as planes) reads
// back to exactly the window's pixels in every box, each tile where it was. The bytes are also
// read as a message as they are, which must be refused with a reason or read within them.
#include "core/host_error.h"
#include "serve/picture_tiles.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool held, const char *what) {
    if (held) return;
    std::fprintf(stderr, "picture tiles: %s\n", what);
    std::abort();
}

// The fuzzer's bytes, read as numbers; zeros once they run out.
class Bytes {
public:
    Bytes(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    uint32_t u8() { return at_ < size_ ? data_[at_++] : 0; }
    uint32_t u16() { return u8() | u8() << 8; }
    bool left() const { return at_ < size_; }

private:
    const uint8_t *data_;
    size_t size_, at_ = 0;
};

// A PNG tile as RGB pixels, decoded by libpng apart from the host's own reader.
std::vector<uint32_t> png_pixels(std::string_view png, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    check(png_image_begin_read_from_memory(&image, png.data(), png.size()) != 0, "a PNG tile libpng cannot read");
    check(int(image.width) == width && int(image.height) == height, "a PNG tile of another size than its box");
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    check(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0, "a PNG tile cut short");
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return pixels;
}

// A window of the fuzzer's making: flat paint, smooth ramps (which deflate) and noise (which
// does not), as a delta a pixel from the bytes.
std::vector<uint32_t> window_pixels(Bytes &in, int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    const uint32_t spread = in.u8();  // 0: flat; small: ramps; large: noise
    uint32_t seed = in.u16() | 1, colour = in.u16() << 8 | in.u8();
    for (uint32_t &p : pixels) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t step = spread ? (seed >> 8) % (spread + 1) : 0;
        colour += step * 0x010101u + (step & 1) * 0x000100u;
        p = 0xFF000000u | (colour & 0xFFFFFFu);
    }
    return pixels;
}

void round_trip(const uint8_t *data, size_t size) {
    Bytes in(data, size);
    host::WindowUpdate u;
    u.window = int(in.u8());
    u.width = 1 + int(in.u16() % 320);
    u.height = 1 + int(in.u16() % 320);
    const std::vector<uint32_t> window = window_pixels(in, u.width, u.height);
    // Boxes, mostly small (a needle's sliver), some as large as the window.
    const int boxes = int(in.u8() % 48);
    for (int i = 0; i < boxes && in.left(); ++i) {
        host::Box b;
        b.x0 = int(in.u16() % uint32_t(u.width));
        b.y0 = int(in.u16() % uint32_t(u.height));
        const uint32_t most = (in.u8() & 1) ? 0xFFFFu : 40;
        b.x1 = b.x0 + 1 + int(in.u16() % std::min<uint32_t>(most, uint32_t(u.width - b.x0)));
        b.y1 = b.y0 + 1 + int(in.u16() % std::min<uint32_t>(most, uint32_t(u.height - b.y0)));
        host::TilePixels t{b, {}};
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) t.pixels.push_back(window[size_t(y) * size_t(u.width) + size_t(x)]);
        u.boxes.push_back(b);
        u.tiles.push_back(std::move(t));
    }
    const std::string message = host::update_message(u, host::encode_tiles(u));

    const host::MessageView m = host::read_message(message);
    check(m.window == u.window && m.width == u.width && m.height == u.height, "the header reads back otherwise");
    check(m.tiles.size() == u.boxes.size(), "another number of tiles");
    const std::vector<uint32_t> block = m.block_pixel_count ? host::block_pixels(m) : std::vector<uint32_t>{};
    check(!m.block_deflated || m.block.size() < 3 * m.block_pixel_count, "a deflated block no smaller than raw");
    for (size_t i = 0; i < m.tiles.size(); ++i) {
        const host::MessageView::Tile &t = m.tiles[i];
        const host::Box &b = u.boxes[i];
        check(t.box.x0 == b.x0 && t.box.y0 == b.y0 && t.box.x1 == b.x1 && t.box.y1 == b.y1, "a tile in another place");
        const int w = b.x1 - b.x0, h = b.y1 - b.y0;
        std::vector<uint32_t> pixels;
        if (t.small) {
            check(size_t(w) * size_t(h) <= host::kMostSmallTilePixels, "a small tile too large");
            check(t.first_pixel + size_t(w) * size_t(h) <= block.size(), "a small tile past its block");
            pixels.assign(block.begin() + long(t.first_pixel), block.begin() + long(t.first_pixel) + long(w) * h);
        } else {
            pixels = png_pixels(t.png, w, h);
        }
        check(pixels == u.tiles[i].pixels, "a tile's pixels read back otherwise");
    }
}

// The bytes as a message as they stand: refused, or read without reading past them.
void read_as_they_are(const uint8_t *data, size_t size) {
    const std::string message(reinterpret_cast<const char *>(data), size);
    try {
        const host::MessageView m = host::read_message(message);
        for (const host::MessageView::Tile &t : m.tiles)
            if (!t.small) check(t.png.data() >= message.data() && t.png.data() + t.png.size() <= message.data() + size, "a PNG past the message");
        if (m.block_pixel_count) host::block_pixels(m);
    } catch (const host::HostError &) {
        // refused, with a reason
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    round_trip(data, size);
    read_as_they_are(data, size);
    return 0;
}
