// The radio-compass indicator's pictures and its one mouse area, through the real host.
#include "declared_bitmaps.h"

namespace {

class RadioCompass : public HostFixture {
protected:
    void SetUp() override { run("place Wen.Kiru.ARK!Wen.Kiru.ARK\nframe\n"); }
    host::GaugeInstance &gauge() { return *host.find_gauge("Wen.Kiru.ARK"); }
};

TEST_F(RadioCompass, DrawsItsDeclaredBitmaps) {
    expect_declared_bitmaps(host, "Wen.Kiru.ARK", {{0, 0, 0x1000, 128, 128, 8}, {1, 0, 0x2000, 46, 6, 8}});
}

// Wherever the host points the needle for a bearing that is a multiple of 30, the dial carries a
// long mark under the needle's tip; half-way between two fine marks it is dark.
TEST_F(RadioCompass, DialMarksLieWhereTheNeedlePointsForTheirBearing) {
    auto dial = gauge().module->bitmap(0x1000);
    for (int bearing : {0, 30, 90, 180, 270, 330}) {
        run("set 39 " + std::to_string(bearing) + "\nframe\n");
        Point mark = along({66, 70}, number("needle Wen.Kiru.ARK 1"), 46);
        EXPECT_GT(brightest_near(*dial, mark.x, mark.y), 0.5) << bearing;
        run("set 39 " + std::to_string(bearing + 2.5) + "\nframe\n");
        Point gap = along({66, 70}, number("needle Wen.Kiru.ARK 1"), 48);
        EXPECT_LT(brightest_near(*dial, gap.x, gap.y, 0), 0.3) << bearing + 2.5;
    }
}

// The needle is drawn pointing right from its pivot at (1,3): its tip is at the right end.
TEST_F(RadioCompass, NeedleIsDrawnPointingRightFromItsTail) {
    auto needle = gauge().module->bitmap(0x2000);
    EXPECT_GT(brightest_near(*needle, 42, 3, 0), 0.7);
    EXPECT_GT(brightest_near(*needle, 1, 3, 0), 0.7);
    EXPECT_EQ(brightest_near(*needle, 40, 0, 0), 0);  // beside the shaft: transparent
}

TEST_F(RadioCompass, WholeGaugeShowsTheTooltipAndTakesNoClick) {
    for (auto [x, y] : {std::pair{66.0, 70.0}, {0.0, 0.0}, {127.0, 127.0}}) {
        host::MouseHit hit = host.hit(gauge(), x, y);
        EXPECT_EQ(hit.help_id, 0xA000u);
        EXPECT_EQ(hit.area, nullptr);
        EXPECT_EQ(hit.cursor, CURSOR_NONE);
    }
}

}  // namespace
