// The radio altimeter as the renderer draws it.
#include "instrument_snapshot.h"

namespace {

constexpr PIXPOINT kCentre{75, 75};

TEST_F(InstrumentSnapshot, RadioAltimeterNeedleOverTheFace) {
    run("place Orv_2K_RadioAlt_RVUM_V1.1!Orv_2K_RadioAlt_RVUM_V1.1\nset 79 0\nset 77 0\nset 614 150\nframe\n");
    draw("Orv_2K_RadioAlt_RVUM_V1.1");
    // 150 m lies at the calibration point (117, 26).
    double needle = number("needle Orv_2K_RadioAlt_RVUM_V1.1 2");
    ASSERT_NEAR(needle, direction(kCentre, {117, 26}), 1e-9);
    for (double r : {20.0, 35.0, 50.0}) EXPECT_GT(brightness_on_ray(kCentre, needle, r), 0.6) << r;
    EXPECT_LT(brightness_on_ray(kCentre, needle + 90, 35), 0.2);
    // The 0 and 600 marks at their calibration points' directions show through the face.
    EXPECT_GT(brightness_on_ray(kCentre, direction(kCentre, {16, 101}), 58), 0.6);
    EXPECT_GT(brightness_on_ray(kCentre, direction(kCentre, {131, 106}), 58), 0.6);
}

}  // namespace
