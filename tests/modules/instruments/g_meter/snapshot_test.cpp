// The g-meter as the renderer draws it: two red peak needles and the white load needle.
#include "instrument_snapshot.h"

namespace {

constexpr PIXPOINT kCentre{75, 75};

TEST_F(InstrumentSnapshot, GMeterPeaksAndLoadNeedle) {
    run("place Orv_G_meter_AM10_V1.1!Orv_G_meter_AM10_V1.2\n"
        "set 351 2480\nframe\nset 351 -620\nframe\nset 351 620\nframe\n");
    draw("Orv_G_meter_AM10_V1.2");
    // High peak 4 g (90 degrees from the top: pointing right), low peak -1 g, load 1 g.
    for (double r : {20.0, 35.0}) {
        auto [hx, hy] = ray(kCentre, 0, r);
        EXPECT_TRUE(reddish(hx, hy)) << r;
        auto [lx, ly] = ray(kCentre, 247.5, r);
        EXPECT_TRUE(reddish(lx, ly)) << r;
        EXPECT_GT(brightness_on_ray(kCentre, 292.5, r), 0.7) << r;
        EXPECT_FALSE(reddish(ray(kCentre, 292.5, r).first, ray(kCentre, 292.5, r).second)) << r;
    }
    EXPECT_LT(brightness_on_ray(kCentre, 135, 30), 0.2);
    // The 8 g mark straight down.
    EXPECT_GT(brightness_on_ray(kCentre, 90, 58), 0.6);
}

}  // namespace
