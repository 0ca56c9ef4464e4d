// help_texts.h - the host's tooltip texts: what a mouse area does, in plain words, with the
// panel's own label beside it.
#pragma once

#include "core/gauge_instance.h"
#include "help/key_bindings.h"
#include "core/mouse_areas.h"
#include "core/panel_controls.h"

#include <cstdint>
#include <string>

namespace host {

// The text shown for a help id: from the host's table, or "Help <number>" for an id the table
// lacks; empty for 0 (no help).
std::string help_text(uint32_t help_id);

// The tooltip for the point `hit` of `gauge`: the area's own name where the host knows the
// control (for a caging knob, what a click does now), else its help id's text, else (for an
// area that takes clicks) what the gauge is; a control that only keys move names its keys
// (those of `keys`, when given); empty where nothing is to be said.
std::string tooltip_text(const GaugeInstance &gauge, const MouseHit &hit, const KeyBindings *keys = nullptr);

// The tooltip of a lever's handle: what it is, that it can be dragged and wheeled, its keys.
std::string lever_tooltip(const PanelLever &lever, const KeyBindings &keys);

}  // namespace host
