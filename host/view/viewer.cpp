#include "view/viewer.h"

#include "audio/audio_output.h"
#include "help/help_texts.h"
#include "core/host_error.h"
#include "view/viewer_actions.h"
#include "view/viewer_widgets.h"
#include "view/window_placement.h"
#include "view/window_surface.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {
namespace {

constexpr double kDrawsPerSecond = 60.0;
constexpr double kTooltipDelay = 0.5;       // seconds the mouse rests before the tooltip shows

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

std::vector<int> Viewer::window_ids() const {
    std::vector<int> ids;
    for (const auto &[id, w] : host_.windows()) ids.push_back(id);
    return ids;
}

std::vector<std::string> Viewer::key_help(const KeyBindings &bindings) {
    std::vector<std::string> lines = {
        "Mouse: the left button presses the control under the pointer (hold it for those that repeat);",
        "  drag the levers of the throttle quadrant; the wheel moves levers and turns knobs;",
        "  rest on a control to see what it is.",
        "Keys (the action's name in brackets, for a bindings file):",
    };
    for (const std::string &line : bindings.help_lines()) lines.push_back(line);
    return lines;
}

std::vector<std::string> Viewer::help_lines() const {
    std::vector<std::string> lines = key_help(options_.bindings);
    lines.push_back("Windows:");
    std::vector<int> ids = window_ids();
    for (size_t i = 0; i < ids.size(); ++i) {
        const PanelWindow *w = host_.window(ids[i]);
        std::string key = i < 9 ? "key " + std::to_string(i + 1) : "(no key)";
        lines.push_back("  " + key + ": window " + std::to_string(ids[i]) + (w->title.empty() ? "" : " (" + w->title + ")") +
                        (w->open ? ", open" : ""));
    }
    return lines;
}

double Viewer::help_text_size() const { return kPanelTextSize * help_scale_; }

int Viewer::help_window() const {
    // The largest screen, where the lines can be read; a smaller one would shrink them.
    int best = -1;
    long best_area = -1;
    for (const auto &[id, s] : screens_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(s.window.get(), &w, &h);
        if (long(w) * h > best_area) {
            best_area = long(w) * h;
            best = id;
        }
    }
    return best;
}

double Viewer::zoom(int panel_window) const {
    auto it = zoom_.find(panel_window);
    return it == zoom_.end() ? 1.0 : it->second;
}

int Viewer::run() {
    out_ << "panel-host view: " << options_.bindings.with_keys("{help} shows this help in the largest window, {checklist} the first-flight checklist.") << "\n";
    for (const std::string &line : help_lines()) out_ << "  " << line << "\n";
    out_.flush();
    FrameDriver::pace(kDrawsPerSecond, [this](double now) {
        if (!step(now)) return false;
        out_.flush();  // the trace (--trace) shows as it happens, even through a pipe
        return true;
    });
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

bool Viewer::pass(double now) {
    SDL_Event event;
    while (!quit_ && SDL_PollEvent(&event)) handle(event, now);
    if (quit_) return false;
    FlightKeys::JoystickChanges joystick = flight_.poll_joystick(options_.bindings);
    for (const auto &[button, down] : joystick.buttons) {
        auto bound = options_.bindings.buttons().find(button);
        if (bound != options_.bindings.buttons().end()) act(bound->second, down);
    }
    if (joystick.mixture) controls_.set_mixture(*joystick.mixture);
    for (const ControlBindingLine &c : options_.bindings.control_lines()) {
        for (const auto &[button, down] : joystick.buttons)
            for (size_t i = 0; i < c.inputs.size(); ++i)
                if (c.kind != ControlBindingLine::Axis && c.kind != ControlBindingLine::Key && c.inputs[i] == button)
                    control_input(c, int(i), down);
        for (const auto &[axis, level] : joystick.lever_axes)
            if (c.kind == ControlBindingLine::Axis && c.inputs[0] == axis) control_input(c, 0, true, level);
    }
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

// ---- Screens ---------------------------------------------------------------------------------

int Viewer::panel_window_of(uint32_t screen_id) const {
    for (const auto &[id, s] : screens_)
        if (SDL_GetWindowID(s.window.get()) == screen_id) return id;
    return -1;
}

int Viewer::window_under_pointer(int &x, int &y) const {
    int gx, gy;
    SDL_GetGlobalMouseState(&gx, &gy);
    for (const auto &[id, s] : screens_) {
        int wx, wy, ww, wh;
        SDL_GetWindowPosition(s.window.get(), &wx, &wy);
        SDL_GetWindowSize(s.window.get(), &ww, &wh);
        if (gx >= wx && gy >= wy && gx < wx + ww && gy < wy + wh) {
            x = gx - wx;
            y = gy - wy;
            return id;
        }
    }
    return -1;
}

uint32_t Viewer::screen_window_id(int panel_window) const {
    auto it = screens_.find(panel_window);
    return it == screens_.end() ? 0 : SDL_GetWindowID(it->second.window.get());
}

void Viewer::sync_screens() {
    screens_stale_ = false;
    for (const auto &[id, w] : host_.windows()) {
        bool shown = screens_.count(id) != 0;
        if (w.open && !shown) open_screen(id);
        else if (!w.open && shown) close_screen(id);
    }
    for (auto it = screens_.begin(); it != screens_.end();) {
        int id = it->first;
        ++it;
        if (!host_.window(id)) close_screen(id);
    }
}

void Viewer::open_screen(int id) {
    const PanelWindow &w = *host_.window(id);
    PIXPOINT size = window_pixel_size(w);
    Screen screen;
    std::string title = w.title.empty() ? "Panel window " + std::to_string(id) : w.title;
    const WindowSettings *kept = settings_.windows.count(id) ? &settings_.windows[id] : nullptr;
    // The first window opened fills its screen when asked to.
    screen.fullscreen = options_.fullscreen && !fullscreen_done_;
    fullscreen_done_ = fullscreen_done_ || options_.fullscreen;
    const int display = options_.display >= 0 ? options_.display : 0;
    double z = zoom(id);
    SDL_Rect usable;
    if (!screen.fullscreen && SDL_GetDisplayUsableBounds(display, &usable) == 0 && size.x > 0 && size.y > 0)
        z = std::min(z, std::max(kMinZoom, std::min(double(usable.w) / size.x, double(usable.h) / size.y)));
    zoom_[id] = z;
    int width = std::max(1, int(std::lround(size.x * z))), height = std::max(1, int(std::lround(size.y * z)));
    if (kept && !kept->fit && kept->width > 0 && kept->height > 0) {  // resized by hand last time
        width = kept->width;
        height = kept->height;
        screen.fit_window = false;
    }
    // Where it stood last time, if that is still on the screen asked for (any screen, when none
    // was asked for); else where the panel configuration puts it: 0 .. 8 as on a keypad,
    // top-left first.
    int x = int(SDL_WINDOWPOS_UNDEFINED_DISPLAY(display)), y = x;
    bool placed = false;
    if (kept && kept->x && kept->y)
        for (int d = 0; d < SDL_GetNumVideoDisplays() && !placed; ++d) {
            SDL_Rect bounds;
            if ((options_.display >= 0 && d != options_.display) || SDL_GetDisplayBounds(d, &bounds) != 0) continue;
            if (*kept->x >= bounds.x && *kept->y >= bounds.y && *kept->x < bounds.x + bounds.w && *kept->y < bounds.y + bounds.h) {
                x = *kept->x;
                y = *kept->y;
                placed = true;
            }
        }
    if (!placed && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        int place = std::clamp(w.position, 0, 8);
        x = usable.x + place % 3 * std::max(0, usable.w - width) / 2;
        y = usable.y + place / 3 * std::max(0, usable.h - height) / 2;
    }
    renderer_.window(id).set_zoom(z);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (screen.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        x = y = int(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        screen.fit_window = false;
    }
    screen.window.reset(SDL_CreateWindow(title.c_str(), x, y, width, height, flags));
    if (!screen.window) throw HostError(std::string("cannot open a window: ") + SDL_GetError());
    const Screen &shown = screens_[id] = std::move(screen);
    if (!shown.fit_window) {  // the panel drawn at the largest scale that fits the window
        int ww = width, wh = height;
        SDL_GetWindowSize(shown.window.get(), &ww, &wh);
        if (size.x > 0 && size.y > 0) set_zoom(id, std::min(double(ww) / size.x, double(wh) / size.y));
    }
    renderer_.window(id).invalidate();
    had_screen_ = true;
    settings_.windows[id].open = true;
    update_titles();
}

void Viewer::close_screen(int id) {
    auto it = screens_.find(id);
    if (it == screens_.end()) return;
    if (tooltip_window_ == id) {
        tooltip_ = Label{};
        tooltip_window_ = -1;
    }
    if (hover_.panel_window == id) hover_ = Hover{};
    remember(id);
    settings_.windows[id].open = false;
    controls_.forget_window(id);
    if (drag_gauge_ && drag_gauge_->window_id == id) drag_gauge_ = nullptr;
    screens_.erase(it);  // its textures, renderer and window
    renderer_.forget(id);
}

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

// ---- Drawing ---------------------------------------------------------------------------------

void Viewer::draw(double now) {
    // The tooltip: once the mouse has rested over an area that has one.
    std::string want;
    if (!hover_.text.empty() && now - hover_.since >= kTooltipDelay) want = hover_.text;
    if (want != tooltip_text_ || (!tooltip_.pixels.empty() && tooltip_window_ != hover_.panel_window)) {
        tooltip_ = Label{};
        tooltip_window_ = -1;
        tooltip_text_ = want;
        if (!want.empty() && screens_.count(hover_.panel_window)) {
            tooltip_ = make_label(want);
            tooltip_at_ = {hover_.x, hover_.y};
            tooltip_window_ = hover_.panel_window;
        }
    }

    for (auto &[id, screen] : screens_) {
        const PanelWindow *w = host_.window(id);
        if (!w) continue;
        const Damage damage = renderer_.render(*w);
        const WindowRenderer &fb = renderer_.window(id);
        if (screen.width != fb.width() || screen.height != fb.height()) {
            screen.width = fb.width();
            screen.height = fb.height();
            if (screen.fit_window) SDL_SetWindowSize(screen.window.get(), fb.width(), fb.height());
            screen.needs_present = true;
        }
        show(id, screen, damage);
    }
}

std::vector<Viewer::Overlay> Viewer::overlays(int id, Screen &screen) {
    std::vector<Overlay> over;
    if (!tooltip_.pixels.empty() && tooltip_window_ == id) {
        // Below and right of where the pointer came to rest, kept inside the window; it stays
        // there while the pointer moves within the same area.
        auto [px, py] = tooltip_at_;
        int x = std::clamp(px + 14, 0, std::max(0, screen.width - tooltip_.width));
        int y = py + 20 + tooltip_.height <= screen.height ? py + 20 : std::max(0, py - 6 - tooltip_.height);
        over.push_back({&tooltip_, {x, y, tooltip_.width, tooltip_.height}});
    }
    // The help over everything, tooltips too: laid out for the window's size, in columns.
    if (help_shown_ && id == help_window()) {
        int ww, wh;
        SDL_GetWindowSize(screen.window.get(), &ww, &wh);
        if (screen.help.pixels.empty() || screen.help_for != std::pair{ww, wh}) {
            screen.help = make_help_panel(help_lines(), ww, wh);
            screen.help_for = {ww, wh};
        }
        if (!screen.help.pixels.empty()) {
            // In the middle of the window, made smaller only when no layout fits it.
            double fit = std::min({1.0, double(ww) / screen.help.width, double(wh) / screen.help.height});
            int w = int(screen.help.width * fit), h = int(screen.help.height * fit);
            help_scale_ = fit;
            over.push_back({&screen.help, {(ww - w) / 2, (wh - h) / 2, w, h}});
        }
    }
    return over;
}

void Viewer::show(int id, Screen &screen, const Damage &damage) {
    SDL_Surface *surface = SDL_GetWindowSurface(screen.window.get());
    if (!surface) throw HostError(std::string("cannot draw in a window: ") + SDL_GetError());
    if (surface != screen.surface || surface->w != screen.surface_width || surface->h != screen.surface_height) {
        screen.surface = surface;  // a new one: nothing of the last is in it
        screen.surface_width = surface->w;
        screen.surface_height = surface->h;
        screen.needs_present = true;
    }
    const WindowRenderer &fb = renderer_.window(id);
    const std::vector<Overlay> over = overlays(id, screen);
    auto same_places = [&] {
        if (over.size() != screen.overlays.size()) return false;
        for (size_t i = 0; i < over.size(); ++i) {
            const SDL_Rect &a = over[i].at, &b = screen.overlays[i];
            if (a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h) return false;
        }
        return true;
    };
    if (!same_places()) {  // the help or the tooltip came, went or moved: drawn afresh
        screen.overlays.clear();
        for (const Overlay &o : over) screen.overlays.push_back(o.at);
        screen.needs_present = true;
    }
    // The panel's pixels in `b`, black past the framebuffer (a window resized by hand).
    auto panel = [&](const Box &b) {
        if (b.x1 > fb.width() || b.y1 > fb.height()) fill_black(surface, b);
        put_pixels(surface, fb.pixels(), fb.width(), fb.height(), b);
    };
    auto draw_overlays = [&] {
        for (const Overlay &o : over) put_label(surface, *o.label, o.at.x, o.at.y, o.at.w, o.at.h);
    };
    if (screen.needs_present) {
        panel({0, 0, surface->w, surface->h});
        draw_overlays();
        SDL_UpdateWindowSurface(screen.window.get());
        screen.needs_present = false;
        ++screen.sent.updates;
        screen.sent.pixels += uint64_t(surface->w) * uint64_t(surface->h);
        return;
    }
    if (damage.empty()) return;  // nothing changed: nothing to send
    std::vector<SDL_Rect> sent;
    bool under_overlay = false;
    for (const Box &b : damage.boxes) {
        panel(b);
        sent.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
        for (const Overlay &o : over)
            under_overlay = under_overlay || !b.intersect({o.at.x, o.at.y, o.at.x + o.at.w, o.at.y + o.at.h}).empty();
    }
    if (under_overlay) {  // the panel changed beneath the help or the tooltip: they go on top again
        for (const Overlay &o : over) {
            panel({o.at.x, o.at.y, o.at.x + o.at.w, o.at.y + o.at.h});
            sent.push_back(o.at);
        }
        draw_overlays();
    }
    // Only these boxes go to the display (clipped to the window: SDL refuses nothing, X does).
    for (SDL_Rect &r : sent) {
        const Box b = Box{r.x, r.y, r.x + r.w, r.y + r.h}.intersect({0, 0, surface->w, surface->h});
        r = {b.x0, b.y0, std::max(0, b.x1 - b.x0), std::max(0, b.y1 - b.y0)};
    }
    std::erase_if(sent, [](const SDL_Rect &r) { return r.w == 0 || r.h == 0; });
    if (sent.empty()) return;
    SDL_UpdateWindowSurfaceRects(screen.window.get(), sent.data(), int(sent.size()));
    ++screen.sent.updates;
    for (const SDL_Rect &r : sent) screen.sent.pixels += uint64_t(r.w) * uint64_t(r.h);
}

Viewer::SentToDisplay Viewer::sent_to_display(int panel_window) const {
    auto it = screens_.find(panel_window);
    return it == screens_.end() ? SentToDisplay{} : it->second.sent;
}

const WindowRenderer *Viewer::framebuffer(int panel_window) {
    return screens_.count(panel_window) ? &renderer_.window(panel_window) : nullptr;
}

std::vector<uint32_t> Viewer::screen_pixels(int panel_window) {
    auto it = screens_.find(panel_window);
    if (it == screens_.end()) return {};
    // What the last draw showed, panel's pixels only: a window resized by hand may be larger
    // than the panel drawn in it.
    return surface_pixels(it->second.surface, it->second.width, it->second.height);
}

// ---- Input -----------------------------------------------------------------------------------

void Viewer::handle(const SDL_Event &e, double now) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT: {
        if (checklist_screen_.window && e.window.windowID == SDL_GetWindowID(checklist_screen_.window.get())) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) toggle_checklist();
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) checklist_dirty_ = true;
            break;
        }
        int id = panel_window_of(e.window.windowID);
        if (id < 0) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            // Closing the last window quits; the settings keep it open for the next session.
            if (screens_.size() == 1) quit_ = true;
            else host_.close_window(id);
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            screens_[id].needs_present = true;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            resized(id, e.window.data1, e.window.data2);
        } else if (e.window.event == SDL_WINDOWEVENT_LEAVE && hover_.panel_window == id) {
            hover_ = Hover{};
            show_cursor(CURSOR_NONE);
        }
        break;
    }
    case SDL_MOUSEMOTION:
    {
        int id = panel_window_of(e.motion.windowID), x = e.motion.x, y = e.motion.y;
        // A window mapped under the pointer may not have been told that the pointer entered
        // it; then the pointer's place on the display says which window it is in.
        if (id < 0) id = window_under_pointer(x, y);
        if (id >= 0) mouse_moved(id, x, y, now);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            mouse_button(panel_window_of(e.button.windowID), e.button.x, e.button.y, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        mouse_wheel(panel_window_of(e.wheel.windowID), e.wheel.mouseX, e.wheel.mouseY, steps);
        break;
    }
    case SDL_KEYDOWN: {
        key_window_ = panel_window_of(e.key.windowID);
        int which = 0;
        const int line = options_.bindings.control_key(e.key.keysym.sym, e.key.keysym.mod, which);
        if (line >= 0) {
            const ControlBindingLine &c = options_.bindings.control_lines()[size_t(line)];
            if (!e.key.repeat || c.keys.size() == 2) control_input(c, which, true);  // a held key turns a knob on
            break;
        }
        act(options_.bindings.action_for(e.key.keysym.sym, e.key.keysym.mod), true);
        break;
    }
    case SDL_KEYUP:
        for (const ControlBindingLine &c : options_.bindings.control_lines())
            for (size_t k = 0; k < c.keys.size(); ++k)
                if (c.keys[k].key == e.key.keysym.sym) control_input(c, int(k), false);
        for (int action : options_.bindings.released_by(e.key.keysym.sym)) act(action, false);
        break;
    default:
        break;
    }
}

