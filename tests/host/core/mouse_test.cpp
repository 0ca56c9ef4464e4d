// Clicks through the host: nested areas, key-event areas, handlers, repeat while held, and
// window points mapped into scaled gauges.
#include "host_fixture.h"

namespace {

class Mouse : public HostFixture {
protected:
    void SetUp() override { run("place Test_Elements_610!Kinds610\n"); keys(); }
};

TEST_F(Mouse, AreasSendTheirKeyEventOrCallTheirHandler) {
    run("click Kinds610 5 5\n");
    EXPECT_EQ(keys(), (std::vector<std::string>{"69632 0"}));
    // The nested parent sits at (0,40): its child at (0,0) covers (0..20, 40..60).
    run("click Kinds610 5 45\nclick Kinds610 19 59\n");
    EXPECT_EQ(keys(), (std::vector<std::string>{"69633 1", "69633 2"}));
    run("click Kinds610 5 25\nclick Kinds610 25 45\n");  // between areas
    EXPECT_TRUE(keys().empty());
    EXPECT_NE(out.str().find("key 69632 0\n"), std::string::npos);  // key events are traced
}

TEST_F(Mouse, RepeatingAreaFiresEveryFrameWhileHeldOthersOnce) {
    run("press Kinds610 35 45\nframe 3\nrelease\nframe 2\n");
    EXPECT_EQ(keys().size(), 4u);  // the press and three held frames
    run("press Kinds610 5 45\nframe 3\nrelease\n");
    EXPECT_EQ(keys(), (std::vector<std::string>{"69633 1"}));
}

TEST_F(Mouse, ClosedWindowsAndKilledGaugesTakeNoClicks) {
    run("press Kinds610 35 45\nwindow 0 close\nframe 2\nwindow 0 open\nclick Kinds610 5 5\n");
    EXPECT_EQ(keys(), (std::vector<std::string>{"69634 0", "69632 0"}));
}

TEST_F(Mouse, WindowPointsMapIntoTheGaugesPlacedSize) {
    run("place Test_Elements_610!Kinds610 100 0 200 window 1\n");
    auto at = host.gauge_at(1, 100 + 2 * 5, 2 * 45);
    ASSERT_EQ(at.gauge, host.find_gauge("Kinds610#2"));
    EXPECT_DOUBLE_EQ(at.x, 5);
    EXPECT_DOUBLE_EQ(at.y, 45);
    EXPECT_EQ(host.hit(*at.gauge, at.x, at.y).area->handler != nullptr, true);
    EXPECT_EQ(host.gauge_at(1, 50, 50).gauge, nullptr);
}

}  // namespace
