// panel_control_list.h - every control of a loaded panel under a name a person can bind: each
// clickable area of each gauge, the knobs that two of them make together, the breakers' two
// states and the quadrant's levers.
//
// Names are made from the controls' tooltips (the words before any parenthesis or semicolon,
// lower case, joined by '-': "Battery breaker (АККУМ)" is battery-breaker); a name met twice gets
// "-2", "-3" in panel order. A knob is two areas side by side with the down and up arrows (the
// altimeter's pressure setting, the course pointer, the trims), named by the words their two
// tooltips share.
#pragma once

#include "core/host.h"
#include "core/panel_controls.h"

#include <functional>
#include <string>
#include <vector>

namespace host {

enum class ControlKind {
    Click,    // one click a press
    Held,     // held while pressed: the area repeats
    Toggle,   // two states, each click changes it: a breaker
    Knob,     // two areas, one a way
    Lever,    // travel from 0 to 1
};
const char *control_kind_name(ControlKind kind);

struct PanelControl {
    std::string name;
    ControlKind kind = ControlKind::Click;
    std::string gauge;          // the placement, as scripts address it (NAME or NAME#2)
    int window = 0;
    int area = -1;              // mouse-list record (Click, Held, Toggle)
    int less_area = -1, more_area = -1;  // Knob
    const PanelLever *lever = nullptr;   // Lever
    int state_element = -1;     // Toggle: the icon showing its state
    std::string does;           // the tooltip's words
    std::vector<std::string> states;     // "off", "on"; "0".."1"; "down", "up"
};

// The tooltip of a mouse area of a gauge, as the front ends show it (help/help_texts.h).
using AreaTooltip = std::function<std::string(const GaugeInstance &gauge, const MouseHit &hit)>;

// Every control of the panel `host` has loaded, in window and placement order. Windows that are
// closed are opened for the time it takes to read their gauges' mouse lists, and closed again.
std::vector<PanelControl> list_panel_controls(Host &host, const AreaTooltip &tooltip);

// "battery-breaker  toggle  off, on  Battery breaker (АККУМ)  [AZS_Pult, window 0]", for
// `panel-host controls`.
std::string describe_control(const PanelControl &control);

// The control named `name`, or nullptr.
const PanelControl *find_control(const std::vector<PanelControl> &controls, const std::string &name);

}  // namespace host