void Viewer::act(int action, bool down) {
    if (action < 0 || size_t(action) >= viewer_actions().size()) return;
    const ViewerAction &a = viewer_actions()[size_t(action)];
    if (down) a.press(*this);
    else if (a.release) a.release(*this);
    update_titles();  // the levers, brakes and pause show there
}

GaugeInstance *Viewer::gauge_at(int panel_window, int x, int y, double &bx, double &by) {
    PanelWindow *w = host_.window(panel_window);
    if (!w || !w->open) return nullptr;
    // The gauge placed last is drawn on top, so it takes the mouse.
    double z = zoom(panel_window);
    for (auto it = w->gauges.rbegin(); it != w->gauges.rend(); ++it) {
        GaugeInstance &g = **it;
        if (!g.installed || g.elements.empty()) continue;
        Box b = gauge_box(g, z);
        if (x < b.x0 || y < b.y0 || x >= b.x1 || y >= b.y1) continue;
        bx = ((x + 0.5) / z - g.x) / g.scale_x();
        by = ((y + 0.5) / z - g.y) / g.scale_y();
        return &g;
    }
    return nullptr;
}

void Viewer::mouse_moved(int panel_window, int x, int y, double now) {
    hover_.x = x;
    hover_.y = y;
    if (controls_.dragging()) {
        // The dragged lever follows the pointer, wherever it goes.
        if (drag_gauge_ && drag_gauge_->window_id == panel_window) {
            const double z = zoom(panel_window);
            controls_.drag_to(((x + 0.5) / z - drag_gauge_->x) / drag_gauge_->scale_x(),
                              ((y + 0.5) / z - drag_gauge_->y) / drag_gauge_->scale_y());
        }
        return;
    }
    double bx, by;
    GaugeInstance *g = gauge_at(panel_window, x, y, bx, by);
    MouseHit hit = g ? host_.hit(*g, bx, by) : MouseHit{};
    const PanelLever *lever = g ? controls_.lever_at(*g, bx, by) : nullptr;
    show_cursor(lever ? CURSOR_HAND : hit.cursor);
    std::string text = g ? text_at(*g, bx, by) : std::string();
    if (text != hover_.text || panel_window != hover_.panel_window || g != hover_.gauge) {
        hover_.since = now;
        hover_.text = text;
        hover_.gauge = g;
        hover_.panel_window = panel_window;
    }
}

