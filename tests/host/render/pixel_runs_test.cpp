// A picture blended run by run gives pixman's OVER pixels bit for bit: opaque, transparent and
// part-transparent runs (and colour under zero alpha, which pixman still adds), placed partly
// off the target on every side and drawn within boxes that cut its runs anywhere.
#include "render/pixel_runs.h"

#include "render/pixman_image.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace host;

// Runs of random length of one kind each: transparent, opaque, see-through, or colour without alpha.
std::vector<uint32_t> run_picture(int width, int height, std::mt19937 &random) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
    for (size_t i = 0; i < pixels.size();) {
        const uint32_t kind = random() % 7, length = 1 + random() % 12;
        for (uint32_t k = 0; k < length && i < pixels.size(); ++k, ++i) {
            const uint32_t alpha = kind < 3 ? 0 : kind < 5 ? 255 : kind == 5 ? 1 + random() % 254 : 0;
            auto channel = [&] { return kind == 6 ? uint32_t(random() % 8) : alpha ? uint32_t(random() % (alpha + 1)) : 0u; };
            pixels[i] = alpha << 24 | channel() << 16 | channel() << 8 | channel();
        }
    }
    return pixels;
}

TEST(PixelRuns, BlendGivesPixmansOverForEveryPlacementAndBox) {
    std::mt19937 random(20270103);
    constexpr int kWidth = 90, kHeight = 70;
    struct Picture {
        int width, height;
    };
    const Picture pictures[] = {{40, 30}, {1, 1}, {120, 5}, {7, 90}};
    struct Placement {
        int left, top;
        Box box;
    };
    const Placement placements[] = {
        {10, 12, {0, 0, kWidth, kHeight}}, {-15, -9, {0, 0, kWidth, kHeight}}, {70, 50, {0, 0, kWidth, kHeight}},
        {5, 3, {13, 7, 31, 20}},           {-3, 40, {-10, -10, 200, 200}},    {30, 20, {33, 22, 34, 60}},
    };
    for (const Picture &pic : pictures) {
        std::vector<uint32_t> pixels = run_picture(pic.width, pic.height, random);
        const PixelRuns runs = pixel_runs(pixels.data(), pic.width, pic.height, pic.width);
        PixmanImage source(pixman_image_create_bits(PIXMAN_a8r8g8b8, pic.width, pic.height, pixels.data(), pic.width * 4));
        for (const Placement &p : placements) {
            std::vector<uint32_t> expected(size_t(kWidth) * kHeight);
            for (uint32_t &px : expected) px = 0xFF000000u | (random() & 0xFFFFFFu);
            std::vector<uint32_t> got = expected;
            PixmanImage target(pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, expected.data(), kWidth * 4));
            const Box b = p.box.intersect({0, 0, kWidth, kHeight});
            pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, target.get(), b.x0 - p.left, b.y0 - p.top, 0, 0,
                                     b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
            blend_runs(runs, pixels.data(), pic.width, p.left, p.top, {got.data(), kWidth, kHeight}, p.box);
            for (size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(got[i], expected[i]) << pic.width << "x" << pic.height << " at " << p.left << "," << p.top
                                               << ", pixel " << i % kWidth << "," << i / kWidth;
        }
    }
}

}  // namespace
