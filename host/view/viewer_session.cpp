// What a session keeps for the next: the windows' places, sizes, zoom and which are open, and the
// checklist window (viewer_settings.h has the file): applied at start, each window remembered as
// it closes, all saved at the end.
#include "view/viewer.h"

#include <SDL.h>

#include <algorithm>

namespace host {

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

}  // namespace host
