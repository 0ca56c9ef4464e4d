// The viewer on a real (virtual) display: what the user sees and what mouse and keys do. Runs
// under Xvfb; events go in through SDL's queue, as the display would deliver them.
#include "render_fixture_tables.h"

#include "sim/aircraft_models.h"
#include "audio/audio_output.h"
#include "core/host.h"
#include "audio/panel_audio.h"
#include "core/panel_config.h"
#include "core/panel_controls.h"
#include "view/viewer.h"
#include "view/viewer_widgets.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
        if (!viewer_) viewer_ = std::make_unique<Viewer>(host, out, options);
        return *viewer_;
    }
    void load_default_panel() { host.load_panel(load_panel_config(std::string(PANEL_SOURCE_DIR) + "/panels/default.cfg")); }
    // Runs the host for about `n` frames of its clock, through the viewer's loop: up to 17 a
    // pass, as a loop that fell behind catches up, so that the screens are drawn less often.
    void frames(int n) {
        for (; n > 0; n -= 17) step(std::min(n, 17) / 18.0);
    }
    void click(const std::string &gauge, double x, double y) {
        GaugeInstance *g = host.find_gauge(gauge);
        ASSERT_NE(g, nullptr) << gauge;
        host.press(*g, x, y);
        host.release();
    }
    // A gauge's background point in its screen window's pixels, at zoom 1.
    static std::pair<int, int> on_screen(const GaugeInstance &g, double bx, double by) {
        return {int(g.x + bx * g.scale_x()), int(g.y + by * g.scale_y())};
    }
    void wheel(int x, int y, int steps, int window = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = viewer().screen_window_id(window);
        e.wheel.y = steps;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    std::vector<uint32_t> key_events_of(uint32_t event) {
        std::vector<uint32_t> args;
        for (const auto &k : trace.take_key_events())
            if (k.event == event) args.push_back(k.argument);
        return args;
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
    ViewerOptions options;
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

// A frame in which nothing changed sends nothing to the display; a needle that moves sends its
// own box, not the window; and the window still shows the framebuffer pixel for pixel, the
// tooltip staying on top when the panel changes beneath it.
TEST_F(ViewerTest, OnlyWhatChangedGoesToTheDisplay) {
    place(kAirspeed, kAirspeed, 0, 0);
    place(kAirspeed, kAirspeed, 150, 0);
    host.set_aircraft(make_aircraft("none"));
    host.tokens().pin(0x3D, 100);
    frames(54);  // the needles come to rest
    const Viewer::SentToDisplay first = viewer().sent_to_display(0);
    ASSERT_GE(first.updates, 1u);
    frames(18);
    EXPECT_EQ(viewer().sent_to_display(0).updates, first.updates) << "nothing changed, nothing sent";

    host.tokens().pin(0x3D, 140);  // both needles turn
    frames(54);
    const Viewer::SentToDisplay moved = viewer().sent_to_display(0);
    ASSERT_GT(moved.updates, first.updates);
    EXPECT_LT(moved.pixels - first.pixels, uint64_t(300 * 150 / 2) * (moved.updates - first.updates))
        << "each update sends the needles' boxes, not the window";
    EXPECT_EQ(viewer().screen_pixels(0), framebuffer());

    move_pointer(75, 75);  // the first face, which has a tooltip
    step(0.6);
    ASSERT_FALSE(viewer().tooltip_shown().empty());
    const std::vector<uint32_t> with_tooltip = viewer().screen_pixels(0), panel_then = framebuffer();
    // The tooltip's box: where the screen differs from the panel.
    int x0 = 300, y0 = 150, x1 = 0, y1 = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x)
            if (with_tooltip[size_t(y) * 300 + size_t(x)] != panel_then[size_t(y) * 300 + size_t(x)]) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            }
    ASSERT_LT(x0, x1) << "the tooltip shows";
    host.tokens().pin(0x3D, 200);  // the needles, one beneath the tooltip, turn
    frames(54);
    const std::vector<uint32_t> shown = viewer().screen_pixels(0), panel = framebuffer();
    ASSERT_NE(panel, panel_then);
    size_t wrong = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x) {
            const size_t i = size_t(y) * 300 + size_t(x);
            const bool on_tooltip = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (shown[i] != (on_tooltip ? with_tooltip[i] : panel[i])) ++wrong;
        }
    EXPECT_EQ(wrong, 0u) << "the changed panel everywhere but the tooltip, which stays on top";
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

