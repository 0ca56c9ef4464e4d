// The 8-bit encoding: black is the only transparent colour, dark paint stays visible, and
// anti-aliased art keeps its colours closely.
#include "artwork/artwork.h"
#include "artwork/bmp.h"
#include "artwork/palette.h"
#include "core/bitmap.h"
#include "core/host_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using artwork::IndexedImage;

// A picture with far more than 256 colours: white, red and green anti-aliasing ramps, a smooth
// two-colour gradient, and a scatter of near-black pixels.
std::vector<uint32_t> busy_picture(int width, int height) {
    std::vector<uint32_t> rgb(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t &p = rgb[size_t(y) * width + x];
            uint32_t t = uint32_t(x * 255 / (width - 1));
            switch (y % 5) {
            case 0: p = t << 16 | t << 8 | t; break;                     // grey ramp
            case 1: p = t << 16 | (t / 8) << 8 | (t / 10); break;        // red ramp
            case 2: p = (t / 2) << 16 | t << 8 | (t / 3); break;         // luminous green ramp
            case 3: p = uint32_t(y * 255 / height) << 16 | t << 8 | 128; break;
            case 4: p = x % 7 == 0 ? uint32_t(1 + x % 3) << 16 : 0; break;  // 0x010000..0x030000 and black
            }
        }
    return rgb;
}

