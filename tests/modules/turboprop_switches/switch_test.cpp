// The start/generator switches' pictures and mouse groups, through the real host.
#include "declared_bitmaps.h"

namespace {

struct Engine {
    const char *gauge;
    uint32_t base, lever;
};
const Engine kEngines[] = {
    {"gen-starter1", 0x1050, 0x1100},
    {"gen-starter2", 0x1150, 0x1200},
    {"gen-starter3", 0x1250, 0x1300},
    {"gen-starter4", 0x1350, 0x1400},
};

class Switches : public HostFixture {
protected:
    void SetUp() override {
        run("place Tuk.turboprop.dualswitches!gen-starter1 0 0\n"
            "place Tuk.turboprop.dualswitches!gen-starter2 40 0\n"
            "place Tuk.turboprop.dualswitches!gen-starter3 80 0\n"
            "place Tuk.turboprop.dualswitches!gen-starter4 120 0\nframe\n");
    }
};

// Version-700 icons draw state k from base + k.
TEST_F(Switches, EachDrawsItsOwnBaseAndLeverStates) {
    for (const Engine &e : kEngines)
        expect_declared_bitmaps(host, e.gauge,
                                {{0, 0, e.base, 37, 80, 8},
                                 {1, 0, e.lever, 37, 80, 8},
                                 {1, 1, e.lever + 1, 37, 80, 8},
                                 {1, 2, e.lever + 2, 37, 80, 8}});
}

// The lever's knob is above the pivot when up, below it when down, and the bat is seen end-on in
// the middle.
TEST_F(Switches, LeverPicturesShowTheirPositions) {
    auto &module = *host.find_gauge("gen-starter1")->module;
    for (const Engine &e : kEngines) {
        auto down = module.bitmap(e.lever), middle = module.bitmap(e.lever + 1), up = module.bitmap(e.lever + 2);
        EXPECT_GT(brightest_near(*up, 18, 19), 0.4) << e.gauge;
        EXPECT_EQ(brightest_near(*up, 18, 61), 0) << e.gauge;
        EXPECT_GT(brightest_near(*down, 18, 61), 0.4) << e.gauge;
        EXPECT_EQ(brightest_near(*down, 18, 19), 0) << e.gauge;
        EXPECT_EQ(brightest_near(*middle, 18, 19), 0) << e.gauge;
        EXPECT_EQ(brightest_near(*middle, 18, 61), 0) << e.gauge;
        EXPECT_GT(brightest_near(*middle, 18, 40), 0.3) << e.gauge;
    }
}

// Nested groups: a child's box is relative to its parent, so the lower half's child at (0,0)
// covers rows 40 to 78; each half carries its own tooltip and cursor.
TEST_F(Switches, HalvesCarryTheirCursorsAndTooltips) {
    struct Case {
        double x, y;
        int cursor;
        uint32_t help;
        bool area;
    } cases[] = {
        {0, 0, CURSOR_UPARROW, 43877, true},   {36, 38, CURSOR_UPARROW, 43877, true},
        {18, 39, CURSOR_NONE, 0, false},        {0, 40, CURSOR_HAND, 43903, true},
        {36, 78, CURSOR_HAND, 43903, true},     {18, 79, CURSOR_NONE, 0, false},
    };
    for (const Engine &e : kEngines) {
        host::GaugeInstance &g = *host.find_gauge(e.gauge);
        for (const Case &c : cases) {
            host::MouseHit hit = host.hit(g, c.x, c.y);
            EXPECT_EQ(hit.cursor, c.cursor) << e.gauge << " at " << c.x << "," << c.y;
            EXPECT_EQ(hit.help_id, c.help) << e.gauge << " at " << c.x << "," << c.y;
            EXPECT_EQ(hit.area != nullptr, c.area) << e.gauge << " at " << c.x << "," << c.y;
        }
    }
}

// The handlers report the click as handled.
TEST_F(Switches, HandlersReturnTrue) {
    host::GaugeInstance &g = *host.find_gauge("gen-starter2");
    for (double y : {10.0, 60.0}) {
        const MOUSERECT *area = host.hit(g, 18, y).area;
        ASSERT_NE(area, nullptr);
        ASSERT_NE(area->handler, nullptr);
        PIXPOINT at{18, int32_t(y)};
        EXPECT_EQ(area->handler(&at, MOUSE_LEFTSINGLE), 1);
    }
    EXPECT_EQ(keys(), (std::vector<std::string>{"65938 0", "66364 0"}));
}

}  // namespace
