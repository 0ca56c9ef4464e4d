// The instrument faces are graded from their needles' own tables and angle rules: at a graded
// value the needle points at a mark, and between two marks the face is dark there.
#include "declared_bitmaps.h"

#include <cmath>

namespace {

struct Reading {
    double token_value;  // what the host reports
    bool on_a_mark;      // a graded value, or a value between two marks
};

struct DialCase {
    const char *gauge;
    const char *setup;    // script lines before the readings
    uint32_t token;
    size_t needle;        // chain index of the day needle
    uint32_t face;        // the bitmap with the marks
    PIXPOINT pivot;
    double radius;        // where the marks are looked for
    std::vector<Reading> readings;
};

const DialCase kDials[] = {
    {"AirSpeed", "", 61, 3, 0x25A0, {75, 75}, 67,
     {{100 / 1.852, true}, {200 / 1.852, true}, {300 / 1.852, true}, {450 / 1.852, true}, {205 / 1.852, false}}},
    {"ManPress", "", 391, 3, 0x2400, {75, 75}, 67,
     {{400 / 0.359144, true}, {800 / 0.359144, true}, {1200 / 0.359144, true}, {1575 / 0.359144, false}}},
    {"RPM", "", 390, 3, 0x2740, {75, 75}, 67, {{1000, true}, {3000, true}, {7000, true}, {2100, false}}},
    {"Variometr", "", 65, 3, 0x2600, {75, 75}, 67, {{5 * 256, true}, {-5 * 256, true}, {10 * 256, true}, {2.5 * 256, false}}},
    {"Altimeter", "", 74, 14, 0x2520, {75, 75}, 67, {{100, true}, {500, true}, {800, true}, {330, false}}},
    {"RV_UM",
     "place Orv_Zefa_V1_0!AZS_Pult 0 300\nplace Orv_Zefa_V1_0!AZS_Panel 0 350\nplace Orv_Zefa_V1_0!Generator 0 400\n"
     "place Orv_Zefa_V1_0!PO500_KEY 40 400\nclick AZS_Pult 45 10\nclick AZS_Panel 158 10\nclick PO500_KEY 8 10\n"
     "set 79 0\nset 77 0\nframe 2\n",
     614, 3, 0x2700, {75, 75}, 67, {{20, true}, {100, true}, {200, true}, {600, true}, {125, false}}},
};

class MainPanelDials : public HostFixture, public ::testing::WithParamInterface<DialCase> {};

TEST_P(MainPanelDials, NeedlesPointAtTheirMarks) {
    const DialCase &d = GetParam();
    run(std::string("place Orv_Zefa_V1_0!") + d.gauge + " 0 0\n" + d.setup);
    auto face = host.find_gauge(d.gauge)->module->bitmap(d.face);
    ASSERT_NE(face, nullptr);
    for (const Reading &r : d.readings) {
        // Enough updates for any rate limit to bring the needle home.
        run("set " + std::to_string(d.token) + " " + std::to_string(r.token_value) + "\nframe 80\n");
        const double angle = number("needle " + std::string(d.gauge) + " " + std::to_string(d.needle));
        const Point at = along(d.pivot, angle, d.radius);
        if (r.on_a_mark)
            EXPECT_GT(brightest_near(*face, at.x, at.y), 0.5) << d.gauge << " at " << r.token_value;
        else
            EXPECT_LT(brightest_near(*face, at.x, at.y, 0), 0.3) << d.gauge << " at " << r.token_value;
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, MainPanelDials, ::testing::ValuesIn(kDials),
                         [](const auto &info) { return std::string(info.param.gauge); });

}  // namespace
