// Pixel tests of the renderer: where each element kind lands, transparency, hiding, scaling,
// and that only what changed is drawn again.
#include "instruments/airspeed/airspeed_tables.h"
#include "render_fixture_tables.h"

#include "audio/panel_audio.h"
#include "core/host.h"
#include "render/png_file.h"
#include "render/renderer.h"
#include "script/script_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace {

using namespace host;
namespace rf = render_fixture;

constexpr const char *kAirspeed = "Orv_Airspeed_800_metric";

class RendererTest : public testing::Test {
protected:
    RendererTest() { host.set_gauge_dir(PANEL_GAUGE_PATH); }

    GaugeInstance &place(const std::string &module, const std::string &gauge, double x, double y,
                         std::optional<double> width = std::nullopt) {
        Placement where;
        where.x = x;
        where.y = y;
        where.width = width;
        return host.place(module, gauge, 0, where);
    }
    WindowRenderer &render() {
        last_damage = renderer.render(*host.window(0));
        return renderer.window(0);
    }
    // Window 0 as rendered is what a fresh renderer draws of it, pixel for pixel.
    void expect_as_drawn_afresh() {
        const WindowRenderer &drawn = renderer.window(0);
        Renderer fresh;
        fresh.render(*host.window(0));
        const WindowRenderer &all = fresh.window(0);
        ASSERT_EQ(drawn.width(), all.width());
        ASSERT_EQ(drawn.height(), all.height());
        size_t n = size_t(all.width()) * size_t(all.height());
        EXPECT_EQ(std::vector<uint32_t>(drawn.pixels(), drawn.pixels() + n), std::vector<uint32_t>(all.pixels(), all.pixels() + n));
    }
    // The colour at a window pixel, without alpha (the framebuffer is opaque).
    uint32_t rgb(int x, int y) { return renderer.window(0).pixel(x, y) & 0xFFFFFF; }

    Trace trace;
    Host host{trace};
    Mixer &mixer = attach_audio(host);
    Renderer renderer;
    Damage last_damage;
};

bool near_colour(uint32_t got, uint32_t want, int tolerance = 8) {
    for (int shift : {0, 8, 16})
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > tolerance) return false;
    return true;
}

std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%06X", v);
    return b;
}

#define EXPECT_COLOUR(x, y, want) \
    EXPECT_TRUE(near_colour(rgb(x, y), want)) << "at " << (x) << "," << (y) << ": " << hex(rgb(x, y)) << ", want " << hex(want)

TEST_F(RendererTest, BlackIsTransparentAndOpaqueWithoutTheFlag) {
    place("Render_Fixture", "Render_Layers", 0, 0);
    host.frame();
    render();
    EXPECT_COLOUR(12, 15, rf::kRed);     // the black half of the picture at (10, 10) shows the background
    EXPECT_COLOUR(25, 15, rf::kWhite);   // its white half covers it
    EXPECT_COLOUR(5, 35, 0x000000);      // drawn without the transparent flag: black stays black
    EXPECT_COLOUR(15, 35, rf::kRed);
}

TEST_F(RendererTest, HiddenElementLeavesThePixelsUnderItUntouched) {
    GaugeInstance &g = place("Render_Fixture", "Render_Layers", 0, 0);
    host.frame();
    std::vector<uint32_t> declared_hidden(render().pixels(), render().pixels() + 40 * 40);
    EXPECT_COLOUR(33, 33, rf::kRed);

    ELEMENT_HEADER *green = g.elements[2].element;
    green->draw_flags &= ~ELEMENT_HIDDEN;
    host.frame();
    render();
    EXPECT_COLOUR(33, 33, rf::kGreen);
    EXPECT_EQ(last_damage.extents(), (Box{30, 30, 38, 38}));

    green->draw_flags |= ELEMENT_HIDDEN;
    host.frame();
    const WindowRenderer &after = render();
    EXPECT_EQ(std::vector<uint32_t>(after.pixels(), after.pixels() + 40 * 40), declared_hidden);
}

// Where a needle points and how far it reaches, from the pixels it covers: the direction of the
// middle of its outer part, seen from the pivot, and its farthest pixel.
struct Reach {
    double angle = 0;     // degrees clockwise from three o'clock
    double distance = 0;  // from the pivot
};

double degrees(double dx, double dy) { return std::fmod(std::atan2(dy, dx) * 180 / M_PI + 360, 360); }