void Viewer::refresh_tooltip() {
    // What a click does may have changed (a caging knob): the text changes where it stands.
    if (!hover_.gauge || controls_.dragging()) return;
    double bx, by;
    GaugeInstance *g = gauge_at(hover_.panel_window, hover_.x, hover_.y, bx, by);
    if (g != hover_.gauge) return;
    hover_.text = text_at(*g, bx, by);
}

std::string Viewer::text_at(GaugeInstance &g, double bx, double by) const {
    const PanelLever *lever = controls_.lever_at(g, bx, by);
    return lever ? lever_tooltip(*lever, options_.bindings) : tooltip_text(g, host_.hit(g, bx, by), &options_.bindings);
}

void Viewer::mouse_button(int panel_window, int x, int y, bool down) {
    if (!down) {
        if (controls_.dragging()) controls_.release();
        else host_.release();
        drag_gauge_ = nullptr;
        return;
    }
    double bx, by;
    GaugeInstance *g = panel_window < 0 ? nullptr : gauge_at(panel_window, x, y, bx, by);
    if (!g) return;
    if (controls_.press(*g, bx, by)) drag_gauge_ = g;
    else host_.press(*g, bx, by);
}

void Viewer::mouse_wheel(int panel_window, int x, int y, int steps) {
    double bx, by;
    GaugeInstance *g = panel_window < 0 ? nullptr : gauge_at(panel_window, x, y, bx, by);
    if (g) controls_.wheel(*g, bx, by, steps);
}

