// viewer_widgets.h - the viewer's own small pictures: mouse cursors and tooltip labels.
#pragma once

#include "view/sdl_handles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The cursor for a mouse area's cursor number (up arrow, down arrow, hand; anything else the
// ordinary arrow). Never null while SDL's video runs.
SdlCursor make_cursor(int cursor);

struct Label {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // opaque ARGB, rows from the top
};

// A tooltip: `text` in dark letters on a pale box.
Label make_label(const std::string &text);

// The letters of the text panels and the help, in pixels: larger than the panel's own labels.
inline constexpr double kPanelTextSize = 13;

// A box of text lines in light letters on a dark ground.
Label make_text_panel(const std::vector<std::string> &lines);

// The help overlay for a window of width x height pixels: the lines of make_text_panel, long
// ones continued on indented lines, in as many columns (up to four) as let them stand at their
// own size in the window.
Label make_help_panel(const std::vector<std::string> &lines, int width, int height);

// The checklist: a title line, then the steps; those done (starting with a tick) and the next
// one (starting with an arrow) stand out, and an indented line continues the one above.
Label make_checklist_panel(const std::vector<std::string> &lines);

}  // namespace host