// M mutes and unmutes the sound card, F3 and F4 step its volume by a tenth (SDL's dummy sound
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
    key(SDLK_F3);
    key(SDLK_F3);
    step();
    EXPECT_DOUBLE_EQ(speaker.volume(), 0.8);
    key(SDLK_m);
    key(SDLK_F4);  // a volume key also unmutes
    step();
    EXPECT_FALSE(speaker.muted());
    EXPECT_DOUBLE_EQ(speaker.volume(), 0.9);
    for (int i = 0; i < 3; ++i) key(SDLK_F4);
    step();
    EXPECT_DOUBLE_EQ(speaker.volume(), 1.0) << "no louder than the mix";
    EXPECT_NE(out.str().find("volume 100%"), std::string::npos);
    for (int i = 0; i < 12; ++i) key(SDLK_F3);
    step();
    EXPECT_DOUBLE_EQ(speaker.volume(), 0.0);
    viewer_.reset();  // the viewer goes before the speaker it was given
    unsetenv("SDL_AUDIODRIVER");
}

// Over the panel the key list stands at its own size, larger than the panel's labels (in
// columns when it is long), and a tooltip that comes up under it stays under it.
TEST_F(ViewerTest, TheHelpOverTheDefaultPanelIsReadableAndOnTop) {
    load_default_panel();
    step();
    GaugeInstance &horizon = *host.find_gauge("AttAGK_47");
    auto [x, y] = on_screen(horizon, 280, 150);  // the caging knob
    move_pointer(x, y);
    key(SDLK_F1);
    step();
    const std::vector<uint32_t> help_only = viewer().screen_pixels(0);
    EXPECT_GE(viewer().help_text_size(), kPanelTextSize) << "not shrunk to fit";
    step(0.6);
    const std::string tip = viewer().tooltip_shown();
    ASSERT_FALSE(tip.empty());
    const std::vector<uint32_t> with_tip = viewer().screen_pixels(0);
    const Label label = make_label(tip);
    const int width = viewer().framebuffer(0)->width();
    for (int ty = y + 20; ty < y + 20 + label.height; ++ty)
        for (int tx = x + 14; tx < x + 14 + label.width; ++tx) {
            const size_t at = size_t(ty) * size_t(width) + size_t(tx);
            ASSERT_EQ(with_tip[at], help_only[at]) << "the tooltip shows through at " << tx << "," << ty;
        }
    key(SDLK_F1);
    step();
    EXPECT_NE(viewer().screen_pixels(0), help_only) << "without the help the tooltip shows";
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

// The quadrant's levers follow the mouse: the throttle (a host lever) is set as its keys set
// it, the mixture (the module's) by the clicks its areas take; the wheel moves a lever a key's
// step and turns a knob by a click on the arrow area beside the pointer. A click on a handle
// that does not move is the click it always was.
TEST_F(ViewerTest, LeversFollowTheMouseAndTheWheelTurnsKnobs) {
    load_default_panel();
    step();
    GaugeInstance &quadrant = *host.find_gauge("Throttle");
    PanelControls controls(host);
    // A point on each handle's picture, at the middle of its width.
    auto handle_point = [&](const char *name) {
        for (int by = 0; by < 190; ++by)
            for (int bx = 0; bx < 280; ++bx)
                if (const PanelLever *l = controls.lever_at(quadrant, bx + 0.5, by + 0.5); l && std::string(l->name).find(name) == 0)
                    return on_screen(quadrant, bx + 0.5, by + 4.5);
        ADD_FAILURE() << "no handle " << name;
        return std::pair{0, 0};
    };
    auto [tx, ty] = handle_point("Throttle");
    move_pointer(tx, ty);
    EXPECT_EQ(viewer().cursor_shown(), CURSOR_HAND);
    step(0.6);
    EXPECT_EQ(viewer().tooltip_shown(),
              "Throttle (ГАЗ): drag it, or turn the wheel over it; keys PageUp, Keypad 9 up, PageDown, Keypad 3 down, Home full, End idle");
    button(SDL_MOUSEBUTTONDOWN, tx, ty);
    step();
    move_pointer(tx, ty - 30);  // 30 screen pixels up: 30 / scale background pixels, each 1 / 0.00366 of the lever
    button(SDL_MOUSEBUTTONUP, tx, ty - 30);
    step();
    EXPECT_NEAR(host.tokens().get(token::kThrottleLever), 30 / quadrant.scale_y() / 0.00366, 300);
    const double dragged = host.tokens().get(token::kThrottleLever);
    frames(1);
    auto throttle_in_title = [&] { return "throttle " + std::to_string(std::lround(host.tokens().get(token::kThrottleLever) / 163.84)) + "%"; };
    EXPECT_NE(viewer().title(0).find(throttle_in_title()), std::string::npos) << "dragged: " << viewer().title(0);
    wheel(tx, ty - 30, 2);
    frames(1);
    EXPECT_DOUBLE_EQ(host.tokens().get(token::kThrottleLever), dragged + 2 * 512);
    EXPECT_NE(viewer().title(0).find(throttle_in_title()), std::string::npos) << "wheel: " << viewer().title(0);

    // The mixture knob starts full rich, at the bottom of its travel; 20 pixels up lean it.
    const double rich = quadrant.elements[1].offset_y / 0.00305;
    ASSERT_NEAR(rich, 16384, 1);
    auto [mx, my] = handle_point("Mixture");
    button(SDL_MOUSEBUTTONDOWN, mx, my);
    step();
    move_pointer(mx, my - 20);
    button(SDL_MOUSEBUTTONUP, mx, my - 20);
    frames(2);
    const double leaned = quadrant.elements[1].offset_y / 0.00305;
    EXPECT_NEAR(leaned, 16384 - 20 / quadrant.scale_y() / 0.00305, 200);
    EXPECT_DOUBLE_EQ(std::fmod(16384 - leaned, 164), 0) << "moved by whole clicks of 164";
    wheel(mx, my - 20, -1);  // down: the down arrow's area, leaner, three clicks a notch
    frames(1);
    EXPECT_DOUBLE_EQ(quadrant.elements[1].offset_y / 0.00305, leaned - 3 * 164);

    // Knobs: the altimeter's pressure setting and the autopilot's turn knob send their keys.
    GaugeInstance &altimeter = *host.find_gauge("Altimeter");
    trace.take_key_events();
    auto [ax, ay] = on_screen(altimeter, 65, 155);  // over the knob's down-arrow half
    wheel(ax, ay, 2);
    step();
    EXPECT_EQ(key_events_of(65883).size(), 2u) << "up: the up-arrow half's event, once a notch";
    wheel(ax, ay, -1);
    step();
    EXPECT_EQ(key_events_of(65884).size(), 1u);
    GaugeInstance &autopilot = *host.find_gauge("Wen.Kiru.Autopilot");
    auto [px, py] = on_screen(autopilot, 146 + 60, 72 + 40);  // the turn knob's right part
    wheel(px, py, -3, 1);  // in window 1
    step();
    EXPECT_EQ(key_events_of(65880), (std::vector<uint32_t>{1, 1, 1})) << "down: the left half, turn left";

    // A press on a handle released where it was does not move the lever.
    const double before = host.tokens().get(token::kThrottleLever);
    button(SDL_MOUSEBUTTONDOWN, tx, ty - 30);
    step();
    button(SDL_MOUSEBUTTONUP, tx, ty - 30);
    step();
    EXPECT_EQ(host.tokens().get(token::kThrottleLever), before);
}

// The checklist window beside the panel ticks each step as the panel shows it done, in order.
TEST_F(ViewerTest, TheFirstFlightChecklistTicksOffEachStep) {
    host.set_aircraft(make_aircraft("default"));
    load_default_panel();
    host.aircraft().set_control(Control::Brakes, 1);
    step();
    key(SDLK_F2);
    frames(2);
    ASSERT_NE(viewer().checklist_window_id(), 0u);
    EXPECT_EQ(viewer().checklist().next_step(), 0u);
    // It stands clear of both panel windows, and at the size it keeps to the end.
    auto rect_of = [](uint32_t id) {
        SDL_Rect r{};
        SDL_Window *w = SDL_GetWindowFromID(id);
        SDL_GetWindowPosition(w, &r.x, &r.y);
        SDL_GetWindowSize(w, &r.w, &r.h);
        return r;
    };
    const SDL_Rect checklist = rect_of(viewer().checklist_window_id());
    for (int window : {0, 1}) {
        const SDL_Rect panel = rect_of(viewer().screen_window_id(window));
        EXPECT_FALSE(SDL_HasIntersection(&checklist, &panel)) << "over panel window " << window << ": checklist at "
            << checklist.x << "," << checklist.y << " " << checklist.w << "x" << checklist.h;
    }
    std::vector<uint32_t> untouched = viewer().checklist_pixels();
    ASSERT_FALSE(untouched.empty());
    EXPECT_NE(viewer().checklist_lines()[1].find("▶ 1. Main breakers АККУМ"), std::string::npos);

    auto next_after = [&](int n) {
        frames(n);
        return viewer().checklist().next_step();
    };
    click("AZS_Pult", 45, 10);
    click("AZS_Pult", 15, 10);
    EXPECT_EQ(next_after(2), 1u);
    for (double x : {75, 105, 135, 165}) click("AZS_Pult", x, 10);
    EXPECT_EQ(next_after(2), 1u) << "the inverter is still off";
    click("PO500_KEY", 8, 10);
    EXPECT_EQ(next_after(2), 2u);
    click("AZS_zapusk", 8, 10);
    EXPECT_EQ(next_after(2), 3u);
    for (int i = 0; i < 3; ++i) click("Magneto_switch", 150, 100);
    EXPECT_EQ(next_after(2), 4u);
    click("FuelSelector", 35, 5);
    EXPECT_EQ(next_after(2), 5u);
    host.press(*host.find_gauge("Starter"), 0, 8);  // spin-up, held
    EXPECT_EQ(next_after(90), 5u) << "5 s: the flywheel is not fast yet";
    EXPECT_EQ(next_after(54), 6u);
    host.release();
    EXPECT_EQ(next_after(18), 6u) << "the spin-up stays ticked after the switch springs back";
    host.press(*host.find_gauge("Starter"), 20, 8);  // engage
    frames(54);
    host.release();
    EXPECT_EQ(next_after(90), 7u);
    click("AttAGK_47", 280, 150);
    EXPECT_EQ(next_after(2), 7u) << "the directional gyro is still caged";
    click("GPK", 10, 100);
    EXPECT_EQ(next_after(2), 8u);
    host.aircraft().set_control(Control::Brakes, 0);
    host.tokens().update(token::kThrottleLever, 16384);
    host.tokens().update(token::kPropellerLever, 16384);
    frames(270);
    host.aircraft().set_control(Control::Elevator, 0.3);
    EXPECT_EQ(next_after(270), 9u);
    click("Wen.Kiru.Autopilot", 106, 265);
    frames(1);
    click("Wen.Kiru.Autopilot", 178, 276);
    EXPECT_EQ(next_after(2), 10u);
    const std::vector<std::string> lines = viewer().checklist_lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("✔ 10. Autopilot", 0) == 0; }));
    EXPECT_NE(lines.back().find("All done"), std::string::npos);
    EXPECT_NE(viewer().checklist_pixels(), untouched) << "the window shows the ticks";
    const SDL_Rect finished = rect_of(viewer().checklist_window_id());
    EXPECT_EQ(std::pair(finished.w, finished.h), std::pair(checklist.w, checklist.h)) << "it did not grow";
    // Where the user puts it, it comes back.
    SDL_SetWindowPosition(SDL_GetWindowFromID(viewer().checklist_window_id()), 30, 600);
    step();
    key(SDLK_F2);
    step();
    EXPECT_EQ(viewer().checklist_window_id(), 0u);
    key(SDLK_F2);
    step();
    const SDL_Rect again = rect_of(viewer().checklist_window_id());
    EXPECT_EQ(std::pair(again.x, again.y), std::pair(30, 600));
}

