// What the screen windows show: each panel window's framebuffer, the boxes that changed copied
// into the window's surface and only they sent to the display; the tooltip and the help overlay
// on top, drawn again only where the panel changed beneath them.
#include "view/viewer.h"

#include "core/host_error.h"
#include "view/viewer_widgets.h"
#include "view/window_surface.h"

#include <SDL.h>

#include <algorithm>

namespace host {
namespace {

constexpr double kTooltipDelay = 0.5;  // seconds the mouse rests before the tooltip shows

}  // namespace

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
    SDL_Surface *surface = window_surface(screen);
    const std::vector<Overlay> over = overlays(id, screen);
    if (overlays_moved(screen, over)) screen.needs_present = true;  // the help or the tooltip came, went or moved
    if (screen.needs_present) present_whole(id, screen, surface, over);
    else if (!damage.empty()) send_changed(id, screen, surface, over, damage);  // nothing changed: nothing to send
}

SDL_Surface *Viewer::window_surface(Screen &screen) {
    SDL_Surface *surface = SDL_GetWindowSurface(screen.window.get());
    if (!surface) throw HostError(std::string("cannot draw in a window: ") + SDL_GetError());
    if (surface != screen.surface || surface->w != screen.surface_width || surface->h != screen.surface_height) {
        screen.surface = surface;  // a new one: nothing of the last is in it
        screen.surface_width = surface->w;
        screen.surface_height = surface->h;
        screen.needs_present = true;
    }
    return surface;
}

bool Viewer::overlays_moved(Screen &screen, const std::vector<Overlay> &over) {
    bool same = over.size() == screen.overlays.size();
    for (size_t i = 0; same && i < over.size(); ++i) {
        const SDL_Rect &a = over[i].at, &b = screen.overlays[i];
        same = a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
    if (same) return false;
    screen.overlays.clear();
    for (const Overlay &o : over) screen.overlays.push_back(o.at);
    return true;
}

void Viewer::put_panel(int id, SDL_Surface *surface, const Box &b) {
    // Black past the framebuffer (a window resized by hand).
    const WindowRenderer &fb = renderer_.window(id);
    if (b.x1 > fb.width() || b.y1 > fb.height()) fill_black(surface, b);
    put_pixels(surface, fb.pixels(), fb.width(), fb.height(), b);
}

void Viewer::present_whole(int id, Screen &screen, SDL_Surface *surface, const std::vector<Overlay> &over) {
    put_panel(id, surface, {0, 0, surface->w, surface->h});
    for (const Overlay &o : over) put_label(surface, *o.label, o.at.x, o.at.y, o.at.w, o.at.h);
    SDL_UpdateWindowSurface(screen.window.get());
    screen.needs_present = false;
    ++screen.sent.updates;
    screen.sent.pixels += uint64_t(surface->w) * uint64_t(surface->h);
}

void Viewer::send_changed(int id, Screen &screen, SDL_Surface *surface, const std::vector<Overlay> &over, const Damage &damage) {
    std::vector<SDL_Rect> sent;
    bool under_overlay = false;
    for (const Box &b : damage.boxes) {
        put_panel(id, surface, b);
        sent.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
        for (const Overlay &o : over)
            under_overlay = under_overlay || !b.intersect({o.at.x, o.at.y, o.at.x + o.at.w, o.at.y + o.at.h}).empty();
    }
    if (under_overlay) {  // the panel changed beneath the help or the tooltip: they go on top again
        for (const Overlay &o : over) {
            put_panel(id, surface, {o.at.x, o.at.y, o.at.x + o.at.w, o.at.y + o.at.h});
            sent.push_back(o.at);
        }
        for (const Overlay &o : over) put_label(surface, *o.label, o.at.x, o.at.y, o.at.w, o.at.h);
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

void Viewer::toggle_help() {
    help_shown_ = !help_shown_;
    for (auto &[id, s] : screens_) {
        (void)id;
        s.help = Label{};  // the window list may have changed
        s.needs_present = true;
    }
}

}  // namespace host
