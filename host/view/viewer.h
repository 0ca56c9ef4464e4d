// viewer.h - `panel-host view`: the open panel windows on screen, answering mouse and keys.
//
// One screen window per open panel window, each showing its framebuffer pixel for pixel. The
// gauges are updated at the host clock's 18 frames a second and the screen is drawn at 60:
// between updates a draw finds nothing changed and costs next to nothing.
//
//   mouse      left button on a gauge: press (and hold, for areas that repeat), release
//   F1, ?      the help overlay over the largest window: every key, and the panel windows
//   1 .. 9     open or close the panel window listed at that place (see the list printed at start)
//   Ctrl +, -  zoom the window (gauges redrawn at the new scale); Ctrl 0 its own size; a window
//              resized by hand is drawn at the largest scale that fits. Kept for the session.
//   the flying keys (flight_keys.h)
//   Esc, Q     quit (closing the last screen window also quits)
#pragma once

#include "flight_keys.h"
#include "host.h"
#include "renderer.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace host {

class AudioOutput;

class Viewer {
public:
    // Starts SDL's video; throws HostError when there is no display to show windows on.
    Viewer(Host &host, std::ostream &out);
    ~Viewer();
    Viewer(const Viewer &) = delete;
    Viewer &operator=(const Viewer &) = delete;

    // Runs until the user quits; returns the exit status.
    int run();

    // The sound card's output, for the mute and volume keys (none: the viewer runs silent).
    void set_speaker(AudioOutput *speaker) { speaker_ = speaker; }

    // The keys the viewer answers, a line each (for the help overlay and `view --help`).
    static std::vector<std::string> key_help();

    // The zoom steps of Ctrl + and Ctrl -, and the range they keep to.
    static constexpr double kZoomStep = 1.25, kMinZoom = 0.25, kMaxZoom = 4.0;

    // One pass of the loop at time `now` (seconds, any origin, never going back): handles the
    // waiting events, runs the gauge updates that are due, draws what changed. False once the
    // user has quit.
    bool step(double now);

    // ---- What the user sees, for tests
    uint32_t screen_window_id(int panel_window) const;      // SDL's id; 0 when not shown
    std::vector<uint32_t> screen_pixels(int panel_window);  // ARGB, as shown
    const WindowRenderer *framebuffer(int panel_window);
    int cursor_shown() const { return cursor_; }            // MOUSE_CURSOR value; CURSOR_NONE: the arrow
    const std::string &tooltip_shown() const { return tooltip_text_; }
    std::pair<int, int> pointer() const { return {hover_.x, hover_.y}; }  // screen window pixels, last seen
    bool help_shown() const { return help_shown_; }
    double zoom(int panel_window) const;

private:
    struct Screen {
        SDL_Window *window = nullptr;
        SDL_Renderer *renderer = nullptr;
        SDL_Texture *texture = nullptr;
        int width = 0, height = 0;       // of the texture: the framebuffer's size
        bool needs_present = true;
        bool fit_window = true;          // the screen window takes the framebuffer's size
        SDL_Texture *help = nullptr;     // the help overlay, made for this screen's renderer
        int help_width = 0, help_height = 0;
    };
    struct Hover {
        int panel_window = -1;
        GaugeInstance *gauge = nullptr;
        std::string text;  // the tooltip for where the pointer rests
        double since = 0;
        int x = 0, y = 0;  // window pixels
    };

    void handle(const SDL_Event &event, double now);
    void key(int sym, unsigned modifiers);
    void sound_key(int sym);  // M, F2, F3
    bool view_key(int sym, unsigned modifiers, int panel_window);  // help and zoom; false: not one
    void set_zoom(int panel_window, double zoom);
    void resized(int panel_window, int width, int height);
    std::vector<std::string> help_lines() const;
    int help_window() const;  // the open screen that shows the help: the largest
    void mouse_moved(int panel_window, int x, int y, double now);
    void mouse_button(int panel_window, int x, int y, bool down);
    GaugeInstance *gauge_at(int panel_window, int x, int y, double &bx, double &by);  // x, y: screen pixels
    void sync_screens();
    void open_screen(int id);
    void close_screen(int id);
    void draw(double now);
    void compose(int id, Screen &screen);  // panel and tooltip into the back buffer
    void present(int id, Screen &screen);
    void show_cursor(int cursor);
    void update_titles();
    int panel_window_of(uint32_t screen_id) const;
    int window_under_pointer(int &x, int &y) const;  // -1 when over none; x, y in its pixels
    std::vector<int> window_ids() const;

    Host &host_;
    std::ostream &out_;
    Renderer renderer_;
    std::map<int, Screen> screens_;
    std::map<int, SDL_Cursor *> cursors_;
    int cursor_ = CURSOR_NONE;
    Hover hover_;
    std::string tooltip_text_;
    SDL_Texture *tooltip_texture_ = nullptr;  // belongs to the hovered screen's renderer
    int tooltip_w_ = 0, tooltip_h_ = 0;
    std::pair<int, int> tooltip_at_{0, 0};    // the pointer where the tooltip came up
    int tooltip_window_ = -1;
    double next_update_ = -1;
    bool quit_ = false;
    bool had_screen_ = false;
    bool help_shown_ = false;
    std::map<int, double> zoom_;  // by panel window, for the whole session
    FlightKeys flight_{host_};
    AudioOutput *speaker_ = nullptr;
};

}  // namespace host