// A caging knob's tooltip says what a click does now.
TEST_F(ViewerTest, TheCagingKnobsTooltipFollowsItsState) {
    load_default_panel();
    step();
    GaugeInstance &horizon = *host.find_gauge("AttAGK_47");
    auto [x, y] = on_screen(horizon, 283, 150);
    move_pointer(x, y);
    step(0.6);
    EXPECT_EQ(viewer().tooltip_shown(), "Uncage the horizon (АРРЕТИР): it is caged");
    button(SDL_MOUSEBUTTONDOWN, x, y);
    step();
    button(SDL_MOUSEBUTTONUP, x, y);
    step(0.2);
    EXPECT_EQ(viewer().tooltip_shown(), "Cage the horizon (АРРЕТИР): it runs now");
    auto [fx, fy] = on_screen(*host.find_gauge("FlapsInd"), 75, 75);
    move_pointer(fx, fy);
    step(0.6);
    EXPECT_EQ(viewer().tooltip_shown(), "Flaps (ЩИТКИ): keys ] lower, [ raise them a notch; the button ЩИТКИ УБОРКА raises them");
}

// Window places, sizes, zoom and which windows are open are kept from one session to the next;
// zoom never grows a window past its screen.
TEST_F(ViewerTest, SettingsAreKeptAcrossTwoSessions) {
    const std::string dir = testing::TempDir() + "viewer-settings-" + std::to_string(getpid());
    options.settings_path = dir + "/panel-host/view.ini";
    options.settings_scope = "test.cfg";
    std::filesystem::remove_all(dir);
    place(kAirspeed, kAirspeed, 0, 0);
    place("Render_Fixture", "Render_Layers", 0, 0, 1);
    place(kAirspeed, kAirspeed, 0, 0, 2);
    step();
    key(SDLK_EQUALS, KMOD_LCTRL);
    key(SDLK_3);
    step();
    SDL_SetWindowPosition(SDL_GetWindowFromID(viewer().screen_window_id(1)), 300, 200);
    step();
    ASSERT_EQ(viewer().screen_window_id(2), 0u);
    key(SDLK_ESCAPE);
    now += 0.01;
    EXPECT_FALSE(viewer().step(now));
    viewer_.reset();  // the session ends: its settings are written
    ASSERT_TRUE(std::filesystem::exists(options.settings_path));

    // The next session, with the panel as its configuration has it: every window open.
    host.open_window(2);
    ASSERT_TRUE(host.window(2)->open);
    step();
    EXPECT_FALSE(host.window(2)->open) << "closed, as it was left";
    EXPECT_DOUBLE_EQ(viewer().zoom(0), Viewer::kZoomStep);
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(viewer().screen_window_id(0)), &w, &h);
    EXPECT_EQ(std::pair(w, h), std::pair(188, 188));
    SDL_GetWindowPosition(SDL_GetWindowFromID(viewer().screen_window_id(1)), &x, &y);
    EXPECT_EQ(std::pair(x, y), std::pair(300, 200));
    std::filesystem::remove_all(dir);
}

