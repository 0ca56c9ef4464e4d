// Needle angles from calibration tables, and finding the mouse area under a point.
#include "core/mouse_areas.h"
#include "core/needle_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using host::hit_test;
using host::table_angle;

namespace {

// Top, right, bottom, left, top again, right again: a scale that passes round the dial twice.
const NONLINEARITY kWrapping[] = {
    {{50, 10}, 0}, {{90, 50}, 100}, {{50, 90}, 200}, {{10, 50}, 300}, {{50, 10}, 400}, {{90, 50}, 500},
};
constexpr PIXPOINT kPivot{50, 50};

TEST(TableAngle, InterpolatesChainedAnglesAndHoldsAtTheEnds) {
    struct Case { double value, angle; } cases[] = {
        {-50, 270}, {0, 270}, {50, 315}, {100, 360}, {150, 405}, {300, 540},
        {400, 630}, {450, 675}, {500, 720}, {900, 720},
    };
    for (auto c : cases) EXPECT_DOUBLE_EQ(table_angle(kWrapping, 6, kPivot, c.value), c.angle) << c.value;
}

TEST(TableAngle, TakesEachStepTheShortWayRound) {
    // From just right of the top to just left of it: 0 -> 350 degrees of scale is a short step back.
    const NONLINEARITY backwards[] = {{{60, 10}, 0}, {{40, 10}, 10}};
    double start = table_angle(backwards, 2, kPivot, 0), end = table_angle(backwards, 2, kPivot, 10);
    EXPECT_LT(end, start);
    EXPECT_NEAR(start - end, 2 * std::atan2(10, 40) * 180 / M_PI, 1e-9);
}

TEST(RateLimit, MovesAtMostTheLimitEachWay) {
    EXPECT_EQ(host::rate_limited(0, 25, 6), 6);
    EXPECT_EQ(host::rate_limited(0, -25, 6), -6);
    EXPECT_EQ(host::rate_limited(0, 4, 6), 4);
    EXPECT_EQ(host::rate_limited(0, 400, 0), 400);
}

// A whole-gauge parent holding an area at (0,0), and a nested parent at (0,40) whose own
// area at (0,0) therefore covers (0..20, 40..60).
MOUSERECT kNested[] = {
    {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, 5, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, 0, 0, 10, 10, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 1, nullptr, 0},
    {MOUSE_RECT_CHILD, 0, 30, 100, 40, CURSOR_UPARROW, 0, MOUSE_LEFTSINGLE, 2, nullptr, 0},
    {MOUSE_RECT_PARENT, 0, 40, 100, 60, CURSOR_DOWNARROW, 77, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, 0, 0, 20, 20, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 3, nullptr, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
};

TEST(HitTest, ChildBoxesAreRelativeToTheirParentAndTheInnermostWins) {
    struct Case { double x, y; uint32_t event; int cursor; uint32_t help; } cases[] = {
        {5, 5, 1, CURSOR_HAND, 5},         // the corner area, not the nested one
        {5, 45, 3, CURSOR_HAND, 77},       // nested child beats the shallower area that also covers it
        {50, 35, 2, CURSOR_UPARROW, 5},    // only the shallow area
        {50, 80, 0, CURSOR_DOWNARROW, 77}, // inside the nested parent, no area
        {50, 20, 0, CURSOR_NONE, 5},       // only the whole-gauge parent
        {150, 150, 0, CURSOR_NONE, 0},     // off the gauge
    };
    for (auto c : cases) {
        auto hit = hit_test(kNested, PIXPOINT{100, 100}, c.x, c.y);
        EXPECT_EQ(hit.area ? hit.area->event : 0u, c.event) << c.x << "," << c.y;
        EXPECT_EQ(hit.cursor, c.cursor) << c.x << "," << c.y;
        EXPECT_EQ(hit.help_id, c.help) << c.x << "," << c.y;
    }
}

}  // namespace