template <typename Covered>
Reach reach(int width, int height, double pivot_x, double pivot_y, double outer_from, Covered covered) {
    double sx = 0, sy = 0, longest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!covered(x, y)) continue;
            double dx = x + 0.5 - pivot_x, dy = y + 0.5 - pivot_y, d = std::hypot(dx, dy);
            longest = std::max(longest, d);
            if (d >= outer_from) sx += dx, sy += dy;
        }
    return {degrees(sx, sy), longest};
}

TEST_F(RendererTest, NeedleTipLandsOnItsDialMarkAtEveryPlacedSize) {
    struct Size {
        double x, y;
        std::optional<double> width;
    };
    for (Size size : {Size{0, 0, std::nullopt}, Size{37, 21, 300.0}, Size{5, 9, 100.0}}) {
        Trace quiet;
        Host panel(quiet);
        attach_audio(panel);
        panel.set_gauge_dir(PANEL_GAUGE_PATH);
        Renderer drawn;
        GaugeInstance &g = panel.place(kAirspeed, kAirspeed, 0, Placement{size.x, size.y, size.width, std::nullopt});
        double scale = size.width ? *size.width / airspeed::kDialSize : 1.0;
        double pivot_x = size.x + scale * (airspeed::kDialCentre.x + 0.5);
        double pivot_y = size.y + scale * (airspeed::kDialCentre.y + 0.5);

        // The needle as drawn in its bitmap, pointing along pivot -> reference point (to the
        // right): its outer half may sit a little off that axis, and the drawn needle with it.
        const Bitmap &bitmap = *g.elements[2].images[0];
        double pivot_bx = airspeed::kNeedlePivot.x + 0.5, pivot_by = airspeed::kNeedlePivot.y + 0.5;
        double length = reach(bitmap.width, bitmap.height, pivot_bx, pivot_by, 0, [&](int x, int y) {
                            return (bitmap.pixels[size_t(y) * size_t(bitmap.width) + size_t(x)] >> 24) != 0;
                        }).distance;
        Reach own = reach(bitmap.width, bitmap.height, pivot_bx, pivot_by, length / 2, [&](int x, int y) {
            return (bitmap.pixels[size_t(y) * size_t(bitmap.width) + size_t(x)] >> 24) != 0;
        });
        double own_angle = std::remainder(own.angle, 360.0);

        for (const NONLINEARITY &mark : airspeed::kNeedleTable) {
            SCOPED_TRACE("width " + std::to_string(scale * 150) + ", mark " + std::to_string(mark.value));
            panel.tokens().pin(61, mark.value * 1000 / airspeed::kMetresPerNauticalMile);  // knots on the km/h face
            panel.frame();
            ELEMENT_HEADER *needle = g.elements[2].element;
            needle->draw_flags |= ELEMENT_HIDDEN;
            panel.note_drawing_changes();  // as after the module's own code
            const WindowRenderer &w = drawn.window(0);
            drawn.render(*panel.window(0));
            std::vector<uint32_t> without(w.pixels(), w.pixels() + size_t(w.width()) * size_t(w.height()));
            needle->draw_flags &= ~ELEMENT_HIDDEN;
            panel.note_drawing_changes();
            drawn.render(*panel.window(0));
            Reach tip = reach(w.width(), w.height(), pivot_x, pivot_y, length * scale / 2, [&](int x, int y) {
                return w.pixel(x, y) != without[size_t(y) * size_t(w.width()) + size_t(x)];
            });

            double want = degrees(mark.point.x - airspeed::kDialCentre.x, mark.point.y - airspeed::kDialCentre.y) + own_angle;
            EXPECT_LT(std::fabs(std::remainder(tip.angle - want, 360.0)), 1.0) << "needle at " << tip.angle << ", mark at " << want;
            EXPECT_NEAR(tip.distance, length * scale, 1.0 + scale);
        }
    }
}

TEST_F(RendererTest, GaugeIsScaledToItsPlacedSizeAndTheWindowFitsItsGauges) {
    place("Render_Fixture", "Render_Layers", 0, 0, 80.0);   // twice its 40 pixels
    place("Render_Fixture", "Render_Layers", 100, 20);      // background size
    host.frame();
    const WindowRenderer &w = render();
    EXPECT_EQ(w.width(), 140);
    EXPECT_EQ(w.height(), 80);
    EXPECT_COLOUR(24, 30, rf::kRed);    // the black half, now at 20..40
    EXPECT_COLOUR(50, 30, rf::kWhite);  // the white half, 40..60
    EXPECT_COLOUR(10, 70, 0x000000);    // the opaque black square, 0..20 x 60..80
    EXPECT_COLOUR(30, 70, rf::kRed);
    EXPECT_COLOUR(90, 10, 0x000000);    // between the gauges: nothing
    EXPECT_COLOUR(125, 35, rf::kWhite);
}

