// viewer.h - `panel-host view`: the open panel windows on screen, answering mouse and keys.
//
// One screen window per open panel window, each showing its framebuffer pixel for pixel. The
// gauges are updated at the host clock's 18 frames a second and the screen is drawn at 60:
// between updates a draw finds nothing changed and costs next to nothing.
//
//   mouse      left button on a gauge: press (and hold, for areas that repeat), release; on a
//              lever of the throttle quadrant: drag it; the wheel moves levers and turns knobs
//              (panel_controls.h)
//   keys       the action table (key_bindings.h, viewer_actions.cpp), changed by a bindings
//              file: help overlay, first-flight checklist, windows, zoom, quit, flying
//   zoom       a window resized by hand is drawn at the largest scale that fits; zoom never
//              grows a window past its screen
//   watch      with `watch`, a module whose file is rebuilt is reloaded in place (module_watch.h);
//              what happened shows in the window titles and on the output
//   settings   window places, sizes, zoom, the open windows and the checklist window are kept
//              between sessions (viewer_settings.h)
//
// The class is written in files by job (viewer.cpp has the map): the loop, screens, drawing,
// input, the checklist window, the session's settings.
#pragma once

#include "cockpit/control_driver.h"
#include "help/checklist_lines.h"
#include "view/flight_keys.h"
#include "core/frame_driver.h"
#include "core/host.h"
#include "help/key_bindings.h"
#include "core/panel_controls.h"
#include "render/renderer.h"
#include "view/sdl_handles.h"
#include "audio/sdl_subsystem.h"
#include "view/viewer_settings.h"
#include "view/viewer_widgets.h"

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

union SDL_Event;

namespace host {

class AudioOutput;

struct ViewerOptions {
    KeyBindings bindings;
    std::string settings_path;    // where settings are kept; empty: nowhere
    std::string settings_scope;   // the panel's name in the settings file
    bool fullscreen = false;      // the first open window fills its screen
    int display = -1;             // the screen (SDL's display index) to show the windows on; -1: any
    // Runs the host's frames and tells the viewer what happened (frame_driver.h), with a module
    // watch for view --watch; none: the viewer runs its own, without a watch.
    FrameDriver *driver = nullptr;
    ControlDriver *controls = nullptr;  // moves the panel's controls the bindings file binds; none: they move nothing
};

class Viewer : private FrameListener {
public:
    // Starts SDL's video; throws HostError when there is no display to show windows on, or
    // when the display asked for does not exist.
    Viewer(Host &host, std::ostream &out, ViewerOptions options = {});
    ~Viewer() override;  // keeps the settings
    Viewer(const Viewer &) = delete;
    Viewer &operator=(const Viewer &) = delete;

    // Runs until the user quits; returns the exit status.
    int run();

    // Words added to every window's title (view --serve: the access code).
    void set_title_note(const std::string &note) {
        if (note == title_note_) return;
        title_note_ = note;
        update_titles();
    }

    // The mouse and every key the viewer answers with `bindings`, a line each (for the help
    // overlay and `view --help`).
    static std::vector<std::string> key_help(const KeyBindings &bindings);

    // The sound card's output, for the mute and volume keys (none: the viewer runs silent).
    void set_speaker(AudioOutput *speaker) { speaker_ = speaker; }
    // The sound card's loudness in steps of a tenth; the mix (and a WAV of it) stays as it is.
    void toggle_mute();
    void change_volume(int tenths);

    // The zoom steps of Ctrl + and Ctrl -, and the range they keep to.
    static constexpr double kZoomStep = 1.25, kMinZoom = 0.25, kMaxZoom = 4.0;

    // One pass of the loop at time `now` (seconds, any origin, never going back): handles the
    // waiting events, runs the host frames that are due (through the driver: view --serve's
    // server and a cockpit's boards listen to the same one), draws what changed. False once the
    // user has quit.
    bool step(double now);

