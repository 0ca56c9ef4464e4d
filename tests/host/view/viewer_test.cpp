// The viewer on a real (virtual) display: what the user sees and what mouse and keys do. Runs
// under Xvfb; events go in through SDL's queue, as the display would deliver them.
#include "render_fixture_tables.h"

#include "aircraft_models.h"
#include "audio_output.h"
#include "host.h"
#include "panel_audio.h"
#include "viewer.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace host;
namespace rf = render_fixture;

constexpr const char *kAirspeed = "Orv_Airspeed_800_metric";

// Holds SDL's video open for the whole run, beside each viewer's own hold: the display
// libraries SDL loads stay loaded, so the leak checker can name what they keep till exit.
class DisplayLibraries : public testing::Environment {
public:
    void SetUp() override { SDL_InitSubSystem(SDL_INIT_VIDEO); }
};
const auto *display_libraries = testing::AddGlobalTestEnvironment(new DisplayLibraries);

class ViewerTest : public testing::Test {
protected:
    ViewerTest() { host.set_gauge_dir(PANEL_GAUGE_PATH); }

    GaugeInstance &place(const std::string &module, const std::string &gauge, double x, double y, int window = 0) {
        Placement where;
        where.x = x;
        where.y = y;
        return host.place(module, gauge, window, where);
    }
    Viewer &viewer() {
        if (!viewer_) viewer_ = std::make_unique<Viewer>(host, out);
        return *viewer_;
    }
    // Advances the viewer's clock and runs one pass of its loop.
    void step(double seconds = 0.01) {
        now += seconds;
        ASSERT_TRUE(viewer().step(now));
    }
    // The pointer is moved on the display itself, so the viewer sees what a user's move makes;
    // buttons go into SDL's queue (the display has no way to press them).
    void move_pointer(int x, int y, int window = 0) {
        SDL_Window *w = SDL_GetWindowFromID(viewer().screen_window_id(window));
        ASSERT_NE(w, nullptr);
        // The display may still deliver the window's own enter and leave events: move until
        // the pointer is seen there and stays.
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (attempt > 0) {
                // Out of the window and back in, as a user's move would: a window mapped under
                // the pointer may never have been told that the pointer is in it.
                SDL_WarpMouseGlobal(1270, 1010);
                SDL_Delay(10);
                ASSERT_TRUE(viewer().step(now));
            }
            SDL_WarpMouseInWindow(w, x, y);
            for (int tries = 0; tries < 100 && viewer().pointer() != std::pair{x, y}; ++tries) {
                SDL_Delay(2);
                ASSERT_TRUE(viewer().step(now));
            }
            SDL_Delay(20);
            ASSERT_TRUE(viewer().step(now));
            if (viewer().pointer() == std::pair{x, y}) return;
        }
        FAIL() << "the pointer did not stay at " << x << "," << y;
    }
    void button(Uint32 type, int x, int y, int window = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = viewer().screen_window_id(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void key(SDL_Keycode sym, uint16_t modifiers = 0, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = viewer().screen_window_id(0);
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = modifiers;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    std::vector<uint32_t> framebuffer(int window = 0) {
        const WindowRenderer *fb = viewer().framebuffer(window);
        if (!fb) return {};
        return {fb->pixels(), fb->pixels() + size_t(fb->width()) * size_t(fb->height())};
    }

    std::ostringstream out;
    Trace trace;
    Host host{trace};
    Mixer &mixer = attach_audio(host);
    std::unique_ptr<Viewer> viewer_;
    double now = 100;
};

TEST_F(ViewerTest, ClickOnTheAirspeedDialChangesTheFaceOnScreen) {
    GaugeInstance &g = place(kAirspeed, kAirspeed, 0, 0);
    step();
    std::vector<uint32_t> before = viewer().screen_pixels(0);
    ASSERT_EQ(before.size(), size_t(150 * 150));
    EXPECT_EQ(before, framebuffer()) << "the window shows the framebuffer pixel for pixel";
    int face = g.elements[1].icon_state;

    move_pointer(75, 75);
    EXPECT_EQ(viewer().cursor_shown(), CURSOR_UPARROW);
    button(SDL_MOUSEBUTTONDOWN, 75, 75);
    step();
    button(SDL_MOUSEBUTTONUP, 75, 75);
    step(0.1);  // past the next gauge update

    EXPECT_EQ(g.elements[1].icon_state, (face + 1) % 3);
    std::vector<uint32_t> after = viewer().screen_pixels(0);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, framebuffer());

    move_pointer(10, 10);  // the bezel corner: outside the face's area
    EXPECT_EQ(viewer().cursor_shown(), CURSOR_NONE);
}

// F1 shows every key over the largest window and hides it again; Ctrl + redraws the window
// larger (the gauges drawn afresh at the new scale) with the mouse following, and Ctrl 0 goes back.
TEST_F(ViewerTest, HelpOverlayAndZoomKeys) {
    GaugeInstance &g = place(kAirspeed, kAirspeed, 0, 0);
    place("Render_Fixture", "Render_Layers", 0, 0, 1);
    step();
    key(SDLK_F1);
    step();
    EXPECT_TRUE(viewer().help_shown());
    EXPECT_NE(viewer().screen_pixels(0), framebuffer()) << "the overlay is drawn over the panel";
    ASSERT_NE(viewer().screen_window_id(1), 0u);
    EXPECT_FALSE(framebuffer(1).empty());
    EXPECT_EQ(viewer().screen_pixels(1), framebuffer(1)) << "a smaller window shows its panel only";
    key(SDLK_F1);
    step();
    EXPECT_FALSE(viewer().help_shown());
    EXPECT_EQ(viewer().screen_pixels(0), framebuffer());

    key(SDLK_EQUALS, KMOD_LCTRL);
    step();
    ASSERT_DOUBLE_EQ(viewer().zoom(0), Viewer::kZoomStep);
    ASSERT_EQ(viewer().framebuffer(0)->width(), 188);
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(viewer().screen_window_id(0)), &w, &h);
    EXPECT_EQ(std::pair(w, h), std::pair(188, 188)) << "the screen window takes the new size";
    EXPECT_EQ(viewer().screen_pixels(0), framebuffer());
    // The face's middle is now at 94, 94; a click there still turns the face.
    int face = g.elements[1].icon_state;
    move_pointer(94, 94);
    EXPECT_EQ(viewer().cursor_shown(), CURSOR_UPARROW);
    button(SDL_MOUSEBUTTONDOWN, 94, 94);
    step();
    button(SDL_MOUSEBUTTONUP, 94, 94);
    step(0.1);
    EXPECT_EQ(g.elements[1].icon_state, (face + 1) % 3);
    move_pointer(170, 12);  // a bezel corner at this scale, outside the face's area
    EXPECT_EQ(viewer().cursor_shown(), CURSOR_NONE);

    key(SDLK_0, KMOD_LCTRL);
    step();
    EXPECT_EQ(viewer().framebuffer(0)->width(), 150);
}