struct SpriteCase {
    double x, y, rotation;
    struct Point {
        int x, y;
        uint32_t colour;
    };
    std::vector<Point> points;  // background pixels of the gauge
};

TEST_F(RendererTest, SpriteTurnsAnticlockwiseAboutItsCentreMovesRightAndUpAndShowsThroughItsWindow) {
    // Turning point (50, 50), offsets 2 px a unit right and 3 px a unit up; the 20 x 20 texture
    // drawn at half size, seen through the 10 x 10 pixels (46..55) it covers at rest.
    const std::vector<SpriteCase> cases = {
        {0, 0, 0, {{47, 50, rf::kRed}, {54, 50, rf::kBlue}, {44, 50, rf::kGrey}, {50, 44, rf::kGrey}}},
        {0, 0, 90, {{50, 54, rf::kRed}, {50, 47, rf::kBlue}}},   // the left half turned down
        {0, 0, -90, {{50, 47, rf::kRed}, {50, 54, rf::kBlue}}},
        {0, 0, 180, {{54, 50, rf::kRed}, {47, 50, rf::kBlue}}},
        {0, 0, 45, {{56, 50, rf::kGrey}, {50, 45, rf::kGrey}}},  // corners it would sweep out to
        {1, 1, 0, {{49, 47, rf::kRed}, {54, 47, rf::kBlue}, {50, 53, rf::kGrey}, {56, 47, rf::kGrey}, {50, 45, rf::kGrey}}},
    };
    place("Render_Fixture", "Render_Motion", 10, 10);
    for (const SpriteCase &c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " y " + std::to_string(c.y) + " rotation " + std::to_string(c.rotation));
        host.tokens().pin(rf::kTokenX, c.x);
        host.tokens().pin(rf::kTokenY, c.y);
        host.tokens().pin(rf::kTokenRotation, c.rotation);
        host.frame();
        render();
        for (auto p : c.points) EXPECT_COLOUR(10 + p.x, 10 + p.y, p.colour);
    }
}

TEST_F(RendererTest, MovingImageShowsThePartOfItsStripItsValueSays) {
    struct Case {
        double value;
        int top_band, bottom_band;
    };
    place("Render_Fixture", "Render_Motion", 0, 0);
    for (Case c : {Case{0, 0, 2}, Case{1, 1, 3}, Case{3, 3, 5}, Case{2.5, 2, 5}, Case{-4, 0, 2}, Case{9, 3, 5}}) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        host.tokens().pin(rf::kTokenStrip, c.value);
        host.frame();
        render();
        EXPECT_COLOUR(8, 70, rf::kBands[c.top_band]);
        EXPECT_COLOUR(8, 99, rf::kBands[c.bottom_band]);
        EXPECT_COLOUR(8, 69, rf::kGrey);   // above its window: the background
        EXPECT_COLOUR(15, 80, rf::kGrey);  // beside it
    }
}

TEST_F(RendererTest, SliderMovesByItsValue) {
    place("Render_Fixture", "Render_Motion", 0, 0);
    for (double v : {0.0, 7.0, -20.0}) {
        host.tokens().pin(rf::kTokenSlider, v);
        host.frame();
        render();
        int left = rf::kSliderPosition.x + int(v);
        EXPECT_COLOUR(left, 6, rf::kWhite);
        EXPECT_COLOUR(left + 7, 12, rf::kWhite);
        EXPECT_COLOUR(left - 1, 6, rf::kGrey);
        EXPECT_COLOUR(left + 8, 6, rf::kGrey);
    }
}

// ---- What is drawn again

constexpr uint32_t kMark = 0x12345678;  // a pixel value no render writes (it is not opaque)

// A colour with each channel scaled as the panel's light scales a picture that does not light itself.
uint32_t lit(uint32_t rgb, double red, double green, double blue) {
    auto channel = [&](int shift, double light) { return uint32_t(std::lround((rgb >> shift & 0xFF) * std::min(light, 1.0))) << shift; };
    return channel(16, red) | channel(8, green) | channel(0, blue);
}

