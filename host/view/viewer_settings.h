// viewer_settings.h - what the viewer keeps between sessions: where each panel window stood,
// its size and zoom, which windows were open, and the checklist window.
//
// One INI file in the user's configuration folder ($XDG_CONFIG_HOME/panel-host/view.ini, or
// ~/.config when unset), a section per window of each panel configuration, named by the
// panel's file name: "[default.cfg window 0]" with open=, x=, y=, width=, height=, zoom=,
// fit= (the window takes the panel's size at its zoom, 0 when resized by hand), and
// "[default.cfg checklist]" with shown=, x=, y=. Other panels' sections are kept as they are.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace host {

struct WindowSettings {
    bool open = false;
    std::optional<int> x, y;
    int width = 0, height = 0;
    double zoom = 1.0;
    bool fit = true;
};

struct ViewerSettings {
    std::map<int, WindowSettings> windows;  // by panel window id
    bool checklist_shown = false;
    std::optional<int> checklist_x, checklist_y;

    static std::string default_path();
    // The settings of panel `scope` in the file; empty when there is none. A file that cannot
    // be read well gives what it could and a `warning` naming the file and line.
    static ViewerSettings load(const std::string &path, const std::string &scope, std::string &warning);
    // Writes this panel's sections, keeping every other section; written whole to a new file
    // first and then put in place, so that a failed write loses nothing. False (with `error`)
    // when it could not be written.
    bool save(const std::string &path, const std::string &scope, std::string &error) const;
};

}  // namespace host
