// The brake-pressure indicator as the renderer draws it.
#include "instrument_snapshot.h"

namespace {

constexpr PIXPOINT kCentre{75, 75};

TEST_F(InstrumentSnapshot, BrakeNeedlesOverTheFace) {
    run("place Orv_BrakesInd!Orv_BrakesInd\nset 320 8400\nset 321 25200\nframe 60\n");
    draw("Orv_BrakesInd");
    // Left brake at 4, on the calibration point (32, 28): white, with its red tip.
    double left = number("needle Orv_BrakesInd 2");
    ASSERT_NEAR(left, direction(kCentre, {32, 28}), 1e-9);
    EXPECT_GT(brightness_on_ray(kCentre, left, 20), 0.6);
    auto [tx, ty] = ray(kCentre, left, 52);
    EXPECT_TRUE(reddish(tx, ty));
    // Right brake at 12, on (117, 122): white to its tip.
    double right = number("needle Orv_BrakesInd 3");
    ASSERT_NEAR(right, direction(kCentre, {117, 122}), 1e-9);
    for (double r : {20.0, 40.0, 52.0}) EXPECT_GT(brightness_on_ray(kCentre, right, r), 0.6) << r;
    EXPECT_LT(brightness_on_ray(kCentre, 0, 35), 0.2);
    // The 0 mark at the lower left shows.
    EXPECT_GT(brightness_on_ray(kCentre, direction(kCentre, {28, 118}), 58), 0.6);
}

}  // namespace
