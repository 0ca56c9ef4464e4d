// The turned-picture blend gives pixman's pixels bit for bit: over every map a needle, a card or
// a scaled face can take (turned any way, scaled up and down, mirrored, at sub-pixel offsets),
// pictures with transparent margins or none, and boxes that cut the picture anywhere.
#include "render/resampled_blend.h"

#include "render/pixman_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

using namespace host;

// Premultiplied pixels, some transparent, inside a transparent margin of `margin` pixels.
std::vector<uint32_t> random_picture(int width, int height, int margin, std::mt19937 &random) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
    for (int y = margin; y < height - margin; ++y)
        for (int x = margin; x < width - margin; ++x) {
            const uint32_t kind = random() % 4;  // transparent, opaque, or see-through
            if (kind == 0) continue;
            const uint32_t alpha = kind == 1 ? 255 : random() % 256;
            auto channel = [&] { return alpha ? uint32_t(random() % (alpha + 1)) : 0u; };
            pixels[size_t(y) * size_t(width) + size_t(x)] = alpha << 24 | channel() << 16 | channel() << 8 | channel();
        }
    return pixels;
}

struct Map {
    double degrees, scale_x, scale_y, x, y;
};

TEST(ResampledBlend, GivesPixmansPixelsForEveryMapPictureAndBox) {
    const Map maps[] = {
        {30, 1, 1, 40.25, 30.5},       {-75, 0.5, 0.5, 61.7, 12.1}, {90, 1, 1, 50, 20},
        {180, 0.7, 0.7, 90.5, 70.5},    {200, 1.9, 1.9, 40.3, 50.8},  {0.01, 0.49, 0.49, 10.1, 5.9},
        {45, 1, -1, 50.5, 50.5},        {300, 2.5, 0.4, 30, 40},      {12.5, 0.0625, 0.0625, 60.2, 40.1},
        {-1e-4, 1, 1, 0.5, 0.25},
    };
    struct Picture {
        int width, height, margin;
    };
    const Picture pictures[] = {{100, 8, 0}, {40, 37, 6}, {1, 1, 0}, {1, 30, 0}, {23, 2, 0}, {64, 64, 20}};
    std::mt19937 random(20270103);
    constexpr int kWidth = 160, kHeight = 120;
    for (const Picture &pic : pictures) {
        std::vector<uint32_t> pixels = random_picture(pic.width, pic.height, pic.margin, random);
        const Box covered = covered_pixels(pixels.data(), pic.width, pic.height);
        if (pic.margin > 0) {
            EXPECT_EQ(covered, (Box{pic.margin, pic.margin, pic.width - pic.margin, pic.height - pic.margin}));
        }
        const std::vector<uint32_t> copy = bordered_copy(pixels.data(), pic.width, pic.height);
        const BorderedPicture bordered = bordered_view(copy, pic.width, pic.height, covered);
        PixmanImage source(pixman_image_create_bits(PIXMAN_a8r8g8b8, pic.width, pic.height, pixels.data(), pic.width * 4));
        for (const Map &map : maps) {
            // Picture pixels to target pixels: about the picture's centre, then placed.
            const double r = map.degrees * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
            pixman_f_transform forward{}, inverse{};
            const double cx = pic.width / 2.0, cy = pic.height / 2.0;
            forward.m[0][0] = c * map.scale_x;
            forward.m[0][1] = -s * map.scale_y;
            forward.m[1][0] = s * map.scale_x;
            forward.m[1][1] = c * map.scale_y;
            forward.m[0][2] = map.x - forward.m[0][0] * cx - forward.m[0][1] * cy;
            forward.m[1][2] = map.y - forward.m[1][0] * cx - forward.m[1][1] * cy;
            forward.m[2][2] = 1;
            ASSERT_TRUE(pixman_f_transform_invert(&inverse, &forward));
            pixman_transform_t to_picture;
            ASSERT_TRUE(pixman_transform_from_pixman_f_transform(&to_picture, &inverse));
            ASSERT_TRUE(blends_resampled(to_picture)) << "an affine map";
            pixman_image_set_transform(source.get(), &to_picture);
            pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
            const int origin_x = int(random() % 7) - 3, origin_y = int(random() % 7) - 3;
            for (const Box &box : {Box{0, 0, kWidth, kHeight}, Box{37, 11, 71, 93}, Box{-20, -5, 50, 300}, Box{60, 40, 61, 41}}) {
                std::vector<uint32_t> want(size_t(kWidth) * kHeight), got;
                for (uint32_t &px : want) px = 0xFF000000u | (random() & 0xFFFFFFu);
                got = want;
                PixmanImage target(pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, want.data(), kWidth * 4));
                const Box clipped = box.intersect({0, 0, kWidth, kHeight});
                pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, target.get(), clipped.x0 - origin_x,
                                         clipped.y0 - origin_y, 0, 0, clipped.x0, clipped.y0, clipped.x1 - clipped.x0,
                                         clipped.y1 - clipped.y0);
                blend_resampled(bordered, to_picture, origin_x, origin_y, {got.data(), kWidth, kHeight}, box);
                size_t differing = 0, first = 0;
                for (size_t i = 0; i < want.size(); ++i)
                    if (want[i] != got[i] && differing++ == 0) first = i;
                EXPECT_EQ(differing, 0u) << pic.width << " x " << pic.height << " picture turned " << map.degrees
                                         << " degrees, scaled " << map.scale_x << " x " << map.scale_y << ", box " << box.x0
                                         << "," << box.y0 << " .. " << box.x1 << "," << box.y1 << ": first at "
                                         << first % kWidth << "," << first / kWidth << " is " << std::hex << got[first]
                                         << ", pixman " << want[first];
            }
        }
    }
}

}  // namespace
