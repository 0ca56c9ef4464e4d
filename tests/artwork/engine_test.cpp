// The drawing helpers: marks where the calibration rule puts them, needles about their pivot,
// Cyrillic text, the lighting copies, and what counts as transparent.
#include "artwork/artwork.h"
#include "dial_probe.h"
#include "framework/calibration.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace artwork;

int brightness(uint32_t rgb) { return int(std::max({(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF})); }

// Seen from (50, 50): 225 deg, 315, 45 and 135, so the scale runs clockwise through 0 deg and
// three quarters round: 0 -> 225, 50 -> 270, 150 -> 360, 250 -> 450, 300 -> 495 (unwrapped).
constexpr PIXPOINT kPivot{50, 50};
constexpr NONLINEARITY kWrappingTable[] = {{{20, 20}, 0}, {{80, 20}, 100}, {{80, 80}, 200}, {{20, 80}, 300}};

TEST(Calibration, AnglesChainTheShortWayRoundAndHoldAtTheEnds) {
    struct Case {
        const char *name;
        std::vector<NONLINEARITY> table;
        double value, degrees;
    };
    const std::vector<Case> cases = {
        {"between entries", {kWrappingTable, kWrappingTable + 4}, 50, 270},
        {"across three o'clock", {kWrappingTable, kWrappingTable + 4}, 150, 360},
        {"past a full turn", {kWrappingTable, kWrappingTable + 4}, 250, 450},
        {"last entry", {kWrappingTable, kWrappingTable + 4}, 300, 495},
        {"beyond the last entry", {kWrappingTable, kWrappingTable + 4}, 1000, 495},
        {"before the first entry", {kWrappingTable, kWrappingTable + 4}, -5, 225},
        {"anticlockwise scale", {{{50, 10}, 0}, {{10, 50}, 10}, {{50, 90}, 20}}, 15, 135},
        {"a half turn goes clockwise", {{{90, 50}, 0}, {{10, 50}, 100}}, 50, 90},
        {"repeated point", {{{90, 50}, 0}, {{50, 90}, 10}, {{10, 50}, 20}, {{50, 10}, 30}, {{90, 50}, 40}, {{50, 90}, 50}},
         45, 405},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(gauge::table_angle(c.table.data(), c.table.size(), kPivot, c.value), c.degrees, 1e-9);
    }
}

std::optional<double> mark_at(const Canvas &canvas, double near) {
    auto rgb = canvas.rgb();
    int w = canvas.width();
    return dial_probe::mark_direction(
        w, canvas.height(), [&](int x, int y) { return brightness(rgb[size_t(y) * w + x]); }, 50.5, 50.5, 36, 44, near,
        10);
}

TEST(Scale, MarksLieWhereTheirDialPutsThem) {
    struct Case {
        const char *name;
        Dial dial;
        double value, degrees;
    };
    const std::vector<Case> cases = {
        {"table", table_dial(kWrappingTable, kPivot), 50, 270},
        {"table across three o'clock", table_dial(kWrappingTable, kPivot), 150, 0},
        {"table past a full turn", table_dial(kWrappingTable, kPivot), 250, 90},
        {"table end", table_dial(kWrappingTable, kPivot), 300, 135},
        {"other units on the same table", table_dial(kWrappingTable, kPivot, 2.0), 75, 0},
        {"angle range", range_dial(kPivot, 0, 135, 100, 405), 50, 270},
        {"angle range, anticlockwise", range_dial(kPivot, 0, 90, 10, -90), 7.5, 315},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(100, 100);
        draw_marks(canvas, c.dial, {.at = {c.value}, .outer_radius = 45, .length = 10, .width = 2});
        auto found = mark_at(canvas, c.degrees);
        ASSERT_TRUE(found) << "no mark near " << c.degrees << " deg";
        EXPECT_NEAR(dial_probe::angle_between(*found, c.degrees), 0, 0.3);
    }
}

TEST(Scale, ValuesCountStepsWithoutDriftAndLeaveOutTheMajorOnes) {
    EXPECT_EQ(values(0, 1, 0.1).size(), 11u);
    EXPECT_DOUBLE_EQ(values(0, 1, 0.1).back(), 1.0);
    EXPECT_EQ(values(50, 100, 10, 50), (std::vector<double>{60, 70, 80, 90}));
    EXPECT_THROW(values(0, 10, 0), std::invalid_argument);
}

TEST(Scale, NumeralsSitInsideTheirMarks) {
    Canvas canvas(100, 100);
    Dial dial = range_dial(kPivot, 0, -90, 100, 270);
    draw_numerals(canvas, dial, {.at = {0, 25, 50, 75}, .radius = 30, .size = 10});
    auto rgb = canvas.rgb();
    auto lit = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += rgb[size_t(y) * 100 + x] != 0;
        return n;
    };
    // Each numeral lies between the centre and radius 30 on its ray, none beyond.
    EXPECT_GT(lit(40, 20, 60, 35), 5);   // 0 at the top
    EXPECT_GT(lit(65, 40, 80, 60), 5);   // 25 on the right
    EXPECT_GT(lit(40, 65, 60, 80), 5);   // 50 at the bottom
    EXPECT_GT(lit(20, 40, 35, 60), 5);   // 75 on the left
    EXPECT_EQ(lit(0, 0, 100, 19), 0);
    EXPECT_EQ(lit(0, 81, 100, 100), 0);
}