TEST_F(RendererTest, PicturesThatDoNotLightThemselvesDarkenWithTheAmbientLightAndTakeThePanelLampsFlood) {
    place("Render_Fixture", "Render_Layers", 0, 0);
    const int sx = rf::kSelfLitPosition.x + 2, sy = rf::kSelfLitPosition.y + 2;
    host.frame();
    render();
    EXPECT_COLOUR(2, 2, rf::kRed);
    EXPECT_COLOUR(25, 15, rf::kWhite);

    // 23:00 at the equator (token 71 is 0): night; the day pictures go dark, the self-lit one stays.
    host.clock().set_time_of_day(23 * 3600, host.tokens());
    host.frame();
    render();
    const double night = kNightAmbient;
    EXPECT_TRUE(near_colour(rgb(2, 2), lit(rf::kRed, night, night, night), 2)) << hex(rgb(2, 2));
    EXPECT_TRUE(near_colour(rgb(25, 15), lit(rf::kWhite, night, night, night), 2)) << hex(rgb(25, 15));
    EXPECT_COLOUR(sx, sy, rf::kWhite);

    // The host's panel lamps add their flood to the day pictures only.
    host.service_key_event(66056, 0);
    host.frame();
    render();
    const LampFlood f = kPanelLampFlood;
    EXPECT_TRUE(near_colour(rgb(25, 15), lit(rf::kWhite, night + f.red, night + f.green, night + f.blue), 2)) << hex(rgb(25, 15));
    EXPECT_COLOUR(sx, sy, rf::kWhite);
    host.service_key_event(66057, 0);

    // Noon again: every pixel exactly as drawn in the day.
    host.clock().set_time_of_day(12 * 3600, host.tokens());
    host.frame();
    render();
    EXPECT_EQ(rgb(2, 2), rf::kRed);
    EXPECT_EQ(rgb(25, 15), rf::kWhite);
    EXPECT_EQ(rgb(sx, sy), rf::kWhite);
}

TEST_F(RendererTest, FrameWhereNothingMovedTouchesNoPixels) {
    place(kAirspeed, kAirspeed, 0, 0);
    place("Render_Fixture", "Render_Motion", 150, 0);
    host.tokens().pin(61, 120);
    host.frame();
    WindowRenderer &w = render();
    std::fill(w.mutable_pixels(), w.mutable_pixels() + size_t(w.width()) * size_t(w.height()), kMark);
    for (int i = 0; i < 3; ++i) {
        host.frame();
        render();
        EXPECT_TRUE(last_damage.empty());
    }
    EXPECT_EQ(std::count(w.pixels(), w.pixels() + size_t(w.width()) * size_t(w.height()), kMark), long(w.width()) * w.height());
}

TEST_F(RendererTest, MovingNeedleRedrawsOnlyItsTurnedBoxes) {
    place(kAirspeed, kAirspeed, 0, 0);
    place("Render_Fixture", "Render_Motion", 150, 0);
    host.tokens().pin(61, 50);
    host.frame();
    WindowRenderer &w = render();
    std::fill(w.mutable_pixels(), w.mutable_pixels() + size_t(w.width()) * size_t(w.height()), kMark);
    host.tokens().pin(61, 60);  // a few degrees further round
    host.frame();
    render();
    ASSERT_FALSE(last_damage.empty());
    Box e = last_damage.extents();
    EXPECT_TRUE(e.x1 <= 150 && e.y1 <= 150) << "the damage stays inside the airspeed gauge";
    EXPECT_LT(last_damage.pixel_count(), 150 * 150 / 4) << "only the needle's old and new boxes are drawn again";
    long marked = std::count(w.pixels(), w.pixels() + size_t(w.width()) * size_t(w.height()), kMark);
    EXPECT_EQ(marked, long(w.width()) * w.height() - last_damage.pixel_count());
}