TEST_F(ViewerTest, HeldAreaRepeatsEveryGaugeUpdateUntilReleased) {
    place("Render_Fixture", "Render_Motion", 0, 0);
    step();
    trace.take_key_events();
    int x = rf::kRepeatArea.x + 5, y = rf::kRepeatArea.y + 5;
    move_pointer(x, y);
    EXPECT_EQ(viewer().cursor_shown(), CURSOR_HAND);
    button(SDL_MOUSEBUTTONDOWN, x, y);
    for (int i = 0; i < 6; ++i) step(1.0 / 18);  // six gauge updates while held
    button(SDL_MOUSEBUTTONUP, x, y);
    step();
    size_t held = trace.take_key_events().size();
    EXPECT_GE(held, 6u);  // the click and a repeat on each update
    EXPECT_LE(held, 8u);
    for (int i = 0; i < 4; ++i) step(1.0 / 18);
    EXPECT_TRUE(trace.take_key_events().empty()) << "released: no more repeats";
}

// M mutes and unmutes the sound card, F2 and F3 step its volume by a tenth (SDL's dummy sound
// driver, asked for by name, stands in for a sound card).
TEST_F(ViewerTest, SoundKeysMuteAndSetTheVolume) {
    place(kAirspeed, kAirspeed, 0, 0);
    step();
    key(SDLK_m);
    step();
    EXPECT_NE(out.str().find("no sound to change"), std::string::npos) << "silent: the keys say so";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioOutput speaker;
    std::string why;
    ASSERT_TRUE(speaker.open(why)) << why;
    viewer().set_speaker(&speaker);
    key(SDLK_m);
    step();
    EXPECT_TRUE(speaker.muted());
    key(SDLK_m);
    step();
    EXPECT_FALSE(speaker.muted());
    key(SDLK_F2);
    key(SDLK_F2);
    step();
    EXPECT_DOUBLE_EQ(speaker.volume(), 0.8);
    key(SDLK_m);
    key(SDLK_F3);  // a volume key also unmutes
    step();
    EXPECT_FALSE(speaker.muted());
    EXPECT_DOUBLE_EQ(speaker.volume(), 0.9);
    for (int i = 0; i < 3; ++i) key(SDLK_F3);
    step();
    EXPECT_DOUBLE_EQ(speaker.volume(), 1.0) << "no louder than the mix";
    EXPECT_NE(out.str().find("volume 100%"), std::string::npos);
    for (int i = 0; i < 12; ++i) key(SDLK_F2);
    step();
    EXPECT_DOUBLE_EQ(speaker.volume(), 0.0);
    viewer_.reset();  // the viewer goes before the speaker it was given
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(ViewerTest, TooltipShowsTheHelpTextOrItsNumberAfterTheMouseRests) {
    place("Render_Fixture", "Render_Layers", 0, 0);
    place("Render_Fixture", "Render_Motion", 50, 0);
    step();
    move_pointer(20, 20);
    step(0.1);
    EXPECT_EQ(viewer().tooltip_shown(), "");
    step(0.6);
    EXPECT_EQ(viewer().tooltip_shown(), "Radio compass");
    std::vector<uint32_t> shown = viewer().screen_pixels(0);
    EXPECT_NE(shown, framebuffer()) << "the label is drawn over the panel";
    // Moving within the same area keeps the label where it came up: the screen, which is
    // drawn again only when something changed, never shows it anywhere else.
    move_pointer(26, 24);
    step(0.1);
    EXPECT_EQ(viewer().tooltip_shown(), "Radio compass");
    EXPECT_EQ(viewer().screen_pixels(0), shown);

    move_pointer(100, 20);
    step(0.1);
    EXPECT_EQ(viewer().tooltip_shown(), "");
    step(0.6);
    EXPECT_EQ(viewer().tooltip_shown(), "Help " + std::to_string(rf::kMotionHelp));
}

// A control is named in plain words with its panel label; an area that takes clicks but that the
// host has no name for says what its gauge is.
TEST_F(ViewerTest, TooltipsNameTheControlUnderThePointer) {
    place("Wen.Kiru.Autopilot", "Wen.Kiru.Autopilot", 0, 0);
    place(kAirspeed, kAirspeed, 380, 0);
    step();
    move_pointer(178, 276);  // the engage button
    step(0.6);
    EXPECT_EQ(viewer().tooltip_shown(), "Autopilot engage (ВКЛЮЧЕНИЕ АП)");
    move_pointer(455, 75);  // the airspeed face, which changes units on a click
    step(0.6);
    EXPECT_EQ(viewer().tooltip_shown(), "Airspeed face: km/h, knots, mph (КМ/Ч)");
}

// A window resized by hand is drawn at the largest scale at which the whole panel fits (here
// twice its size, the spare rows below left black).
TEST_F(ViewerTest, AWindowResizedByHandRedrawsItsGaugesToFit) {
    place(kAirspeed, kAirspeed, 0, 0);
    step();
    SDL_Window *w = SDL_GetWindowFromID(viewer().screen_window_id(0));
    SDL_SetWindowSize(w, 300, 320);
    for (int tries = 0; tries < 100 && viewer().zoom(0) == 1.0; ++tries) {
        SDL_Delay(5);
        step();
    }
    ASSERT_DOUBLE_EQ(viewer().zoom(0), 2.0);
    step();
    EXPECT_EQ(viewer().framebuffer(0)->width(), 300);
    EXPECT_EQ(viewer().framebuffer(0)->height(), 300);
    std::vector<uint32_t> shown = viewer().screen_pixels(0);
    EXPECT_EQ(shown, framebuffer()) << "the panel is drawn pixel for pixel at the top left";
}

TEST_F(ViewerTest, WindowsStandWhereTheirPanelPositionSays) {
    place(kAirspeed, kAirspeed, 0, 0);
    place(kAirspeed, kAirspeed, 0, 0, 1);
    place(kAirspeed, kAirspeed, 0, 0, 2);
    host.window(1)->position = 2;  // top right
    host.window(2)->position = 7;  // bottom centre
    step();
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0);
    auto at = [&](int window) {
        int x = -1, y = -1;
        SDL_GetWindowPosition(SDL_GetWindowFromID(viewer().screen_window_id(window)), &x, &y);
        return std::pair{x, y};
    };
    EXPECT_EQ(at(0), std::pair(display.x, display.y));
    EXPECT_EQ(at(1), std::pair(display.x + display.w - 150, display.y));
    EXPECT_EQ(at(2), std::pair(display.x + (display.w - 150) / 2, display.y + display.h - 150));
}