int channel_error(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

TEST(Palette, BlackIsIndexZeroAndNothingElseIs) {
    struct Case {
        const char *name;
        std::vector<uint32_t> rgb;
    };
    std::vector<Case> cases = {
        {"few colours", {0, 0x010101, 0x000001, 0x010000, 0xFFFFFF, 0, 0x808080}},
        {"many colours", busy_picture(256, 40)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IndexedImage image = artwork::quantize(c.rgb);
        ASSERT_EQ(image.indices.size(), c.rgb.size());
        EXPECT_EQ(image.palette[0], 0u);
        for (int i = 1; i < 256; ++i) EXPECT_NE(image.palette[size_t(i)], 0u) << "entry " << i;
        for (size_t i = 0; i < c.rgb.size(); ++i) {
            if (c.rgb[i] == 0) EXPECT_EQ(image.indices[i], 0) << "pixel " << i;
            else EXPECT_NE(image.indices[i], 0) << "pixel " << i << " of colour " << std::hex << c.rgb[i];
        }
    }
}

TEST(Palette, FewColoursAreKeptExactly) {
    std::vector<uint32_t> rgb;
    for (uint32_t i = 0; i < 255; ++i) rgb.push_back(i * 0x010203u & 0xFFFFFF);
    rgb.push_back(0);
    IndexedImage image = artwork::quantize(rgb);
    EXPECT_EQ(artwork::expand(image), rgb);
}

// Instrument art: a shaded bezel, a black face, white marks and numerals, a red sector and
// luminous green marks, all anti-aliased: far more than 256 colours.
std::vector<uint32_t> instrument_picture() {
    using namespace artwork;
    Canvas canvas(150, 150);
    Dial dial = range_dial({75, 75}, 0, 135, 100, 405);
    draw_bezel(canvas, {.centre = {75.5, 75.5}, .width = 150, .height = 150, .ring_outer_radius = 72,
                        .ring_inner_radius = 66});
    draw_face(canvas, {75.5, 75.5}, 66);
    draw_band(canvas, dial, {.from = 80, .to = 100, .inner_radius = 56, .outer_radius = 62, .ink = {kRed, false}});
    draw_marks(canvas, dial, {.at = values(0, 100, 2), .outer_radius = 62, .length = 5, .width = 1.1});
    draw_marks(canvas, dial, {.at = values(0, 100, 10), .outer_radius = 62, .length = 9, .width = 2.3,
                              .ink = {kLuminousGreen, false}});
    draw_numerals(canvas, dial, {.at = values(0, 100, 20), .radius = 50, .size = 11});
    draw_label(canvas, {.text = "ДАВЛЕНИЕ", .at = {75, 100}, .size = 9});
    return canvas.rgb();
}

TEST(Palette, AntiAliasedArtKeepsItsColoursClosely) {
    std::vector<uint32_t> rgb = instrument_picture();
    std::vector<uint32_t> sorted = rgb;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_GT(std::unique(sorted.begin(), sorted.end()) - sorted.begin(), 400) << "the picture needs reducing";
    std::vector<uint32_t> back = artwork::expand(artwork::quantize(rgb));
    int worst = 0;
    double sum = 0;
    for (size_t i = 0; i < rgb.size(); ++i) {
        int e = channel_error(rgb[i], back[i]);
        worst = std::max(worst, e);
        sum += e;
    }
    // A fixed 6 x 7 x 6 colour cube errs by up to 25 levels per channel.
    EXPECT_LE(worst, 12);
    EXPECT_LE(sum / double(rgb.size()), 0.5);
}

TEST(Palette, ManyColoursStayClose) {
    std::vector<uint32_t> rgb = busy_picture(256, 40);  // some 1800 colours in smooth ramps
    std::vector<uint32_t> back = artwork::expand(artwork::quantize(rgb));
    int worst = 0;
    for (size_t i = 0; i < rgb.size(); ++i) worst = std::max(worst, channel_error(rgb[i], back[i]));
    EXPECT_LE(worst, 16);
}

TEST(Palette, EncodedBitmapsDecodeToTheSamePicture) {
    std::vector<uint32_t> rgb = busy_picture(37, 11);  // odd width: rows are padded
    for (bool palette : {true, false}) {
        SCOPED_TRACE(palette ? "8-bit" : "24-bit");
        std::vector<uint8_t> bmp = palette ? artwork::encode_bmp_8bit(37, 11, rgb) : artwork::encode_bmp_24bit(37, 11, rgb);
        auto decoded = host::decode_bmp(bmp.data(), bmp.size(), "test picture");
        ASSERT_EQ(decoded->width, 37);
        ASSERT_EQ(decoded->height, 11);
        EXPECT_EQ(decoded->bits_per_pixel, palette ? 8 : 24);
        for (size_t i = 0; i < rgb.size(); ++i) {
            uint32_t argb = decoded->pixels[i];
            if (rgb[i] == 0) {
                EXPECT_EQ(argb >> 24, 0u) << "black pixel " << i << " must be transparent";
            } else {
                EXPECT_EQ(argb >> 24, 0xFFu) << "pixel " << i << " must be opaque";
                EXPECT_LE(channel_error(argb, rgb[i]), palette ? 10 : 0) << "pixel " << i;
            }
        }
    }
}

// A picture from outside (a panel's background, a replaced resource) may be anything: damage
// is refused with the picture's name, never read past or computed with.
TEST(Palette, DamagedBitmapsAreRefusedWithTheirName) {
    const std::vector<uint8_t> good = artwork::encode_bmp_8bit(4, 2, busy_picture(4, 2));
    auto put32 = [](std::vector<uint8_t> &b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
    };
    struct Case { const char *what; size_t at; uint32_t value; const char *message; } cases[] = {
        {"height of -2^31", 22, 0x80000000u, "bad bitmap size"},
        {"width 0", 18, 0, "bad bitmap size"},
        {"pixels past the end", 10, 0xFFFFFF00u, "pixels lie past the end"},
        {"palette of 300 colours", 46, 300, "bad palette size"},
        {"header past the end", 14, 0xFFFFFFF0u, "damaged bitmap header"},
        {"pixels inside the header", 10, 20, "the pixels' offset points into the headers"},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> bmp = good;
        put32(bmp, c.at, c.value);
        try {
            host::decode_bmp(bmp.data(), bmp.size(), "test picture");
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const host::HostError &e) {
            EXPECT_STREQ(e.what(), (std::string("test picture: ") + c.message).c_str()) << c.what;
        }
    }
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    EXPECT_THROW(host::decode_bmp(cut.data(), cut.size(), "test picture"), host::HostError);
}

}  // namespace