TEST_F(RendererTest, RedrawingOnlyWhatChangedGivesTheSamePixelsAsDrawingAfresh) {
    GaugeInstance &layers = place("Render_Fixture", "Render_Layers", 150, 100);
    place(kAirspeed, kAirspeed, 0, 0);
    place("Render_Fixture", "Render_Motion", 150, 0, 120.0);
    render();
    for (int step = 0; step < 12; ++step) {
        host.tokens().pin(61, step * 37.0);
        host.tokens().pin(rf::kTokenRotation, step * 33.0);
        host.tokens().pin(rf::kTokenX, step % 4 - 2);
        host.tokens().pin(rf::kTokenStrip, step * 0.3);
        host.tokens().pin(rf::kTokenSlider, -step);
        layers.elements[2].element->draw_flags ^= ELEMENT_HIDDEN;
        if (step == 5) host.press(*host.find_gauge(kAirspeed), 75, 75);  // steps the face
        host.release();
        host.frame();
        render();
        SCOPED_TRACE("step " + std::to_string(step));
        expect_as_drawn_afresh();
    }
    layers.elements[2].element->draw_flags |= ELEMENT_HIDDEN;  // module data outlives the test
}

// The static layer (background, faces, pictures under no moving one) is composed once; whatever
// changes what it holds composes it again there, and the window drawn from it must be the one a
// fresh renderer draws. The fixture lies over the airspeed needle's pivot, so its pictures are
// drawn over the needle there and into the static layer elsewhere.
TEST_F(RendererTest, StaticLayerIsComposedAgainWhereWhatItHoldsChanges) {
    GaugeInstance &airspeed = place(kAirspeed, kAirspeed, 0, 0);
    place("Render_Fixture", "Render_Layers", 55, 55);
    const int black_x = 55 + 5, black_y = 55 + 35;  // the opaque black square
    // The fixture's opaque background hides whatever the airspeed draws under it.
    auto under_the_fixture = [&] {
        std::vector<uint32_t> box;
        for (int y = 55; y < 95; ++y)
            for (int x = 55; x < 95; ++x) box.push_back(rgb(x, y));
        return box;
    };
    struct Step {
        const char *what;
        std::function<void()> change;
        uint32_t black_square;  // its colour after the step
        bool fixture_as_before;  // nothing of the fixture itself changed
    };
    const uint32_t night_red = lit(rf::kRed, kNightAmbient, kNightAmbient, kNightAmbient);
    const std::vector<Step> steps = {
        {"at rest", [] {}, 0x000000, false},
        {"the needle turns", [&] { host.tokens().pin(61, 200); }, 0x000000, true},
        {"a failure hides the square", [&] { host.failures().set(rf::kHideBlackFailure, true); }, rf::kRed, false},
        {"night falls", [&] { host.clock().set_time_of_day(23 * 3600, host.tokens()); }, night_red, false},
        {"the needle turns at night", [&] { host.tokens().pin(61, 90); }, night_red, true},
        {"the failure ends", [&] { host.failures().set(rf::kHideBlackFailure, false); }, 0x000000, false},
        {"the face changes units", [&] { host.press(airspeed, 75, 75), host.release(); }, 0x000000, true},
        {"noon", [&] { host.clock().set_time_of_day(12 * 3600, host.tokens()); }, 0x000000, false},
    };
    std::vector<uint32_t> before;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        host.frame();
        render();
        EXPECT_TRUE(near_colour(rgb(black_x, black_y), step.black_square, 2)) << hex(rgb(black_x, black_y));
        if (step.fixture_as_before) {
            EXPECT_EQ(under_the_fixture(), before) << "the needle shows through the fixture";
        }
        before = under_the_fixture();
        expect_as_drawn_afresh();
    }
}

// A gauge placed over part of where another's slider can go: its pictures are drawn over the
// slider on those pixels and held in the static layer on the rest; the slider never shows
// through them, wherever it stands.
TEST_F(RendererTest, PicturesOverPartOfWhereAMovingOneCanGoCoverIt) {
    place("Render_Fixture", "Render_Motion", 0, 20);  // the slider: 8 x 8 at (80 + v, 25)
    place("Render_Fixture", "Render_Layers", 80, 0);  // 80..120 x 0..40, opaque red behind
    auto layers_box = [&] {
        std::vector<uint32_t> box;
        for (int y = 0; y < 40; ++y)
            for (int x = 80; x < 120; ++x) box.push_back(rgb(x, y));
        return box;
    };
    std::vector<uint32_t> at_rest;
    for (double v : {0.0, 7.0, 3.0, -20.0}) {
        SCOPED_TRACE("slider at " + std::to_string(v));
        host.tokens().pin(rf::kTokenSlider, v);
        host.frame();
        render();
        if (at_rest.empty()) at_rest = layers_box();
        EXPECT_EQ(layers_box(), at_rest) << "the slider shows through the gauge over it";
        expect_as_drawn_afresh();
    }
    EXPECT_COLOUR(62, 27, rf::kWhite);  // out from under it, the slider shows
}

