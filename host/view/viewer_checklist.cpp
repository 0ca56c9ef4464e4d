// The first-flight checklist's window: made at once as large as it grows, clear of the panel's
// windows (or where the user last put it), drawn again when a step is ticked.
#include "view/viewer.h"

#include "view/viewer_widgets.h"
#include "view/window_placement.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace host {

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
    const auto [x, y] = checklist_place(width, height);
    checklist_screen_.window.reset(SDL_CreateWindow("First-flight checklist", x, y, width, height, 0));
    if (!checklist_screen_.window) return;
    checklist_screen_.renderer.reset(SDL_CreateRenderer(checklist_screen_.window.get(), -1, 0));
    if (!checklist_screen_.renderer)
        checklist_screen_.renderer.reset(SDL_CreateRenderer(checklist_screen_.window.get(), -1, SDL_RENDERER_SOFTWARE));
    checklist_dirty_ = true;
}

std::pair<int, int> Viewer::checklist_place(int width, int height) const {
    // Where the user put it last, else clear of every panel window on the main one's screen.
    if (settings_.checklist_x && settings_.checklist_y) return {*settings_.checklist_x, *settings_.checklist_y};
    const int main = help_window();
    if (main < 0) return {int(SDL_WINDOWPOS_UNDEFINED), int(SDL_WINDOWPOS_UNDEFINED)};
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
    return {place.x, place.y};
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

}  // namespace host