TEST_F(ViewerTest, KeysOpenAndCloseWindowsAndMoveTheLevers) {
    place(kAirspeed, kAirspeed, 0, 0);
    place("Render_Fixture", "Render_Layers", 0, 0, 1);
    step();
    EXPECT_NE(viewer().screen_window_id(1), 0u);
    key(SDLK_2);
    step();
    EXPECT_FALSE(host.window(1)->open);
    EXPECT_EQ(viewer().screen_window_id(1), 0u);
    key(SDLK_1);  // the last open window stays
    step();
    EXPECT_TRUE(host.window(0)->open);
    key(SDLK_2);
    step();
    EXPECT_TRUE(host.window(1)->open);
    EXPECT_NE(viewer().screen_window_id(1), 0u);

    key(SDLK_HOME);
    key(SDLK_PAGEDOWN);
    key(SDLK_PAGEUP, KMOD_LSHIFT);
    step();
    EXPECT_EQ(host.tokens().get(token::kThrottleLever), 16384 - 512);
    EXPECT_EQ(host.tokens().get(token::kPropellerLever), 512);
    key(SDLK_END);
    key(SDLK_KP_3);
    step();
    EXPECT_EQ(host.tokens().get(token::kThrottleLever), 0) << "a lever stops at its end";

    key(SDLK_ESCAPE);
    now += 0.01;
    EXPECT_FALSE(viewer().step(now));
}

