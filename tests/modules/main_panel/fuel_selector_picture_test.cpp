// The fuel cock read from its picture: one pointer, the red handle's tip, points at the position
// selected, and nothing red points at any other.
#include "host_fixture.h"

#include <cmath>

namespace {

class FuelSelectorPicture : public HostFixture {
protected:
    // Red handle pixels of the cock (placed at its own size at 0, 0) between radii 12 and 26 of
    // its pivot (35, 35), counted in the quarter about each direction: down, left, up, right.
    std::array<int, 4> red_by_direction() {
        run("frame 40\n");  // the handle turns at its own rate
        renderer.render(*host.window(0));
        std::array<int, 4> red{};
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 70; ++x) {
                const uint32_t p = renderer.window(0).pixel(x, y);
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (r < 150 || g > 90 || b > 90) continue;
                const double dx = x + 0.5 - 35, dy = y + 0.5 - 35, d = std::hypot(dx, dy);
                if (d < 12 || d > 26) continue;
                // Degrees clockwise from six o'clock: down 0, left 90, up 180, right 270.
                const double a = std::fmod(std::atan2(-dx, dy) * 180 / M_PI + 360 + 45, 360);
                ++red[size_t(a / 90)];
            }
        return red;
    }
    host::Renderer renderer;
};

TEST_F(FuelSelectorPicture, OnePointerPointsAtWhatIsSelected) {
    run("place Orv_Zefa_V1_0!FuelSelector 0 0\n");
    // The areas: off below, left tanks left, both above, right tanks right (index = direction).
    const char *clicks[] = {"click FuelSelector 35 62\n", "click FuelSelector 6 35\n", "click FuelSelector 35 5\n",
                            "click FuelSelector 64 35\n"};
    const char *names[] = {"off (ВЫКЛ)", "left (Л)", "both (ОБА)", "right (П)"};
    for (size_t selected = 0; selected < 4; ++selected) {
        run(clicks[selected]);
        const std::array<int, 4> red = red_by_direction();
        EXPECT_GT(red[selected], 15) << names[selected] << ": the pointer is not there";
        for (size_t other = 0; other < 4; ++other) {
            if (other != selected) {
                EXPECT_EQ(red[other], 0) << names[selected] << ": red points at " << names[other] << " too";
            }
        }
    }
}

}  // namespace

namespace {

// The switches the first flight names carry their panel labels under them: letters (bright
// pixels) in the band below each lever.
class SwitchLabels : public HostFixture {
protected:
    host::Renderer renderer;
};

TEST_F(SwitchLabels, EverySmallSwitchAndTheStarterSayWhatTheyAre) {
    struct Case {
        const char *gauge;
        int band_top, band_bottom;  // rows of the label, in background pixels
    } cases[] = {{"AZS_zapusk", 36, 48}, {"AZS_glass", 34, 48}, {"PO500_KEY", 36, 48}, {"TestKey", 34, 48}, {"Starter", 16, 26}};
    std::string placing;
    for (size_t i = 0; i < std::size(cases); ++i)
        placing += std::string("place Orv_Zefa_V1_0!") + cases[i].gauge + " " + std::to_string(40 * i) + " 0\n";
    run(placing + "frame 2\n");
    renderer.render(*host.window(0));
    const auto &fb = renderer.window(0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.gauge);
        int bright = 0;
        for (int y = c.band_top; y < c.band_bottom && y < fb.height(); ++y)
            for (int x = int(40 * i); x < int(40 * i) + 34 && x < fb.width(); ++x) {
                const uint32_t p = fb.pixel(x, y);
                bright += ((p >> 16) & 0xFF) > 170 && ((p >> 8) & 0xFF) > 170 && (p & 0xFF) > 170;
            }
        EXPECT_GT(bright, 20) << "no label under the switch";
    }
}

}  // namespace