void Viewer::show_cursor(int cursor) {
    if (!cursors_.count(cursor)) cursor = CURSOR_NONE;
    if (cursor == cursor_) return;
    cursor_ = cursor;
    SDL_SetCursor(cursors_[cursor].get());
}

void Viewer::toggle_help() {
    help_shown_ = !help_shown_;
    for (auto &[id, s] : screens_) {
        (void)id;
        s.help = Label{};  // the window list may have changed
        s.needs_present = true;
    }
}

void Viewer::zoom_by(double factor) {
    if (!screens_.count(key_window_)) return;
    screens_[key_window_].fit_window = true;
    set_zoom(key_window_, zoom(key_window_) * factor);
}

void Viewer::zoom_reset() {
    if (!screens_.count(key_window_)) return;
    screens_[key_window_].fit_window = true;
    set_zoom(key_window_, 1.0);
}

int Viewer::display_of(int panel_window) const {
    auto it = screens_.find(panel_window);
    int d = it == screens_.end() ? -1 : SDL_GetWindowDisplayIndex(it->second.window.get());
    return d >= 0 ? d : std::max(0, options_.display);
}

double Viewer::max_zoom(int panel_window) const {
    const PanelWindow *w = host_.window(panel_window);
    SDL_Rect usable;
    if (!w || SDL_GetDisplayUsableBounds(display_of(panel_window), &usable) != 0) return kMaxZoom;
    PIXPOINT own = window_pixel_size(*w);
    if (own.x <= 0 || own.y <= 0) return kMaxZoom;
    return std::min(double(usable.w) / own.x, double(usable.h) / own.y);
}