// The mean row (or column) of the lit pixels, as a coordinate in continuous pixel space.
double lit_axis(const std::vector<uint32_t> &rgb, int width, int height, bool rows, int from, int to) {
    double sum = 0, total = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int along = rows ? x : y;
            if (along < from || along >= to) continue;
            double w = brightness(rgb[size_t(y) * width + x]);
            sum += w * ((rows ? y : x) + 0.5);
            total += w;
        }
    return sum / total;
}

TEST(NeedleDrawing, LiesAlongItsAxisFromThePivotToTheTip) {
    Canvas right(87, 9);
    draw_needle(right, {.pivot = {27, 5}, .pointing = Pointing::Right, .length = 59.3, .tail = 26.5});
    auto rgb = right.rgb();
    EXPECT_NEAR(lit_axis(rgb, 87, 9, true, 30, 80), 5.5, 0.05) << "the axis runs through the pivot pixel's centre";
    int tip = 0;
    for (int x = 0; x < 87; ++x)
        if (rgb[5 * 87 + x] != 0) tip = x;
    EXPECT_EQ(tip, 85) << "the tip ends 59.3 pixels from the pivot's centre at 27.5";
    EXPECT_EQ(rgb[5 * 87 + 2], 0u) << "the counterweight is short: a quarter of the pointer at most";
    EXPECT_NE(rgb[5 * 87 + 15], 0u) << "the counterweight reaches back from the pivot";
    EXPECT_LT(brightness(rgb[5 * 87 + 15]), 80) << "the counterweight is dark body colour";
    EXPECT_LT(brightness(rgb[5 * 87 + 27]), 80) << "a dark hub cap covers the pivot";
    EXPECT_GT(brightness(rgb[5 * 87 + 50]), 200) << "the pointer is bright";
    EXPECT_EQ(rgb[0], 0u);

    Canvas up(9, 87);
    draw_needle(up, {.pivot = {5, 60}, .pointing = Pointing::Up, .length = 60.3, .tail = 26});
    rgb = up.rgb();
    EXPECT_NEAR(lit_axis(rgb, 9, 87, false, 5, 55), 5.5, 0.05);
    EXPECT_NE(rgb[1 * 9 + 5], 0u) << "an upright needle's tip is at the top";
    EXPECT_EQ(rgb[0 * 9 + 5], 0u);
    EXPECT_NE(rgb[72 * 9 + 5], 0u);
    EXPECT_EQ(rgb[84 * 9 + 5], 0u);
}

// A needle drawn the old way (tail as long and bright as the pointer) and a crowded face: the
// generator's check must name each fault, and find none in what the helpers draw.
TEST(ReadabilityCheck, FindsBrightTailsAndTouchingLabelsButNotTheHelpersOwnWork) {
    ResourcePack pack;
    pack.add_picture(1, 87, 9, [](Canvas &c) {
        c.note(NeedleNote{{27.5, 5.5}, {1, 0}, 2});
        c.use(kWhiteInk);
        cairo_rectangle(c.cr(), 0, 4, 60, 3);  // 27 px of tail, 33 of pointer, equally bright
        cairo_fill(c.cr());
    });
    pack.add_picture(2, 87, 9, [](Canvas &c) {
        draw_needle(c, {.pivot = {27, 5}, .length = 59.3, .tail = 26.5, .hub_radius = 3});
    });
    pack.add_picture(3, 100, 40, [](Canvas &c) {
        draw_label(c, {.text = "ПОДЪЕМ", .at = {30, 20}, .size = 12});
        draw_label(c, {.text = "СПУСК", .at = {60, 22}, .size = 12});
    });
    std::vector<std::string> problems = pack.problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("bitmap 0x1: "), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("behind its pivot"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("bitmap 0x3: label \"ПОДЪЕМ\" touches label \"СПУСК\""), std::string::npos) << problems[1];
}

