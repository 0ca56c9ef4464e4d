// The small tiles' pixel block: each form comes back as it went, the smaller form is chosen, and
// a block that does not hold its pixels is refused.
#include "core/host_error.h"
#include "serve/pixel_block.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The edge of a light hand on a dark face, as antialiasing paints it: a ramp of near-greys.
std::vector<uint32_t> antialiased_edges(size_t count) {
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t g = uint32_t(7 + (i * 37) % 239), b = g > 200 ? g - 7 : g + 1;
        pixels.push_back(0xFF000000u | g << 16 | g << 8 | b);
    }
    return pixels;
}

TEST(PixelBlock, ComesBackAsItWentInTheSmallerForm) {
    std::mt19937 random(7);
    std::vector<uint32_t> noise;
    for (int i = 0; i < 400; ++i) noise.push_back(0xFF000000u | (random() & 0xFFFFFF));
    struct Case {
        const char *what;
        std::vector<uint32_t> pixels;
        bool deflated;
    } cases[] = {
        {"a hand's antialiased edges", antialiased_edges(480), true},
        {"a few pixels", antialiased_edges(5), false},
        {"noise, which does not deflate", noise, false},
        {"nothing", {}, false},
    };
    for (const Case &c : cases) {
        const host::PixelBlock block = host::encode_pixel_block(c.pixels);
        EXPECT_EQ(block.deflated, c.deflated) << c.what;
        EXPECT_LE(block.bytes.size(), c.pixels.size() * 3) << c.what;
        EXPECT_EQ(host::decode_pixel_block(block.bytes, block.deflated, c.pixels.size()), c.pixels) << c.what;
    }
    // The planes of green and of the two differences deflate to well under the raw bytes.
    EXPECT_LT(host::encode_pixel_block(antialiased_edges(480)).bytes.size(), 480u * 3 * 2 / 3);
}

TEST(PixelBlock, RefusesABlockThatDoesNotHoldItsPixels) {
    const std::vector<uint32_t> pixels = antialiased_edges(400);
    const host::PixelBlock block = host::encode_pixel_block(pixels);
    ASSERT_TRUE(block.deflated);
    EXPECT_THROW(host::decode_pixel_block(block.bytes, true, 399), host::HostError) << "more pixels than said";
    EXPECT_THROW(host::decode_pixel_block(block.bytes, true, 401), host::HostError) << "fewer pixels than said";
    EXPECT_THROW(host::decode_pixel_block(block.bytes.substr(0, block.bytes.size() / 2), true, 400), host::HostError) << "cut short";
    EXPECT_THROW(host::decode_pixel_block("not deflate at all", true, 6), host::HostError) << "not deflate";
    EXPECT_THROW(host::decode_pixel_block(std::string(8, 'x'), false, 3), host::HostError) << "raw bytes for other pixels";
}

}  // namespace
