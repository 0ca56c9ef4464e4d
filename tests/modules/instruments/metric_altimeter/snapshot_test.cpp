// The metric altimeter as the renderer draws it: hands over the face, the card in its window.
#include "instrument_snapshot.h"

namespace {

constexpr PIXPOINT kCentre{150, 150};

TEST_F(InstrumentSnapshot, MetricAltimeterHandsAndCardWindow) {
    run("place Orv_98_altim_metric!Orv_98_Altimetr_Metric\nset 335 1\nset 76 29.92\nset 74 1234\nframe\n");
    draw("Orv_98_Altimetr_Metric");
    // The long hand at 234 of its turn of 1000, the short hand at 1234 of 10000, both from the top.
    double long_hand = number("needle Orv_98_Altimetr_Metric 6"), short_hand = number("needle Orv_98_Altimetr_Metric 5");
    ASSERT_NEAR(long_hand, 270 + 234 * 0.36, 1e-9);
    ASSERT_NEAR(short_hand, 270 + 1234 * 0.036, 1e-9);
    for (double r : {40.0, 70.0, 100.0}) EXPECT_GT(brightness_on_ray(kCentre, long_hand, r), 0.6) << r;
    EXPECT_GT(brightness_on_ray(kCentre, short_hand, 50), 0.6);
    EXPECT_LT(brightness_on_ray(kCentre, short_hand, 100), 0.2);  // the short hand ends before
    // The card's paper shows through the window below the centre; the face round it is dark.
    EXPECT_GT(brightness(131, 225), 0.6);
    EXPECT_LT(brightness(150, 242), 0.2);
    // The setting knob below the dial.
    EXPECT_GT(brightness(150, 300), 0.1);
}

}  // namespace
