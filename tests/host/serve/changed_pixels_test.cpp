// The boxes of really changed pixels within a redrawn box.
#include "serve/changed_pixels.h"

#include <gtest/gtest.h>

#include <random>

namespace host {
// Lets gtest print a box readably when a comparison fails. It has to be in the namespace of Box,
// because gtest finds it by the argument's type.
void PrintTo(const Box &b, std::ostream *os) { *os << "{" << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1 << "}"; }
}  // namespace host

namespace {

using host::Box;

// The width is also the row stride handed to append_changed_boxes; the height only sizes the
// buffers.
constexpr int kWidth = 40, kHeight = 30;

// The function under test appends to its list, so each call starts from an empty one.
std::vector<Box> changed(const std::vector<uint32_t> &now, const std::vector<uint32_t> &before, const Box &box) {
    std::vector<Box> out;
    host::append_changed_boxes(now.data(), before.data(), kWidth, box, out);
    return out;
}

// Boxes are half open: pixel 20,12 alone gives 20,12 - 21,13. The lists are compared in order,
// from top to bottom and then left to right.
TEST(ChangedPixels, ShrinksARedrawnBoxToWhatDiffers) {
    const std::vector<uint32_t> before(kWidth * kHeight, 0xFF102030u);
    const Box redrawn{5, 5, 35, 25};
    // Pixels at 7 and 8 + gap have exactly gap unchanged ones between them and share a box; one
    // more splits them. The case with pixels at 7 and 27 has 19 between, so it needs the constant
    // to stay below 19.
    constexpr int gap = int(host::kTileCostPixels);  // a gap of more unchanged pixels costs more than a tile
    struct Case {
        const char *what;
        std::vector<std::pair<int, int>> differing;  // x, y
        std::vector<Box> boxes;
    } cases[] = {
        {"nothing differs", {}, {}},
        {"one pixel", {{20, 12}}, {{20, 12, 21, 13}}},
        {"a pixel at each corner of the box", {{5, 5}, {34, 24}}, {{5, 5, 6, 6}, {34, 24, 35, 25}}},
        {"neighbouring rows share a band", {{10, 8}, {11, 9}}, {{10, 8, 12, 10}}},
        {"rows far apart get a box each", {{10, 6}, {30, 20}}, {{10, 6, 11, 7}, {30, 20, 31, 21}}},
        {"a narrow gap in a row is spanned", {{7, 14}, {8 + gap, 14}}, {{7, 14, 9 + gap, 15}}},
        {"a wider one is not", {{7, 14}, {9 + gap, 14}}, {{7, 14, 8, 15}, {9 + gap, 14, 10 + gap, 15}}},
        {"changes far apart in a row get a box each", {{7, 14}, {27, 14}}, {{7, 14, 8, 15}, {27, 14, 28, 15}}},
        {"two thin lines down the rows stay apart",
         {{8, 10}, {20, 10}, {8, 11}, {20, 11}, {9, 12}, {21, 12}},
         {{8, 10, 10, 13}, {20, 10, 22, 13}}},
    };
    for (const Case &c : cases) {
        std::vector<uint32_t> now = before;
        // Flips the lowest bit of green, so the smallest change in a single channel has to count.
        for (auto [x, y] : c.differing) now[size_t(y * kWidth + x)] ^= 0x00000100u;
        EXPECT_EQ(changed(now, before, redrawn), c.boxes) << c.what;
    }
    std::vector<uint32_t> outside = before;
    // Index 2 is x 2 in row 0, above and left of the redrawn box.
    outside[2] = 0;
    EXPECT_TRUE(changed(outside, before, redrawn).empty()) << "a change outside the redrawn box is not looked for";
}

TEST(ChangedPixels, EveryDifferingPixelIsInABoxWithinTheRedrawnBox) {
    // A fixed seed gives the same rounds on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<uint32_t> before(kWidth * kHeight), now;
        for (uint32_t &p : before) p = 0xFF000000u | (random() & 0x3u);
        now = before;
        // A pixel picked twice flips back to its old value, so the differing pixels are counted
        // from the buffers below and not taken from n.
        for (int n = int(random() % 30); n > 0; --n) now[random() % now.size()] ^= 1u;
        const int x0 = int(random() % 20), y0 = int(random() % 15);
        // At least one pixel in size and always inside the picture: x1 is at most 19 + 1 + 19 = 39
        // of 40, y1 at most 14 + 1 + 14 = 29 of 30.
        const Box redrawn{x0, y0, x0 + 1 + int(random() % 20), y0 + 1 + int(random() % 15)};
        const std::vector<Box> boxes = changed(now, before, redrawn);
        // The intersection equals the box only when no part of it sticks out.
        for (const Box &b : boxes) EXPECT_EQ(b.intersect(redrawn), b);
        long differing = 0;
        for (int y = redrawn.y0; y < redrawn.y1; ++y)
            for (int x = redrawn.x0; x < redrawn.x1; ++x) {
                if (now[size_t(y * kWidth + x)] == before[size_t(y * kWidth + x)]) continue;
                ++differing;
                bool in = false;
                for (const Box &b : boxes) in |= x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
                EXPECT_TRUE(in) << "pixel " << x << "," << y << " of round " << round;
            }
        // Holds both ways: no box without a difference, and no difference without a box.
        EXPECT_EQ(boxes.empty(), differing == 0);
    }
}

// Two clusters of small boxes far apart become a few boxes, none of them spanning the gap
// between the clusters, and every pixel given stays covered.
TEST(ChangedPixels, ManyBoxesMergeWithTheirNeighboursNotIntoOne) {
    std::vector<Box> given;
    for (int i = 0; i < 20; ++i) given.push_back({10 + i, 10 + 2 * i, 12 + i, 11 + 2 * i});     // a hand's edge
    for (int i = 0; i < 20; ++i) given.push_back({500 + 2 * i, 400, 501 + 2 * i, 401});        // a row of dots
    std::vector<Box> merged = given;
    host::merge_boxes(merged, 4);
    EXPECT_LE(merged.size(), 4u);
    long area = 0;
    for (const Box &b : merged) {
        EXPECT_FALSE(b.x0 < 100 && b.x1 > 400) << "a box spans both clusters";
        area += long(b.x1 - b.x0) * (b.y1 - b.y0);
    }
    // Boxed separately the clusters take 21 x 39 + 39 x 1 = 858 pixels; one box around both would
    // take 529 x 391, over 200,000.
    EXPECT_LT(area, 2000) << "far less than the clusters' common box";
    for (const Box &g : given) {
        bool covered = false;
        // A given box must lie whole within a single merged box; being shared between two does not
        // count.
        for (const Box &b : merged) covered |= b.intersect(g) == g;
        EXPECT_TRUE(covered);
    }
    std::vector<Box> few = {{0, 0, 1, 1}, {5, 5, 6, 6}};
    host::merge_boxes(few, 4);
    EXPECT_EQ(few.size(), 2u) << "as few as allowed are left alone";
}

}  // namespace