void Viewer::set_zoom(int panel_window, double z) {
    // A window that takes the panel's size never grows past its screen.
    auto screen = screens_.find(panel_window);
    if (screen != screens_.end() && screen->second.fit_window && z > 1.0) z = std::min(z, std::max(1.0, max_zoom(panel_window)));
    z = std::clamp(z, kMinZoom, kMaxZoom);
    if (std::fabs(z - 1.0) < 1e-9) z = 1.0;
    zoom_[panel_window] = z;
    renderer_.window(panel_window).set_zoom(z);
    hover_ = Hover{};  // the pointer now lies over other pixels
}

void Viewer::resized(int panel_window, int width, int height) {
    Screen &s = screens_[panel_window];
    if (width == s.width && height == s.height) return;  // the size the viewer gave it
    const PanelWindow *w = host_.window(panel_window);
    if (!w) return;
    // Resized by hand: the largest scale at which the whole panel window fits.
    PIXPOINT own = window_pixel_size(*w);
    s.fit_window = false;
    s.needs_present = true;
    set_zoom(panel_window, std::min(double(width) / own.x, double(height) / own.y));
}

void Viewer::toggle_window_at(size_t n) {
    std::vector<int> ids = window_ids();
    if (n >= ids.size()) return;
    const PanelWindow *w = host_.window(ids[n]);
    size_t open = 0;
    for (const auto &[id, pw] : host_.windows()) open += pw.open ? 1 : 0;
    if (w->open && open == 1) {
        out_ << "panel-host view: window " << ids[n] << " is the last open window; Esc quits\n";
        out_.flush();
        return;
    }
    host_.toggle_window(ids[n]);
}