// A face is checked as a panel shows it: its pictures together, at the shown scale, with its
// needles at the angles given. Each case draws one face and names the one problem it must have.
TEST(FaceCheck, FindsWhatAPilotWouldMisreadAtThePanelsSize) {
    // A dial face (picture 10) whose scale lies on a picture of its own (11): a numeral 30 px
    // right of the hub, the label "М/С" left of it, `gap` pixels of the face apart.
    auto face = [](double label_size, double gap) {
        return [=](Canvas &c) {
            const double numeral_left = 80 - measure_text("10", Font::Condensed, 12).width / 2;
            const double half = measure_text("М/С", Font::Condensed, label_size).width / 2;
            draw_label(c, {.text = "М/С", .at = {numeral_left - gap - half, 50}, .size = label_size});
        };
    };
    auto scale = [](Canvas &c) { draw_label(c, {.text = "10", .at = {80, 50}, .size = 12}); };
    const NeedleSweep right{{50, 50}, 40, {0}}, down{{50, 80}, 15, {90}};  // down: clear of both
    struct Case {
        const char *name;
        double label_size, gap, shown_scale;
        std::vector<NeedleSweep> needles;
        const char *problem;  // nullptr: none
    } cases[] = {
        {"clear at full size", 10, 6, 1, {down}, nullptr},
        {"too small as shown", 10, 6, 0.5, {down}, "\"М/С\" (0xA) is 5.0 px as shown"},
        {"under the needle", 10, 6, 1, {right}, "\"М/С\" (0xA) lies under the needle at 0.0 degrees"},
        {"touching a label of the other picture", 12, -2, 1, {down}, "\"М/С\" (0xA) touches label \"10\" (0xB)"},
        {"apart at full size, together as shown", 12, 1.3, 0.6, {down}, "touches label \"10\" (0xB) as shown"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ResourcePack pack;
        pack.add_picture(10, 100, 100, face(k.label_size, k.gap));
        pack.add_picture(11, 100, 100, scale);
        pack.check_face({"Vario", {10, 11}, k.shown_scale, k.needles});
        std::vector<std::string> problems = pack.problems();
        std::string all;
        for (const std::string &p : problems) all += p + "\n";
        if (!k.problem) {
            EXPECT_TRUE(problems.empty()) << all;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << all;
        EXPECT_EQ(problems[0].rfind("Vario: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(k.problem), std::string::npos) << problems[0];
    }
    // A numeral may lie under its needle; a face naming a picture that was not drawn is a problem.
    ResourcePack pack;
    pack.add_picture(11, 100, 100, scale);
    pack.check_face({"Vario", {11, 12}, 1, {right}});
    std::vector<std::string> problems = pack.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Vario: picture 0xC was not drawn");
}

// A table that packs values into a few degrees: marks that would run together are left out,
// numerals that would touch are set smaller or left out, and every lighting copy chooses alike.
TEST(ReadabilityCheck, CrowdedScalesThinOutAndNegativeNumeralsCarryAMinus) {
    const Dial dial = range_dial(kPivot, 0, 180, 100, 360);  // 1.8 degrees per unit
    auto face = [&](Canvas &c) {
        draw_marks(c, dial, {.at = values(0, 100, 1), .outer_radius = 45, .length = 6, .width = 1.5});
        draw_numerals(c, dial, {.at = values(0, 100, 2), .radius = 36, .size = 10});
    };
    Canvas day(100, 100), luminous(100, 100, Layer::Luminous);
    face(day);
    face(luminous);
    size_t marks = 0, labels = 0;
    for (const InkShape &s : day.shapes()) (s.kind == InkShape::Kind::Mark ? marks : labels) += 1;
    EXPECT_GT(marks, 20u);
    EXPECT_LT(marks, 101u) << "1.8 degrees at 45 px is 1.4 px: too close for 1.5 px marks";
    EXPECT_GT(labels, 3u);
    EXPECT_LT(labels, 51u);
    ASSERT_EQ(day.shapes().size(), luminous.shapes().size());
    ResourcePack pack;
    pack.add_picture(4, 100, 100, face);
    EXPECT_TRUE(pack.problems().empty()) << pack.problems().front();

    EXPECT_EQ(whole_number(-6), "\u22126");
    EXPECT_EQ(whole_number(0.4), "0");
    EXPECT_EQ(whole_number(12), "12");
}

constexpr int kTextWidth = 64, kTextHeight = 24;

std::vector<uint32_t> text_picture(const std::string &text) {
    Canvas canvas(kTextWidth, kTextHeight);
    draw_label(canvas, {.text = text, .at = {32, 12}, .size = 16, .font = Font::Sans});
    return canvas.rgb();
}

TEST(Text, CyrillicLettersDrawTheirOwnGlyphs) {
    auto missing = text_picture("中");  // not in the DejaVu faces: drawn as the missing-glyph box
    ASSERT_EQ(missing, text_picture("丁")) << "missing glyphs should all look alike";
    for (const char *letter : {"Ж", "Д", "Ч", "Я"}) {
        SCOPED_TRACE(letter);
        auto picture = text_picture(letter);
        EXPECT_GT(std::count_if(picture.begin(), picture.end(), [](uint32_t p) { return p != 0; }), 20);
        EXPECT_NE(picture, missing);
    }
    EXPECT_NE(text_picture("Ж"), text_picture("Д"));
}

TEST(Text, LabelsCentreTheirInkOnTheirPoint) {
    auto picture = text_picture("КМ/Ч");
    int left = kTextWidth, right = -1, top = kTextHeight, bottom = -1;
    for (int y = 0; y < kTextHeight; ++y)
        for (int x = 0; x < kTextWidth; ++x)
            if (brightness(picture[size_t(y) * kTextWidth + x]) > 64) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0);
    EXPECT_GT(left, 0) << "the label is not clipped";
    EXPECT_LT(right, kTextWidth - 1);
    EXPECT_NEAR((left + right + 1) / 2.0, 32, 1.0);
    EXPECT_NEAR((top + bottom + 1) / 2.0, 12, 1.0);
}

TEST(Canvas, OnlyUnpaintedPixelsAreTransparent) {
    Canvas canvas(3, 1);
    cairo_t *cr = canvas.cr();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);  // a faint fringe
    cairo_rectangle(cr, 2, 0, 1, 1);
    cairo_fill(cr);
    EXPECT_EQ(canvas.rgb(), (std::vector<uint32_t>{kOpaqueBlack, 0, 0}));
}

// A face, a luminous mark at 12 o'clock and a plain mark at 6 o'clock.
void test_dial(Canvas &canvas) {
    Dial dial = range_dial(kPivot, 0, -90, 100, 270);
    draw_face(canvas, centre_of(kPivot), 48);
    draw_marks(canvas, dial, {.at = {0}, .outer_radius = 45, .length = 12, .width = 4, .ink = kLuminousInk});
    draw_marks(canvas, dial, {.at = {50}, .outer_radius = 45, .length = 12, .width = 4, .ink = kWhiteInk});
}

TEST(Lighting, NightIsTheDayDarkenedAndLuminousHoldsOnlyTheLuminousMarks) {
    ResourcePack pack;
    pack.add_lit_picture({.day = 1, .night = 2, .luminous = 3}, 100, 100, test_dial);
    ASSERT_EQ(pack.bitmaps().size(), 3u);
    const auto &day = pack.bitmaps()[0].rgb, &night = pack.bitmaps()[1].rgb, &luminous = pack.bitmaps()[2].rgb;
    auto at = [](const std::vector<uint32_t> &p, int x, int y) { return p[size_t(y) * 100 + x]; };

    for (size_t i = 0; i < day.size(); ++i) {
        ASSERT_EQ(day[i] == 0, night[i] == 0) << "the night copy covers what the day copy covers, pixel " << i;
        for (int shift : {0, 8, 16}) {
            double d = (day[i] >> shift) & 0xFF, n = (night[i] >> shift) & 0xFF;
            ASSERT_NEAR(n, d * kNightBrightness, 2.5) << "pixel " << i;
        }
    }
    EXPECT_GT(brightness(at(day, 50, 10)), 200);
    EXPECT_GT(brightness(at(day, 50, 89)), 200);
    EXPECT_LT(brightness(at(night, 50, 10)), 90);

    uint32_t glow = at(luminous, 50, 10);
    EXPECT_GT((glow >> 8) & 0xFF, 200u) << "the luminous mark glows green";
    EXPECT_LT((glow >> 16) & 0xFF, (glow >> 8) & 0xFF);
    EXPECT_EQ(at(luminous, 50, 89), 0u) << "a plain mark has no luminous copy";
    EXPECT_EQ(at(luminous, 50, 50), 0u) << "the face has no luminous copy";
}

TEST(ResourcePackBitmaps, DepthsAndDuplicateNumbers) {
    ResourcePack pack;
    pack.add_picture(7, 5, 3, [](Canvas &) {}, Depth::Rgb24);
    pack.add_picture(8, 5, 3, [](Canvas &) {});
    EXPECT_EQ(pack.bitmaps()[0].depth, Depth::Rgb24);
    EXPECT_EQ(pack.bitmaps()[1].depth, Depth::Palette8);
    EXPECT_THROW(pack.add_picture(8, 5, 3, [](Canvas &) {}), std::invalid_argument);
}

}  // namespace