    // ---- What the user sees, for tests
    uint32_t screen_window_id(int panel_window) const;      // SDL's id; 0 when not shown
    std::vector<uint32_t> screen_pixels(int panel_window);  // ARGB, as shown
    // What has gone to the display for a window since it opened: updates and pixels sent.
    struct SentToDisplay {
        uint64_t updates = 0, pixels = 0;
    };
    SentToDisplay sent_to_display(int panel_window) const;
    const WindowRenderer *framebuffer(int panel_window);
    int cursor_shown() const { return cursor_; }            // MOUSE_CURSOR value; CURSOR_NONE: the arrow
    const std::string &tooltip_shown() const { return tooltip_text_; }
    std::pair<int, int> pointer() const { return {hover_.x, hover_.y}; }  // screen window pixels, last seen
    std::string title(int panel_window) const;              // its screen window's title; empty when not shown
    bool help_shown() const { return help_shown_; }
    double help_text_size() const;  // the help's letters, in screen pixels, as last drawn
    double zoom(int panel_window) const;
    uint32_t checklist_window_id() const;                   // SDL's id; 0 when not shown
    const FirstFlightChecklist &checklist() const { return checklist_; }
    std::vector<std::string> checklist_lines() const { return host::checklist_lines(checklist_, options_.bindings); }
    std::vector<uint32_t> checklist_pixels();               // ARGB, as shown

    // ---- What the actions of the key table do (viewer_actions.cpp)
    void toggle_help();
    void toggle_checklist();
    void toggle_window_at(size_t n);  // the n-th panel window (from 0) in id order
    void zoom_by(double factor);      // the window that has the keyboard
    void zoom_reset();
    void quit() { quit_ = true; }
    FlightKeys &flight() { return flight_; }

private:
    // A screen window and what is drawn in it: the panel's framebuffer pixel for pixel at its
    // top left, the help and the tooltip over it, all written into the window's own surface
    // (window_surface.h) a changed box at a time.
    struct Screen {
        SdlWindow window;
        SDL_Surface *surface = nullptr;  // the window's, SDL's to free; made anew when the window is resized
        int surface_width = 0, surface_height = 0;
        int width = 0, height = 0;       // of the framebuffer last shown
        bool needs_present = true;       // the whole window is drawn afresh at the next draw
        bool fit_window = true;          // the screen window takes the framebuffer's size
        Label help;                      // the help overlay, laid out for the window's size
        std::pair<int, int> help_for{0, 0};  // the window size it was laid out for
        std::vector<SDL_Rect> overlays;  // where the tooltip and the help stood at the last draw
        bool fullscreen = false;         // its place and size are not the user's to keep
        SentToDisplay sent;
    };
    struct ChecklistScreen {
        SdlWindow window;
        SdlRenderer renderer;
        SdlTexture texture;
        int width = 0, height = 0;
    };
    struct Hover {
        int panel_window = -1;
        GaugeInstance *gauge = nullptr;
        std::string text;  // the tooltip for where the pointer rests
        double since = 0;
        int x = 0, y = 0;  // window pixels
    };