// ---- Settings --------------------------------------------------------------------------------

void Viewer::apply_settings() {
    if (options_.settings_path.empty()) return;
    std::string warning;
    settings_ = ViewerSettings::load(options_.settings_path, options_.settings_scope, warning);
    if (!warning.empty()) out_ << "panel-host view: " << warning << "\n";
    // The windows that were open, if any of them is still on the panel (a window the settings
    // do not know keeps what the panel configuration says).
    bool any = false;
    for (const auto &[id, kept] : settings_.windows) any = any || (kept.open && host_.window(id));
    if (any)
        for (int id : window_ids()) {
            auto kept = settings_.windows.find(id);
            if (kept == settings_.windows.end()) continue;
            if (kept->second.open && !host_.window(id)->open) host_.open_window(id);
            else if (!kept->second.open && host_.window(id)->open) host_.close_window(id);
        }
    for (const auto &[id, kept] : settings_.windows)
        if (host_.window(id)) zoom_[id] = std::clamp(kept.zoom, kMinZoom, kMaxZoom);
    if (settings_.checklist_shown) checklist_wanted_ = true;
}

void Viewer::remember(int panel_window) {
    auto it = screens_.find(panel_window);
    if (it == screens_.end() || it->second.fullscreen) return;
    WindowSettings &kept = settings_.windows[panel_window];
    int x, y, w, h;
    SDL_GetWindowPosition(it->second.window.get(), &x, &y);
    SDL_GetWindowSize(it->second.window.get(), &w, &h);
    kept.x = x;
    kept.y = y;
    kept.width = w;
    kept.height = h;
    kept.zoom = zoom(panel_window);
    kept.fit = it->second.fit_window;
}

