// The four start/generator switches as the renderer draws them.
#include "instrument_snapshot.h"

namespace {

TEST_F(InstrumentSnapshot, SwitchLeversShowTheirEnginesStates) {
    run("place Tuk.turboprop.dualswitches!gen-starter1 0 0\n"
        "place Tuk.turboprop.dualswitches!gen-starter2 40 0\n"
        "place Tuk.turboprop.dualswitches!gen-starter3 80 0\n"
        "place Tuk.turboprop.dualswitches!gen-starter4 120 0\n"
        "set 563 1\nset 575 1\nset 595 1\nset 593 1\nframe\n");
    draw("gen-starters");
    // Engine 1 up (starter), 2 middle (generator), 3 down, 4 up (starter over generator).
    struct Case {
        double x;
        bool ball_up, ball_down;
    } cases[] = {{18, true, false}, {58, false, false}, {98, false, true}, {138, true, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(brightness(c.x, 21) > 0.4, c.ball_up) << c.x;
        EXPECT_EQ(brightness(c.x, 59) > 0.4, c.ball_down) << c.x;
        EXPECT_GT(brightness(c.x, 40), 0.3) << c.x;  // the nut, or the ball end-on over it
    }
}

}  // namespace
