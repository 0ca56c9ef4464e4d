// panel_config.h - a panel configuration file: windows and the gauges placed on them.
//
//   [Window Titles]
//   Window00=Main panel
//
//   [Window00]
//   ident=0                 the window's number, as panel_window_toggle names it (default: NN)
//   file=main.bmp           background picture (relative to the file); optional
//   size_mm=1024,768        the window's size in the units gauge positions use
//   position=0              where the viewer puts the window: 0..8 as on a keypad, top-left first
//   visible=1               open at start
//   gauge00=Module!Gauge, x, y[, w[, h]]
//
// A panel needs a window with a gauge or a background. A window section or a key given twice,
// brackets inside a section name, a NUL byte and numbers outside their range are errors naming
// the line; a leading byte-order mark is skipped. A file that is no panel file at all (a README, a
// picture: text, a NUL byte or an overlong line before any section) is said to be "not a panel file". A background's size is read from its headers
// (at most 8192 x 8192); its pixels are decoded when its window first opens.
//
// Positions and sizes are in size_mm units; the window's pixels per unit come from its
// background's width (one pixel per unit without a background). A gauge given no width gets
// its default size in millimetres at that scale.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct GaugePlacementConfig {
    std::string module, gauge;
    double x = 0, y = 0;
    std::optional<double> width, height;
    int line = 0;
};

struct WindowConfig {
    int section_number = 0;      // NN of [WindowNN]
    int ident = -1;              // -1: not given, the section number is used
    std::string title;
    std::string background;      // absolute or relative to the configuration file; may be empty
    double size_w = 0, size_h = 0;
    int position = 0;
    bool visible = false;
    std::vector<GaugePlacementConfig> gauges;

    int id() const { return ident >= 0 ? ident : section_number; }
};

struct PanelConfig {
    std::string path;
    std::vector<WindowConfig> windows;
};

// Parses a configuration; throws HostError "FILE:LINE: message" for a malformed line.
PanelConfig load_panel_config(const std::string &path);

}  // namespace host