TEST_F(ViewerTest, ZoomNeverGrowsAWindowPastTheScreen) {
    load_default_panel();  // the main window is 1024 x 700 on a 1280 x 1024 screen
    step();
    for (int i = 0; i < 3; ++i) key(SDLK_EQUALS, KMOD_LCTRL);
    step();
    EXPECT_DOUBLE_EQ(viewer().zoom(0), 1.25);
    EXPECT_EQ(viewer().framebuffer(0)->width(), 1280);
}

}  // namespace

// view --watch: a module's file rebuilt while the viewer runs is reloaded within a second, its
// gauge in the same place with its new face and its module state afresh, while the other gauge,
// the window, its zoom and the host's clock go on as they were; a file that does not load is
// reported in the title and on the output, and the old module keeps running.
class ViewerWatchTest : public ViewerTest {
protected:
    ViewerWatchTest() {
        folder = std::filesystem::temp_directory_path() / ("viewer-watch-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        rebuild("Test_Watched_Red");
        host.set_gauge_dir(folder.string() + ":" + PANEL_GAUGE_PATH);
        options.driver = &driver;
    }
    ~ViewerWatchTest() override {
        viewer_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The watched module's file becomes the build named (written in place, as a linker may).
    void rebuild(const std::string &build) {
        std::filesystem::copy_file(std::string(PANEL_TEST_GAUGE_DIR) + "/" + build + ".gau", folder / "Test_Watched.gau",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    uint32_t pixel(int x, int y) {
        const WindowRenderer *fb = viewer().framebuffer(0);
        return fb ? fb->pixel(x, y) : 0;
    }
    static bool bluish(uint32_t argb) { return (argb & 0xFF) > ((argb >> 16) & 0xFF); }
    std::vector<uint32_t> airspeed_pixels() {  // the other gauge's box, at zoom 1.25
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 187; ++y)
            for (int x = 125; x < 312; ++x) pixels.push_back(pixel(x, y));
        return pixels;
    }
    // Runs the viewer for `seconds` of its clock, a pass every 1/20 s.
    void run_for(double seconds) {
        for (int n = 0; n < int(seconds * 20); ++n) step(0.05);
    }
    double needle_value(const GaugeInstance &g) { return g.elements.at(1).values.at(0); }

    std::filesystem::path folder;
    ModuleWatch watch{host};
    FrameDriver driver{host, &watch};
};

TEST_F(ViewerWatchTest, ARebuiltModuleIsReloadedInPlaceAndTheRestStays) {
    GaugeInstance &watched = place("Test_Watched", "Watched", 0, 0);
    GaugeInstance &airspeed = place(kAirspeed, kAirspeed, 100, 0);
    step();
    key(SDLK_EQUALS, KMOD_LCTRL);
    run_for(3);
    ASSERT_DOUBLE_EQ(viewer().zoom(0), Viewer::kZoomStep);
    ASSERT_FALSE(bluish(pixel(12, 12))) << "the red build's face";
    const double calls_before = needle_value(watched);
    ASSERT_GT(calls_before, 40);
    const std::vector<uint32_t> other_before = airspeed_pixels();
    const uint64_t frame_before = host.frame_number();
    const uint32_t screen = viewer().screen_window_id(0);

    rebuild("Test_Watched_Blue");
    run_for(1);
    EXPECT_NE(out.str().find("Test_Watched reloaded"), std::string::npos) << out.str();
    EXPECT_NE(viewer().title(0).find("Test_Watched reloaded"), std::string::npos) << viewer().title(0);
    ASSERT_EQ(host.find_gauge("Watched"), &watched) << "the same placement";
    EXPECT_TRUE(watched.installed);
    EXPECT_EQ(std::pair(watched.x, watched.y), std::pair(0.0, 0.0));
    EXPECT_TRUE(bluish(pixel(12, 12))) << "the blue build's face, where the red one was";
    EXPECT_LT(needle_value(watched), calls_before - 20) << "the module's own state started afresh";
    EXPECT_EQ(airspeed_pixels(), other_before) << "the other gauge is drawn as it was";
    EXPECT_TRUE(airspeed.installed);
    EXPECT_EQ(host.find_gauge(kAirspeed), &airspeed);
    EXPECT_EQ(viewer().screen_window_id(0), screen) << "the same window";
    EXPECT_DOUBLE_EQ(viewer().zoom(0), Viewer::kZoomStep);
    EXPECT_GT(host.frame_number(), frame_before + 15) << "the host's clock went on";
    EXPECT_EQ(viewer().screen_pixels(0), framebuffer()) << "the window shows the new face";

    // A file that does not load: said so, and the blue build keeps running.
    {
        std::ofstream broken(folder / "Test_Watched.gau", std::ios::trunc);
        broken << "half a module";
    }
    const double calls_then = needle_value(watched);
    out.str("");
    run_for(1);
    EXPECT_NE(out.str().find("Test_Watched.gau"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("the loaded Test_Watched stays"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("panel-host-watch-"), std::string::npos) << "named as the user's file, not its copy: " << out.str();
    EXPECT_NE(viewer().title(0).find("the loaded Test_Watched stays"), std::string::npos) << viewer().title(0);
    EXPECT_TRUE(watched.installed);
    EXPECT_TRUE(bluish(pixel(12, 12)));
    EXPECT_GT(needle_value(watched), calls_then) << "the old module still runs";

    // A module that loads but lacks the gauge the panel places: said so, and the old one stays.
    rebuild("Test_Double_Update");
    out.str("");
    run_for(1);
    EXPECT_NE(out.str().find("no gauge named 'Watched'"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("the loaded Test_Watched stays"), std::string::npos) << out.str();
    EXPECT_TRUE(watched.installed);
    EXPECT_TRUE(bluish(pixel(12, 12)));

    // Built again, it is reloaded again.
    rebuild("Test_Watched_Red");
    run_for(1);
    EXPECT_FALSE(bluish(pixel(12, 12)));
    EXPECT_NE(viewer().title(0).find("Test_Watched reloaded"), std::string::npos) << viewer().title(0);
}

TEST_F(ViewerWatchTest, ARebuildThatCannotInstallOrCrashesLeavesTheVersionBeforeRunning) {
    GaugeInstance &watched = place("Test_Watched", "Watched", 0, 0);
    run_for(1);
    rebuild("Test_Watched_Blue");
    run_for(1);
    ASSERT_TRUE(bluish(pixel(12, 12))) << out.str();

    // Checked whole before it replaces anything: the element that names a missing bitmap is told.
    out.str("");
    rebuild("Test_Watched_Lacking");
    run_for(1);
    const std::string lacking = "declares bitmap 0x999, which the module lacks (element 1, needle)";
    EXPECT_NE(out.str().find(lacking + "; the loaded Test_Watched stays"), std::string::npos) << out.str();
    EXPECT_NE(viewer().title(0).find(lacking), std::string::npos) << viewer().title(0);
    EXPECT_TRUE(watched.installed);
    EXPECT_TRUE(bluish(pixel(12, 12))) << "the blue build still shows";
    double calls = needle_value(watched);
    run_for(0.5);
    EXPECT_GT(needle_value(watched), calls) << "and still runs";

    // A crash in its value callback: named, and the build before it comes back.
    out.str("");
    rebuild("Test_Watched_Crashing");
    run_for(1);
    const std::string crash = "Test_Watched crashed (segmentation fault: a bad pointer): gauge Watched, element 1 (needle), its value callback";
    EXPECT_NE(out.str().find(crash), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("the version before it runs again"), std::string::npos) << out.str();
    EXPECT_NE(viewer().title(0).find(crash), std::string::npos) << viewer().title(0);
    EXPECT_NE(viewer().title(0).find("restart it when done"), std::string::npos) << viewer().title(0);
    ASSERT_EQ(host.find_gauge("Watched"), &watched);
    EXPECT_TRUE(watched.installed);
    EXPECT_TRUE(bluish(pixel(12, 12))) << "the blue build is back";
    calls = needle_value(watched);
    run_for(0.5);
    EXPECT_GT(needle_value(watched), calls) << "and runs";

    // Mended, the next build is taken as usual.
    rebuild("Test_Watched_Red");
    run_for(1);
    EXPECT_FALSE(bluish(pixel(12, 12)));
    EXPECT_NE(viewer().title(0).find("Test_Watched reloaded"), std::string::npos) << viewer().title(0);
}
