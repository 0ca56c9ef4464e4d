// The viewer's loop, and what the frame driver tells it. The rest of the viewer, a job a file:
//
//   viewer_screens.cpp     the screen windows: opened, placed, closed, zoomed, resized
//   viewer_drawing.cpp     what they show: the framebuffer's changed boxes, the tooltip, the help
//   viewer_input.cpp       SDL's events, the key table's actions, the mouse, the sound keys
//   viewer_checklist.cpp   the first-flight checklist's window
//   viewer_session.cpp     what a session keeps for the next (viewer_settings.h has the file)
//   viewer_actions.cpp     the code of each action of the key table
#include "view/viewer.h"

#include "core/host_error.h"
#include "view/viewer_widgets.h"
#include "view/window_surface.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <utility>

namespace host {
namespace {

constexpr double kDrawsPerSecond = 60.0;

}  // namespace

Viewer::Viewer(Host &host, std::ostream &out, ViewerOptions options)
    : host_(host), out_(out), own_driver_(options.driver ? nullptr : std::make_unique<FrameDriver>(host)),
      driver_(options.driver ? options.driver : own_driver_.get()), options_(std::move(options)) {
    if (!video_)
        throw HostError(std::string("cannot open a window: ") + SDL_GetError());
    // Without a display SDL falls back on drivers that draw nowhere: the viewer would run
    // unseen until killed. Only someone who asks for one by name gets it.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char *asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        throw HostError("cannot open a window: no display to show it on (is DISPLAY right?)");
    if (options_.display >= SDL_GetNumVideoDisplays()) {
        const int screens = SDL_GetNumVideoDisplays();
        throw HostError("no screen " + std::to_string(options_.display + 1) + ": the display has " + std::to_string(screens));
    }
    prefer_window_surfaces();
    for (int c : {int(CURSOR_NONE), int(CURSOR_UPARROW), int(CURSOR_DOWNARROW), int(CURSOR_HAND)}) cursors_[c] = make_cursor(c);
    renderer_.set_plate(true);  // windows without a background of their own sit on the panel plate
    SDL_SetCursor(cursors_[CURSOR_NONE].get());
    apply_settings();
    driver_->listen(*this);
}

// The SDL objects go with the members that own them, in the order viewer.h gives.
Viewer::~Viewer() {
    driver_->forget(*this);
    save_settings();
}

int Viewer::run() {
    out_ << "panel-host view: " << options_.bindings.with_keys("{help} shows this help in the largest window, {checklist} the first-flight checklist.") << "\n";
    for (const std::string &line : help_lines()) out_ << "  " << line << "\n";
    out_.flush();
    // Each host frame on its time, not at the draw after it: a change shows up to a draw sooner;
    // and a click or a key when it comes, not at the draw after it.
    driver_->pace_on_frames(kDrawsPerSecond, [this](double now) {
        if (!step(now)) return false;
        out_.flush();  // the trace (--trace) shows as it happens, even through a pipe
        return true;
    }, [this](double seconds) { return wait_for_input(seconds); });
    return 0;
}

bool Viewer::step(double now) {
    // Under a watch a module's crash cuts the pass short: the driver brings the version before
    // back and tells why (watch_event), and the viewer goes on.
    bool going = true;
    if (!driver_->run_guarded([&] { going = pass(now); })) {
        out_.flush();
        update_titles();
    }
    return going;
}

bool Viewer::wait_for_input(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
        // SDL waits whole milliseconds: the rest of the time is slept.
        const int ms = int(left * 1000);
        SDL_Event event;
        if (ms <= 0 || SDL_WaitEventTimeout(&event, ms) == 0) break;
        waited_.push_back(event);
        if (event.type != SDL_MOUSEMOTION && event.type != SDL_JOYAXISMOTION && event.type != SDL_CONTROLLERAXISMOTION) return true;
    }
    std::this_thread::sleep_until(end);
    return false;
}

bool Viewer::pass(double now) {
    std::vector<SDL_Event> waited;
    waited.swap(waited_);
    for (const SDL_Event &e : waited)
        if (!quit_) handle(e, now);
    SDL_Event event;
    while (!quit_ && SDL_PollEvent(&event)) handle(event, now);
    if (quit_) return false;
    joystick_input();
    if (driver_->watch(now)) {
        out_.flush();
        update_titles();
    }
    // The gauges run on the host clock; a late loop catches up at most a second of it.
    // Whatever moved a lever (keys, a drag, the wheel, a joystick, a served page) or changed the
    // link's state shows in the titles by the next frame.
    if (driver_->run_due(now, flight_.paused()) > 0) update_titles();
    if (screens_stale_) sync_screens();
    if (had_screen_ && screens_.empty()) {
        out_ << "panel-host view: no panel window is open\n";
        quit_ = true;
        return false;
    }
    draw(now);
    draw_checklist();
    return true;
}

// ---- What the driver tells the viewer, and the titles that show it --------------------------------

void Viewer::update_titles() {
    const std::string levers = flight_.status();
    for (auto &[id, s] : screens_) {
        const PanelWindow *w = host_.window(id);
        std::string title = (w && !w->title.empty() ? w->title : "Panel window " + std::to_string(id)) + levers + title_note_ + watch_note_;
        if (title != SDL_GetWindowTitle(s.window.get())) SDL_SetWindowTitle(s.window.get(), title.c_str());
    }
}

std::string Viewer::title(int panel_window) const {
    auto it = screens_.find(panel_window);
    return it == screens_.end() ? std::string() : std::string(SDL_GetWindowTitle(it->second.window.get()));
}

void Viewer::after_frame(bool ran) {
    if (!ran) return;  // paused
    if (checklist_.update()) checklist_dirty_ = true;
    refresh_tooltip();
}

void Viewer::watch_event(const ModuleWatch::Event &e) {
    out_ << "panel-host view: " << e.message << "\n";
    watch_note_ = e.reloaded ? " - " + e.module + " reloaded" : " - " + e.message;
}

void Viewer::modules_replaced() {
    // The reloaded gauges are the same placements with new pictures and areas (or put away after
    // a crash): a drag or a tooltip on them ends, and every window is drawn afresh (its numbers may
    // be as they were).
    for (const auto &[id, w] : host_.windows()) controls_.forget_window(id);
    drag_gauge_ = nullptr;
    hover_ = Hover{};
    for (auto &[id, screen] : screens_) {
        renderer_.window(id).invalidate();
        screen.needs_present = true;
    }
}

}  // namespace host