void Viewer::save_settings() {
    if (options_.settings_path.empty() || settings_saved_) return;
    settings_saved_ = true;
    for (const auto &[id, screen] : screens_) {
        (void)screen;
        remember(id);
        settings_.windows[id].open = true;
    }
    settings_.checklist_shown = checklist_screen_.window != nullptr;
    if (checklist_screen_.window) {
        int x, y;
        SDL_GetWindowPosition(checklist_screen_.window.get(), &x, &y);
        settings_.checklist_x = x;
        settings_.checklist_y = y;
    }
    std::string error;
    if (!settings_.save(options_.settings_path, options_.settings_scope, error))
        out_ << "panel-host view: the window settings are not kept: " << error << "\n";
}

// ---- The first-flight checklist ----------------------------------------------------------------

uint32_t Viewer::checklist_window_id() const {
    return checklist_screen_.window ? SDL_GetWindowID(checklist_screen_.window.get()) : 0;
}

void Viewer::toggle_checklist() {
    if (checklist_screen_.window) {
        close_checklist();
        checklist_wanted_ = false;
    } else {
        checklist_wanted_ = true;
        open_checklist();
    }
}

void Viewer::open_checklist() {
    if (checklist_screen_.window) return;
    checklist_.update();
    // Made at once as large as it will grow (every step ticked and the closing line), so that it
    // never grows over what stands beside it.
    const Label now = make_checklist_panel(checklist_lines());
    const Label finished = make_checklist_panel(finished_checklist_lines(checklist_, options_.bindings));
    const int width = std::max(now.width, finished.width), height = std::max(now.height, finished.height);
    // Where the user put it last, else clear of every panel window on the main one's screen.
    int x = int(SDL_WINDOWPOS_UNDEFINED), y = x;
    if (settings_.checklist_x && settings_.checklist_y) {
        x = *settings_.checklist_x;
        y = *settings_.checklist_y;
    } else if (int main = help_window(); main >= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        SDL_GetDisplayUsableBounds(display_of(main), &usable);
        std::vector<ScreenRect> shown;
        auto add = [&](const Screen &s) {
            ScreenRect r;
            SDL_GetWindowPosition(s.window.get(), &r.x, &r.y);
            SDL_GetWindowSize(s.window.get(), &r.width, &r.height);
            int top = 0, left = 0, bottom = 0, right = 0;  // the frame the window manager draws
            if (SDL_GetWindowBordersSize(s.window.get(), &top, &left, &bottom, &right) == 0)
                r = {r.x - left, r.y - top, r.width + left + right, r.height + top + bottom};
            shown.push_back(r);
        };
        add(screens_.at(main));
        for (const auto &[id, s] : screens_)
            if (id != main) add(s);
        const ScreenRect place = place_clear_of({usable.x, usable.y, usable.w, usable.h}, shown, width, height);
        x = place.x;
        y = place.y;
    }
    checklist_screen_.window.reset(SDL_CreateWindow("First-flight checklist", x, y, width, height, 0));
    if (!checklist_screen_.window) return;
    checklist_screen_.renderer.reset(SDL_CreateRenderer(checklist_screen_.window.get(), -1, 0));
    if (!checklist_screen_.renderer)
        checklist_screen_.renderer.reset(SDL_CreateRenderer(checklist_screen_.window.get(), -1, SDL_RENDERER_SOFTWARE));
    checklist_dirty_ = true;
}