// A picture scaled or turned to its placement is resampled once and then copied: the copy must
// give the very pixels the filtered drawing gives, at any sub-pixel placement.
TEST_F(RendererTest, ScaledPicturesKeptForLaterFramesDrawTheSamePixels) {
    place(kAirspeed, kAirspeed, 3.3, 7.7, 110.0);
    place(kAirspeed, kAirspeed, 120.5, 0.25, 61.0);
    WindowRenderer &w = render();
    size_t n = size_t(w.width()) * size_t(w.height());
    std::vector<uint32_t> first(w.pixels(), w.pixels() + n);
    for (int again = 0; again < 3; ++again) {  // the second full drawing keeps them, the third copies
        w.invalidate();
        render();
        ASSERT_EQ(std::vector<uint32_t>(w.pixels(), w.pixels() + n), first) << "drawing " << again + 2;
    }
}

// A needle that stood at many readings keeps only what the window still draws, once those
// readings are some renders behind it: what is kept does not grow with the panel's history.
TEST_F(RendererTest, ResampledPicturesNoLongerDrawnAreLetGo) {
    GaugeInstance &g = place(kAirspeed, kAirspeed, 3.3, 7.7, 110.0);
    ElementState *needle = nullptr;
    for (ElementState &e : g.elements)
        if (e.element->kind == ELEMENT_NEEDLE) needle = &e;
    ASSERT_TRUE(needle);
    WindowRenderer &w = render();
    render();
    const size_t at_rest = w.kept_resampled_pixels();
    for (int reading = 1; reading <= 40; ++reading) {
        needle->angle = reading * 7.0;
        host.element_changed(g);
        w.invalidate();  // drawn whole twice: the needle at this angle is kept
        render();
        w.invalidate();
        render();
    }
    const size_t after_readings = w.kept_resampled_pixels();
    EXPECT_GT(after_readings, at_rest) << "readings drawn twice are kept";
    needle->angle = 0;
    host.element_changed(g);
    for (uint64_t i = 0; i < 2 * WindowRenderer::kUnusedRenders; ++i) {
        w.invalidate();
        render();
    }
    EXPECT_LT(w.kept_resampled_pixels(), after_readings / 4) << "the readings left behind are let go";
    const size_t n = size_t(w.width()) * size_t(w.height());
    std::vector<uint32_t> kept(w.pixels(), w.pixels() + n);
    Renderer fresh;
    fresh.render(*host.window(0));
    EXPECT_EQ(kept, std::vector<uint32_t>(fresh.window(0).pixels(), fresh.window(0).pixels() + n));
}

TEST_F(RendererTest, ClickOnTheDialChangesTheFacePixels) {
    GaugeInstance &g = place(kAirspeed, kAirspeed, 0, 0);
    host.frame();
    std::vector<uint32_t> before(render().pixels(), render().pixels() + 150 * 150);
    host.press(g, 75, 75);
    host.release();
    host.frame();
    EXPECT_EQ(g.elements[1].icon_state, 1);
    render();
    EXPECT_FALSE(last_damage.empty());
    EXPECT_NE(std::vector<uint32_t>(render().pixels(), render().pixels() + 150 * 150), before);
}

// ---- Snapshots

TEST_F(RendererTest, SnapshotCommandWritesTheWindowAsDrawn) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("snapshot-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::istringstream script("place Render_Fixture!Render_Layers\n"
                              "place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric 40 0 75\n"
                              "set 61 90\nframe\nsnapshot out.png\n");
    std::ostringstream out, err;
    ScriptRunner runner(host, out, err);
    ASSERT_EQ(runner.run(script, "test.script", dir.string()), 0) << err.str();
    PngImage png = read_png((dir / "out.png").string());
    const WindowRenderer &w = runner.renderer().window(0);
    ASSERT_EQ(png.width, 115);
    ASSERT_EQ(png.height, 75);
    ASSERT_EQ(png.width, w.width());
    EXPECT_EQ(png.pixels, std::vector<uint32_t>(w.pixels(), w.pixels() + size_t(w.width()) * size_t(w.height())));
    std::filesystem::remove_all(dir);
}

}  // namespace
