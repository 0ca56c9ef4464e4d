// The brake-pressure indicator's pictures, through the real host.
#include "declared_bitmaps.h"

namespace {

class Brakes : public HostFixture {
protected:
    void SetUp() override { run("place Orv_BrakesInd!Orv_BrakesInd\nframe\n"); }
    host::GaugeInstance &gauge() { return *host.find_gauge("Orv_BrakesInd"); }
    // The needle is rate-limited: give it time to arrive.
    double needle_at(double kgf) {
        run("set 320 " + std::to_string(kgf * 2100) + "\nframe 60\n");
        return number("needle Orv_BrakesInd 2");
    }
};

TEST_F(Brakes, DrawsItsDeclaredBitmaps) {
    expect_declared_bitmaps(host, "Orv_BrakesInd",
                            {{0, 0, 0x1000, 150, 150, 8},
                             {1, 0, 0x2000, 150, 150, 8},
                             {2, 0, 0x2100, 94, 17, 8},
                             {3, 0, 0x2200, 94, 16, 8}});
}

TEST_F(Brakes, FaceMarksLieWhereTheNeedlesPoint) {
    auto face = gauge().module->bitmap(0x2000);
    for (double kgf : {0.0, 1.0, 4.0, 6.5, 8.0, 12.0}) {
        Point mark = along({75, 75}, needle_at(kgf), 61);
        EXPECT_GT(brightest_near(*face, mark.x, mark.y), 0.5) << kgf;
    }
    for (double kgf : {0.25, 5.75, 11.75}) {
        Point gap = along({75, 75}, needle_at(kgf), 61);
        EXPECT_LT(brightest_near(*face, gap.x, gap.y, 0), 0.3) << kgf;
    }
}

// The left brake's needle has a red tip, the right brake's is white.
TEST_F(Brakes, NeedlesCanBeToldApart) {
    auto red = gauge().module->bitmap(0x2100), white = gauge().module->bitmap(0x2200);
    auto channel = [](const host::Bitmap &b, int x, int y, int shift) {
        return (b.pixels[size_t(y) * size_t(b.width) + size_t(x)] >> shift) & 0xFF;
    };
    EXPECT_GT(channel(*red, 85, 8, 16), 150u);
    EXPECT_LT(channel(*red, 85, 8, 8), 80u);
    EXPECT_GT(channel(*white, 85, 8, 8), 150u);
}

}  // namespace