void Viewer::close_checklist() {
    ChecklistScreen &c = checklist_screen_;
    if (!c.window) return;
    int x, y;
    SDL_GetWindowPosition(c.window.get(), &x, &y);
    settings_.checklist_x = x;
    settings_.checklist_y = y;
    std::exchange(c, ChecklistScreen{});  // the old one goes whole: its texture, renderer, window
}

void Viewer::draw_checklist() {
    if (checklist_wanted_ && !checklist_screen_.window && !screens_.empty()) open_checklist();
    ChecklistScreen &c = checklist_screen_;
    if (!c.window || !c.renderer || !checklist_dirty_) return;
    checklist_dirty_ = false;
    Label label = make_checklist_panel(checklist_lines());
    if (!c.texture || c.width != label.width || c.height != label.height) {
        c.texture.reset();
        c.texture.reset(SDL_CreateTexture(c.renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, label.width, label.height));
        c.width = label.width;
        c.height = label.height;
        // The window was made for the most it shows; it grows only if the keys' names make a
        // line longer than that, and never shrinks.
        int ww, wh;
        SDL_GetWindowSize(c.window.get(), &ww, &wh);
        if (label.width > ww || label.height > wh) SDL_SetWindowSize(c.window.get(), std::max(ww, label.width), std::max(wh, label.height));
    }
    if (!c.texture) return;
    SDL_UpdateTexture(c.texture.get(), nullptr, label.pixels.data(), label.width * 4);
    const uint32_t ground = label.pixels.empty() ? 0 : label.pixels[size_t(label.width) + 1];  // inside the rim
    SDL_SetRenderDrawColor(c.renderer.get(), Uint8(ground >> 16), Uint8(ground >> 8), Uint8(ground), 255);
    SDL_RenderClear(c.renderer.get());
    SDL_Rect r{0, 0, label.width, label.height};
    SDL_RenderCopy(c.renderer.get(), c.texture.get(), nullptr, &r);
    SDL_RenderPresent(c.renderer.get());
}

std::vector<uint32_t> Viewer::checklist_pixels() {
    ChecklistScreen &c = checklist_screen_;
    if (!c.window || !c.texture) return {};
    SDL_RenderClear(c.renderer.get());
    SDL_Rect drawn{0, 0, c.width, c.height};
    SDL_RenderCopy(c.renderer.get(), c.texture.get(), nullptr, &drawn);
    std::vector<uint32_t> pixels(size_t(c.width) * size_t(c.height));
    SDL_Rect all{0, 0, c.width, c.height};
    if (SDL_RenderReadPixels(c.renderer.get(), &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), c.width * 4) != 0) return {};
    checklist_dirty_ = true;
    return pixels;
}

// The sound card's loudness in steps of a tenth; the mix (and a WAV of it) stays as it is.
void Viewer::toggle_mute() {
    if (!speaker_ || !speaker_->is_open()) {
        out_ << "panel-host view: there is no sound to change (running silent)\n";
    } else {
        speaker_->set_muted(!speaker_->muted());
        out_ << "panel-host view: sound " << (speaker_->muted() ? "off" : "on") << "\n";
    }
    out_.flush();
}

void Viewer::change_volume(int tenths) {
    if (!speaker_ || !speaker_->is_open()) {
        out_ << "panel-host view: there is no sound to change (running silent)\n";
    } else {
        speaker_->set_muted(false);
        speaker_->set_volume(std::round(speaker_->volume() * 10 + tenths) / 10);
        out_ << "panel-host view: volume " << std::lround(speaker_->volume() * 100) << "%\n";
    }
    out_.flush();
}

void Viewer::control_input(const ControlBindingLine &line, int which, bool down, double level) {
    if (!options_.controls) return;
    const PanelControl *c = options_.controls->find(line.control);
    if (!c) return;
    constexpr ControlDriver::Owner kBindings = 1;  // the bindings file's keys and joystick
    const bool turned = c->kind == ControlKind::Knob || c->kind == ControlKind::Lever;
    if (line.kind == ControlBindingLine::Axis) options_.controls->set_lever(*c, level);
    else if (turned) {
        if (down) options_.controls->turn(*c, which == 0 ? -1 : 1);
    } else if (line.kind == ControlBindingLine::Toggle) options_.controls->set_switch(kBindings, *c, down);
    else options_.controls->press(kBindings, *c, down);
}

}  // namespace host
