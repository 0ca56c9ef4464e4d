// The radio altimeter's pictures, through the real host.
#include "declared_bitmaps.h"

namespace {

class RadioAltimeter : public HostFixture {
protected:
    void SetUp() override { run("place Orv_2K_RadioAlt_RVUM_V1.1!Orv_2K_RadioAlt_RVUM_V1.1\nset 79 0\nset 77 0\nframe\n"); }
    host::GaugeInstance &gauge() { return *host.find_gauge("Orv_2K_RadioAlt_RVUM_V1.1"); }
    double needle_at(double metres) {
        run("set 614 " + std::to_string(metres) + "\nframe\n");
        return number("needle Orv_2K_RadioAlt_RVUM_V1.1 2");
    }
};

TEST_F(RadioAltimeter, DrawsItsDeclaredBitmaps) {
    expect_declared_bitmaps(host, "Orv_2K_RadioAlt_RVUM_V1.1",
                            {{0, 0, 0x1000, 150, 150, 8}, {1, 0, 0x1100, 150, 150, 8}, {2, 0, 0x1200, 85, 49, 8}});
}

// The face is drawn from the needle's table: a mark lies under the needle at each calibrated
// value, and between two fine marks the face is dark.
TEST_F(RadioAltimeter, FaceMarksLieWhereTheNeedlePoints) {
    auto face = gauge().module->bitmap(0x1100);
    for (double m : {0.0, 10.0, 50.0, 100.0, 150.0, 300.0, 600.0}) {
        Point mark = along({75, 75}, needle_at(m), 61);
        EXPECT_GT(brightest_near(*face, mark.x, mark.y), 0.5) << m;
    }
    for (double m : {2.5, 47.5, 112.5, 287.5}) {
        Point gap = along({75, 75}, needle_at(m), 61);
        EXPECT_LT(brightest_near(*face, gap.x, gap.y, 0), 0.3) << m;
    }
}

TEST_F(RadioAltimeter, NoAreaTakesAClick) {
    for (double xy : {1.0, 75.0, 149.0}) EXPECT_EQ(host.hit(gauge(), xy, xy).area, nullptr);
}

}  // namespace
