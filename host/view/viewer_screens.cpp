// The screen windows, one a panel window: opened where the user last put them or where the panel
// file says, closed with their panel windows, titled; zoom, by hand and by key.
#include "view/viewer.h"

#include "core/host_error.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace host {

std::vector<int> Viewer::window_ids() const {
    std::vector<int> ids;
    for (const auto &[id, w] : host_.windows()) ids.push_back(id);
    return ids;
}

double Viewer::zoom(int panel_window) const {
    auto it = zoom_.find(panel_window);
    return it == zoom_.end() ? 1.0 : it->second;
}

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
    const PIXPOINT size = window_pixel_size(w);
    Screen screen;
    const std::string title = w.title.empty() ? "Panel window " + std::to_string(id) : w.title;
    const WindowSettings *kept = settings_.windows.count(id) ? &settings_.windows[id] : nullptr;
    // The first window opened fills its screen when asked to.
    screen.fullscreen = options_.fullscreen && !fullscreen_done_;
    fullscreen_done_ = fullscreen_done_ || options_.fullscreen;
    const int display = options_.display >= 0 ? options_.display : 0;
    const double z = zoom_[id] = opening_zoom(id, size, screen.fullscreen, display);
    int width = std::max(1, int(std::lround(size.x * z))), height = std::max(1, int(std::lround(size.y * z)));
    if (kept && !kept->fit && kept->width > 0 && kept->height > 0) {  // resized by hand last time
        width = kept->width;
        height = kept->height;
        screen.fit_window = false;
    }
    auto [x, y] = opening_place(w, kept, width, height, display);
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

double Viewer::opening_zoom(int id, PIXPOINT size, bool fullscreen, int display) const {
    // The session's zoom, made smaller where the window would not fit the screen.
    double z = zoom(id);
    SDL_Rect usable;
    if (!fullscreen && SDL_GetDisplayUsableBounds(display, &usable) == 0 && size.x > 0 && size.y > 0)
        z = std::min(z, std::max(kMinZoom, std::min(double(usable.w) / size.x, double(usable.h) / size.y)));
    return z;
}

std::pair<int, int> Viewer::opening_place(const PanelWindow &w, const WindowSettings *kept, int width, int height, int display) const {
    // Where it stood last time, if that is still on the screen asked for (any screen, when none
    // was asked for); else where the panel configuration puts it: 0 .. 8 as on a keypad,
    // top-left first.
    if (kept && kept->x && kept->y)
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect bounds;
            if ((options_.display >= 0 && d != options_.display) || SDL_GetDisplayBounds(d, &bounds) != 0) continue;
            if (*kept->x >= bounds.x && *kept->y >= bounds.y && *kept->x < bounds.x + bounds.w && *kept->y < bounds.y + bounds.h)
                return {*kept->x, *kept->y};
        }
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return {int(SDL_WINDOWPOS_UNDEFINED_DISPLAY(display)), int(SDL_WINDOWPOS_UNDEFINED_DISPLAY(display))};
    const int place = std::clamp(w.position, 0, 8);
    return {usable.x + place % 3 * std::max(0, usable.w - width) / 2, usable.y + place / 3 * std::max(0, usable.h - height) / 2};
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

}  // namespace host
