// The lower row's toggle switches are drawn where they take clicks: the ball of each lever, up
// or down, lies in the mouse area that works that switch, so clicking the knob one sees works it.
#include "host_fixture.h"

#include "autopilot/autopilot_tables.h"

namespace {

const char *const kGauge = "Wen.Kiru.Autopilot";

struct Switch {
    const char *name;
    size_t element;   // the icon's index in visiting order
    PIXPOINT at;      // the icon's declared position
    PIXPOINT inside;  // a background point known to be in the switch's own mouse area
};

const Switch kSwitches[] = {
    {"power", 2, autopilot::kPowerSwitchAt, {106, 265}},
    {"auto-trim", 3, autopilot::kAutoTrimSwitchAt, {35, 265}},
    {"pitch", 4, autopilot::kPitchModeSwitchAt, {340, 265}},
    {"stabilisation", 11, autopilot::kStabilisationSwitchAt, {260, 266}},
};

// The ball's centre: the painted pixel farthest up (or down) the lever's column, moved back into
// the ball by a little less than its radius.
PIXPOINT ball_of(const host::Bitmap &b, bool up) {
    const int column = b.width / 2;
    int end = -1;
    for (int y = 0; y < b.height; ++y)
        if (b.pixels[size_t(y) * size_t(b.width) + size_t(column)] >> 24) {
            if (up && end < 0) end = y;
            if (!up) end = y;
        }
    return {column, up ? end + 3 : end - 3};
}

class AutopilotSwitchPictures : public HostFixture {};

TEST_F(AutopilotSwitchPictures, EachLeversBallLiesInTheAreaThatWorksItsSwitch) {
    ASSERT_EQ(run(std::string("place ") + kGauge + "!" + kGauge + "\nframe\n"), 0);
    host::GaugeInstance *g = host.find_gauge(kGauge);
    ASSERT_NE(g, nullptr);
    for (const Switch &s : kSwitches) {
        const host::MouseHit own = host::hit_test(g->mouse_list, g->mouse_size, s.inside.x, s.inside.y);
        ASSERT_NE(own.area, nullptr) << s.name;
        const auto &images = g->elements[s.element].images;
        ASSERT_EQ(images.size(), 2u) << s.name;
        for (int state = 0; state < 2; ++state) {
            SCOPED_TRACE(std::string(s.name) + (state ? ", lever up" : ", lever down"));
            PIXPOINT ball = ball_of(*images[size_t(state)], state == 1);
            ASSERT_GE(ball.y, 0) << "the lever is drawn";
            const double x = s.at.x + ball.x + 0.5, y = s.at.y + ball.y + 0.5;
            EXPECT_EQ(host::hit_test(g->mouse_list, g->mouse_size, x, y).area, own.area)
                << "the ball at " << x << ", " << y << " is outside the switch's area";
        }
    }
}

}  // namespace
