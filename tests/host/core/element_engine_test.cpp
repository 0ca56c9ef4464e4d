// The element engine through the real host: every element kind of both generations, tables,
// rate limits, icons, the hidden flag, failure lists and the element chain.
#include "framework/element_chain.h"
#include "host_fixture.h"

namespace {

class Kinds610 : public HostFixture {
protected:
    void SetUp() override { run("place Test_Elements_610!Kinds610\n"); }
};

TEST_F(Kinds610, VisitsTheTreeParentFirstChildrenInListOrder) {
    host::GaugeInstance *g = host.find_gauge("Kinds610");
    ASSERT_NE(g, nullptr);
    std::vector<uint32_t> kinds;
    for (auto &e : g->elements) kinds.push_back(e.element->kind);
    EXPECT_EQ(kinds, (std::vector<uint32_t>{ELEMENT_STATIC_IMAGE, ELEMENT_NEEDLE, ELEMENT_NEEDLE, ELEMENT_SLIDER,
                                            ELEMENT_ICON, ELEMENT_MOVING_IMAGE, ELEMENT_STATIC_IMAGE, ELEMENT_SPRITE}));
    EXPECT_EQ(g->background_size().x, 100);
    EXPECT_EQ(g->elements[5].element->image_size.x, 200);  // sizes are known once installed
}

TEST_F(Kinds610, NeedleFollowsAWrappingTable) {
    struct Case { double value, degrees; } cases[] = {{0, 270}, {50, 315}, {100, 0}, {250, 135}, {450, 315}, {600, 0}};
    for (auto c : cases) {
        run("set 1000 " + std::to_string(c.value) + "\nframe\n");
        EXPECT_NEAR(number("needle Kinds610 1"), c.degrees, 1e-9) << c.value;
        EXPECT_EQ(number("value Kinds610 1"), c.value);
    }
}

TEST_F(Kinds610, NeedleWithoutTableTurnsFromItsDrawnDirectionAtItsRateLimit) {
    // Drawn along pivot -> reference point, 45 degrees; limited to 10 degrees per update.
    run("frame\n");
    EXPECT_NEAR(number("needle Kinds610 2"), 45, 1e-9);
    run("set 1001 25\nframe\n");
    EXPECT_NEAR(number("needle Kinds610 2"), 55, 1e-9);
    run("frame\n");
    EXPECT_NEAR(number("needle Kinds610 2"), 65, 1e-9);
    run("frame\n");
    EXPECT_NEAR(number("needle Kinds610 2"), 70, 1e-9);
    EXPECT_EQ(print("value Kinds610 2"), "25");
}

TEST_F(Kinds610, SliderMovingImageAndSpriteFollowTheirAxes) {
    run("set 1002 3\nset 1003 4\nset 1005 25\nset 1006 1.5\nset 1007 -2\nset 1008 30\nframe\n");
    EXPECT_EQ(print("value Kinds610 3"), "3.25 4");      // x through its callback, y from its source
    EXPECT_EQ(print("offset Kinds610 3"), "6.5 -4");     // pixels per unit 2 and -1
    // A 200-pixel strip seen through the 100 pixels left of the gauge: 25 of 0..100 moves it 25.
    EXPECT_EQ(print("offset Kinds610 5"), "-25 0");
    EXPECT_EQ(print("value Kinds610 7"), "1.5 -2 30");
    EXPECT_EQ(print("offset Kinds610 7"), "3 -6");
    run("set 1005 1000\nframe\n");
    EXPECT_EQ(print("offset Kinds610 5"), "-100 0");     // held at the end of its range
}

TEST_F(Kinds610, IconStatesOutOfRangeDrawNothing) {
    struct Case { double value; int state; } cases[] = {{0, 0}, {1, 1}, {2.9, 2}, {3, -1}, {-1, -1}, {-0.5, 0}};
    for (auto c : cases) {
        run("set 1004 " + std::to_string(c.value) + "\nframe\n");
        EXPECT_EQ(number("icon Kinds610 4"), c.state) << c.value;
    }
    // 610 icons draw base + 3k: the images are the ones at 0x400, 0x403, 0x406.
    host::GaugeInstance *g = host.find_gauge("Kinds610");
    ASSERT_EQ(g->elements[4].images.size(), 3u);
    for (auto &image : g->elements[4].images) EXPECT_NE(image, nullptr);
}

TEST_F(Kinds610, HiddenFlagComesAndGoesAloneThroughTheChain) {
    host::GaugeInstance *g = host.find_gauge("Kinds610");
    ELEMENT_HEADER *first = g->header->elements[0];
    EXPECT_EQ(print("hidden Kinds610 6"), "1");  // declared hidden
    ASSERT_EQ(gauge::element_clear_flags(first, 6, ELEMENT_HIDDEN), g->elements[6].element);
    EXPECT_EQ(g->elements[6].element->draw_flags, 0x3u);
    EXPECT_EQ(print("hidden Kinds610 6"), "0");
    gauge::element_set_flags(first, 0, ELEMENT_HIDDEN);
    EXPECT_EQ(first->draw_flags, ELEMENT_HIDDEN | 0x3u);
    EXPECT_EQ(print("hidden Kinds610 0"), "1");
    gauge::element_clear_flags(first, 0, ELEMENT_HIDDEN);
    gauge::element_set_flags(first, 6, ELEMENT_HIDDEN);
}

TEST_F(Kinds610, ElementChainFollowsFirstChildrenOnlyAndStopsAtItsEnd) {
    host::GaugeInstance *g = host.find_gauge("Kinds610");
    ELEMENT_HEADER *first = g->header->elements[0];
    EXPECT_EQ(gauge::element_at(first, 0), first);
    EXPECT_EQ(gauge::element_at(first, 2), g->elements[2].element);
    EXPECT_EQ(gauge::element_at(first, 6), g->elements[6].element);
    EXPECT_EQ(gauge::element_at(first, 7), nullptr);  // the sprite is a second child: never on the chain
    EXPECT_EQ(gauge::element_at(first, -1), nullptr);
    EXPECT_EQ(gauge::element_at(nullptr, 0), nullptr);
    uint32_t before = first->draw_flags;
    EXPECT_EQ(gauge::element_set_flags(first, 40, ELEMENT_HIDDEN), nullptr);
    EXPECT_EQ(first->draw_flags, before);
}

TEST_F(Kinds610, FailureActionsFreezeRestAndHide) {
    run("set 1000 100\nset 1001 -45\nset 1004 2\nframe\n");
    double frozen = number("needle Kinds610 1");
    run("fail 20 on\nfail 21 on\nfail 22 on\nset 1000 300\nframe 10\n");
    EXPECT_NEAR(number("needle Kinds610 1"), frozen, 1e-9);  // freeze
    EXPECT_EQ(number("value Kinds610 1"), 300);               // while the callback still runs
    EXPECT_NEAR(number("needle Kinds610 2"), 45, 1e-9);      // rest: value 0, as drawn
    EXPECT_EQ(print("hidden Kinds610 4"), "1");               // hide
    EXPECT_EQ(print("hidden Kinds610 6"), "1");
    run("fail 20 off\nfail 22 off\nframe\n");
    EXPECT_NEAR(number("needle Kinds610 1"), 180, 1e-9);
    EXPECT_EQ(print("hidden Kinds610 4"), "0");
}

class Gauges700 : public HostFixture {};

TEST_F(Gauges700, AnyGaugeOfTheModuleCanBePlacedAloneAndIsUpdatedOncePerFrame) {
    run("place Test_Elements_700!Second700\nset 2001 2\n");
    keys();
    run("frame 3\n");
    std::vector<std::string> updates;
    for (auto &k : keys())
        if (k.rfind(std::to_string(0x12200) + " ", 0) == 0) updates.push_back(k);
    EXPECT_EQ(updates, (std::vector<std::string>{"74240 1", "74240 2", "74240 3"}));
    EXPECT_EQ(print("icon Second700 1"), "2");                 // callback got its own element
    EXPECT_NEAR(number("needle Second700 2"), 30, 1e-9);      // 700 needles are drawn pointing right
    // Icons of version 700 draw base + k.
    host::GaugeInstance *g = host.find_gauge("Second700");
    EXPECT_EQ(g->elements[1].images[2], g->module->bitmap(0x202));
}

TEST_F(Kinds610, CopiesKeepTheirOwnStateAndNames) {
    // The free needle turns 10 degrees an update; a copy placed later starts from rest.
    run("set 1001 100\nframe 2\nplace Test_Elements_610!Kinds610 120 0\nframe\n");
    EXPECT_NEAR(number("needle Kinds610 2"), 75, 1e-9);
    EXPECT_NEAR(number("needle Kinds610#2 2"), 55, 1e-9);
    EXPECT_NE(host.find_gauge("Kinds610"), host.find_gauge("Kinds610#2"));
    EXPECT_EQ(host.find_gauge("Kinds610#2")->x, 120);
}

}  // namespace

// A module that asks for an element update twice in one frame gets one: the needle turns by its
// rate limit once and the value callback runs once a frame.
class UpdatedTwice : public HostFixture {
protected:
    void SetUp() override {
        run("place Test_Double_Update!UpdatedTwice\nframe\n");
        keys();
    }
};

TEST_F(UpdatedTwice, TwoUpdateRequestsInOneFrameUpdateTheElementsOnce) {
    run("set 1001 90\nframe\n");
    EXPECT_NEAR(number("needle UpdatedTwice 1"), 10, 1e-9);
    EXPECT_EQ(keys().size(), 1u) << "the value callback ran more than once in a frame";
    run("frame 2\n");
    EXPECT_NEAR(number("needle UpdatedTwice 1"), 30, 1e-9);
    EXPECT_EQ(keys().size(), 2u);
}