// The flying keys move the aircraft's controls; a held brake key holds the brakes; p pauses.
TEST_F(ViewerTest, FlyingKeysMoveTheControlsAndPPauses) {
    host.set_aircraft(make_aircraft("default"));
    place(kAirspeed, kAirspeed, 0, 0);
    step();
    AircraftModel &a = host.aircraft();
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    key(SDLK_RIGHT);
    key(SDLK_x);
    key(SDLK_RIGHTBRACKET);
    key(SDLK_b);
    step();
    EXPECT_DOUBLE_EQ(a.control(Control::Elevator), 0.1) << "Down: nose up";
    EXPECT_DOUBLE_EQ(a.control(Control::Aileron), 0.05);
    EXPECT_DOUBLE_EQ(a.control(Control::Rudder), 0.05);
    EXPECT_DOUBLE_EQ(a.control(Control::Flaps), 0.25);
    EXPECT_EQ(a.control(Control::Brakes), 1);
    key(SDLK_b, 0, false);
    key(SDLK_KP_5);
    step();
    EXPECT_EQ(a.control(Control::Brakes), 0) << "released with the key";
    EXPECT_EQ(a.control(Control::Elevator), 0) << "keypad 5 centres";

    key(SDLK_p);
    step();
    const double ticks = host.tokens().get(token::kTickCount);
    now += 0.5;
    step();
    EXPECT_EQ(host.tokens().get(token::kTickCount), ticks) << "paused";
    key(SDLK_p);
    now += 0.5;
    step();
    EXPECT_GT(host.tokens().get(token::kTickCount), ticks);
}

}  // namespace
