// The g-meter's pictures and its reset knob, through the real host.
#include "declared_bitmaps.h"

namespace {

class GMeter : public HostFixture {
protected:
    void SetUp() override { run("place Orv_G_meter_AM10_V1.1!Orv_G_meter_AM10_V1.2\nframe\n"); }
    host::GaugeInstance &gauge() { return *host.find_gauge("Orv_G_meter_AM10_V1.2"); }
    double load_needle_at(double g) {
        run("set 351 " + std::to_string(g * 620) + "\nframe\n");
        return number("needle Orv_G_meter_AM10_V1.2 4");
    }
};

TEST_F(GMeter, DrawsItsDeclaredBitmaps) {
    expect_declared_bitmaps(host, "Orv_G_meter_AM10_V1.2",
                            {{0, 0, 0x1000, 150, 150, 8},
                             {1, 0, 0x1100, 150, 150, 24},
                             {2, 0, 0x1200, 13, 50, 8},
                             {3, 0, 0x1300, 13, 50, 8},
                             {4, 0, 0x1400, 14, 55, 8}});
}

TEST_F(GMeter, CoverIsBlackThroughout) {
    EXPECT_FALSE(has_visible_pixels(*gauge().module->bitmap(0x1100)));
}

// Marks every half g lie where the load needle points for them; between them the dial is dark.
TEST_F(GMeter, DialMarksLieWhereTheNeedlePoints) {
    auto dial = gauge().module->bitmap(0x1000);
    for (double g : {0.0, 1.0, 2.0, 4.5, 8.0, -1.0, -5.0}) {
        Point mark = along({75, 75}, load_needle_at(g), 61);
        EXPECT_GT(brightest_near(*dial, mark.x, mark.y), 0.5) << g;
    }
    for (double g : {0.25, 3.75, -2.25}) {
        Point gap = along({75, 75}, load_needle_at(g), 61);
        EXPECT_LT(brightest_near(*dial, gap.x, gap.y, 0), 0.3) << g;
    }
}

// Needles are drawn pointing up from a pivot on their bottom edge, bright from just above its
// dark hub cap.
TEST_F(GMeter, NeedlesPointUpFromTheirPivots) {
    for (uint32_t n : {0x1200u, 0x1300u, 0x1400u}) {
        auto needle = gauge().module->bitmap(n);
        EXPECT_LT(brightest_near(*needle, 6, needle->height - 2, 0), 0.3) << n;
        EXPECT_GT(brightest_near(*needle, 6, needle->height - 8, 0), 0.5) << n;
        EXPECT_GT(brightest_near(*needle, 6, 6), 0.5) << n;
        EXPECT_EQ(brightest_near(*needle, 0, 5, 0), 0) << n;
    }
}

TEST_F(GMeter, OnlyTheKnobTakesAClick) {
    host::MouseHit knob = host.hit(gauge(), 134, 134);
    ASSERT_NE(knob.area, nullptr);
    EXPECT_EQ(knob.cursor, CURSOR_HAND);
    EXPECT_EQ(host.hit(gauge(), 119, 134).area, nullptr);
    EXPECT_EQ(host.hit(gauge(), 75, 75).area, nullptr);
    // The knob is drawn inside its area.
    EXPECT_GT(brightest_near(*gauge().module->bitmap(0x1000), 134, 124), 0.3);
}

}  // namespace
