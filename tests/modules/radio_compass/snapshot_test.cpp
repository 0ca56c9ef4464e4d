// The radio-compass indicator as the renderer draws it.
#include "instrument_snapshot.h"

namespace {

constexpr PIXPOINT kCentre{66, 70};

TEST_F(InstrumentSnapshot, RadioCompassNeedlePointsAtTheBearingOverTheDial) {
    run("place Wen.Kiru.ARK!Wen.Kiru.ARK\nset 39 60\nframe\n");
    draw("Wen.Kiru.ARK");
    // 60 degrees of bearing: the needle points up and to the right, at the 6 mark.
    double needle = number("needle Wen.Kiru.ARK 1");
    ASSERT_NEAR(needle, 330, 1e-9);
    for (double r : {10.0, 25.0, 40.0}) EXPECT_GT(brightness_on_ray(kCentre, needle, r), 0.7) << r;
    EXPECT_LT(brightness_on_ray(kCentre, needle + 180, 15), 0.2);
    EXPECT_LT(brightness_on_ray(kCentre, needle + 90, 25), 0.2);
    // The long marks at the bottom (18) and on the left (27) show round the needle.
    EXPECT_GT(brightness_on_ray(kCentre, 90, 46), 0.7);
    EXPECT_GT(brightness_on_ray(kCentre, 180, 46), 0.7);
}

}  // namespace
