// The metric altimeter's pictures and mouse areas, through the real host.
#include "declared_bitmaps.h"

namespace {

class MetricAltimeter : public HostFixture {
protected:
    void SetUp() override { run("place Orv_98_altim_metric!Orv_98_Altimetr_Metric\nset 335 1\nset 76 29.92\nframe\n"); }
    host::GaugeInstance &gauge() { return *host.find_gauge("Orv_98_Altimetr_Metric"); }
    double long_hand_at(double metres) {
        run("set 74 " + std::to_string(metres) + "\nframe\n");
        return number("needle Orv_98_Altimetr_Metric 6");
    }
};

TEST_F(MetricAltimeter, DrawsItsDeclaredBitmaps) {
    expect_declared_bitmaps(host, "Orv_98_Altimetr_Metric",
                            {{0, 0, 0x1000, 300, 365, 8},
                             {1, 0, 0x2000, 256, 256, 8},
                             {2, 0, 0x3000, 300, 365, 8},
                             {2, 1, 0x3003, 300, 365, 8},
                             {3, 0, 0x4000, 137, 20, 8},
                             {4, 0, 0x5000, 84, 20, 8},
                             {5, 0, 0x7000, 130, 29, 8},
                             {6, 0, 0x6000, 174, 30, 8}});
}

// Both faces carry the long hand's scale: marks every 10 units where the long hand points.
TEST_F(MetricAltimeter, FaceMarksLieWhereTheLongHandPoints) {
    for (uint32_t face : {0x3000u, 0x3003u}) {
        auto picture = gauge().module->bitmap(face);
        for (double v : {0.0, 100.0, 230.0, 500.0, 990.0}) {
            Point mark = along({150, 150}, long_hand_at(v), 134);
            EXPECT_GT(brightest_near(*picture, mark.x, mark.y), 0.5) << face << " " << v;
        }
        for (double v : {5.0, 235.0, 745.0}) {
            Point gap = along({150, 150}, long_hand_at(v), 134);
            EXPECT_LT(brightest_near(*picture, gap.x, gap.y, 0), 0.3) << face << " " << v;
        }
    }
}

// The face leaves a window straight below the centre through which the card shows; the card is
// turned so that the setting's mark stands in that window.
TEST_F(MetricAltimeter, CardShowsTheSettingInTheFaceWindow) {
    auto face = gauge().module->bitmap(0x3000), card = gauge().module->bitmap(0x2000);
    EXPECT_EQ(brightest_near(*face, 150, 220, 3), 0);  // the window
    EXPECT_GT(brightest_near(*face, 150, 240, 0), 0);  // the face below it is opaque (dark)
    EXPECT_NE(face->pixels[240 * 300 + 150] >> 24, 0u);
    for (double inches : {29.0, 29.92, 30.5}) {
        run("set 76 " + std::to_string(inches) + "\nframe\n");
        // The card point now under the window centre, in the card's own (unturned) picture.
        double turn = number("needle Orv_98_Altimetr_Metric 1");
        Point under = along({128, 128}, 90 - turn, 70);
        EXPECT_NE(card->pixels[size_t(under.y) * 256 + size_t(under.x)] >> 24, 0u) << inches;
    }
}

TEST_F(MetricAltimeter, KnobHalvesAndDialCentreTakeClicks) {
    struct Case {
        double x, y;
        int cursor;
        uint32_t event;
        bool handler;
    } cases[] = {
        {100, 285, CURSOR_DOWNARROW, 65884, false}, {149, 364, CURSOR_DOWNARROW, 65884, false},
        {150, 285, CURSOR_UPARROW, 65883, false},   {199, 364, CURSOR_UPARROW, 65883, false},
        {100, 100, CURSOR_UPARROW, 0, true},        {199, 199, CURSOR_UPARROW, 0, true},
    };
    for (const Case &c : cases) {
        host::MouseHit hit = host.hit(gauge(), c.x, c.y);
        ASSERT_NE(hit.area, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(hit.cursor, c.cursor) << c.x << "," << c.y;
        EXPECT_EQ(hit.area->event, c.event) << c.x << "," << c.y;
        EXPECT_EQ(hit.area->handler != nullptr, c.handler) << c.x << "," << c.y;
        EXPECT_EQ(hit.area->mouse_flags & MOUSE_REPEAT, c.handler ? 0u : MOUSE_REPEAT) << c.x << "," << c.y;
    }
    EXPECT_EQ(host.hit(gauge(), 150, 50).area, nullptr);
}

}  // namespace