    void handle(const SDL_Event &event, double now);
    void window_event(const SDL_WindowEvent &event);
    void key_pressed(const SDL_KeyboardEvent &event);
    void key_released(const SDL_KeyboardEvent &event);
    void joystick_input();  // its buttons and axes since the last pass
    // A key, button or axis of the bindings file's control line: `which` of its inputs, pressed
    // or let go; `level` an axis's lever fraction.
    void control_input(const ControlBindingLine &line, int which, bool down, double level = 0);
    void act(int action, bool down);
    void set_zoom(int panel_window, double zoom);
    double max_zoom(int panel_window) const;  // the largest zoom at which the window fits its screen
    int display_of(int panel_window) const;
    void apply_settings();
    void remember(int panel_window);          // its place, size and zoom into the settings
    void save_settings();
    void open_checklist();
    std::pair<int, int> checklist_place(int width, int height) const;  // where a new checklist window stands
    void close_checklist();
    void draw_checklist();
    void mouse_wheel(int panel_window, int x, int y, int steps);
    void refresh_tooltip();
    std::string text_at(GaugeInstance &gauge, double bx, double by) const;  // the tooltip there
    void resized(int panel_window, int width, int height);
    std::vector<std::string> help_lines() const;
    int help_window() const;  // the open screen that shows the help: the largest
    void mouse_moved(int panel_window, int x, int y, double now);
    void mouse_button(int panel_window, int x, int y, bool down);
    GaugeInstance *gauge_at(int panel_window, int x, int y, double &bx, double &by);  // x, y: screen pixels
    void sync_screens();
    void open_screen(int id);
    double opening_zoom(int id, PIXPOINT size, bool fullscreen, int display) const;
    std::pair<int, int> opening_place(const PanelWindow &w, const WindowSettings *kept, int width, int height, int display) const;
    void close_screen(int id);
    void draw(double now);
    // What changed into the window's surface and onto the display: `damage`, or everything.
    void show(int id, Screen &screen, const Damage &damage);
    // The help and the tooltip over the panel in this window: their pictures and places.
    struct Overlay {
        const Label *label;
        SDL_Rect at;
    };
    std::vector<Overlay> overlays(int id, Screen &screen);
    SDL_Surface *window_surface(Screen &screen);  // the window's own, noting a new one
    bool overlays_moved(Screen &screen, const std::vector<Overlay> &over);  // and keeps where they are now
    void put_panel(int id, SDL_Surface *surface, const Box &box);
    void present_whole(int id, Screen &screen, SDL_Surface *surface, const std::vector<Overlay> &over);
    void send_changed(int id, Screen &screen, SDL_Surface *surface, const std::vector<Overlay> &over, const Damage &damage);
    void show_cursor(int cursor);
    void update_titles();
    bool pass(double now);  // step's work; under a watch, step runs it where a module's crash is recovered from
    // Between passes: waits up to `seconds` for the display's input, true when a press, a key or
    // the like came (kept in waited_ for the pass it wakes); a mouse's motion waits for the draw.
    bool wait_for_input(double seconds);
    std::vector<SDL_Event> waited_;  // taken from SDL's queue while waiting, in their order
    // What the frame driver tells the viewer.
    void after_frame(bool ran) override;
    void modules_replaced() override;
    void watch_event(const ModuleWatch::Event &e) override;
    void window_opened(int) override { screens_stale_ = true; }
    void window_closed(int) override { screens_stale_ = true; }
    int panel_window_of(uint32_t screen_id) const;
    int window_under_pointer(int &x, int &y) const;  // -1 when over none; x, y in its pixels
    std::vector<int> window_ids() const;

    Host &host_;
    std::ostream &out_;
    std::unique_ptr<FrameDriver> own_driver_;  // when none is given
    FrameDriver *driver_;
    // Every SDL object is owned by a member declared after video_, and members go in reverse:
    // the checklist's window, the joystick, the tooltip (made for one of the screens'
    // renderers) and the cursors go before the screens, and all of them before video_ lets
    // SDL's video go (and quits SDL, when it is the last hold).
    SdlSubsystem video_{SDL_INIT_VIDEO};
    Renderer renderer_;
    std::map<int, Screen> screens_;
    std::map<int, SdlCursor> cursors_;
    int cursor_ = CURSOR_NONE;
    Hover hover_;
    std::string tooltip_text_;
    Label tooltip_;               // the tooltip shown, none when its pixels are empty
    std::pair<int, int> tooltip_at_{0, 0};    // the pointer where the tooltip came up
    int tooltip_window_ = -1;
    bool quit_ = false;
    bool had_screen_ = false;
    bool screens_stale_ = true;   // a panel window opened or closed since the screens were matched to them
    bool help_shown_ = false;
    double help_scale_ = 1;
    std::map<int, double> zoom_;  // by panel window, for the whole session
    ViewerOptions options_;
    ViewerSettings settings_;
    bool settings_saved_ = false;
    bool fullscreen_done_ = false;
    int key_window_ = -1;         // the panel window that had the keyboard at the last key
    FlightKeys flight_{host_};
    PanelControls controls_{host_};
    FirstFlightChecklist checklist_{host_};
    ChecklistScreen checklist_screen_;
    bool checklist_dirty_ = true;
    bool checklist_wanted_ = false;      // shown, or to be shown once a panel window is
    GaugeInstance *drag_gauge_ = nullptr;  // the gauge whose lever the mouse drags
    std::string title_note_;
    std::string watch_note_;  // in the titles: the last reload, or why a file did not load
    AudioOutput *speaker_ = nullptr;
};

}  // namespace host
