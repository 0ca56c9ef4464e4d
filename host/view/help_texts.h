// help_texts.h - the host's tooltip texts: what a mouse area does, in plain words, with the
// panel's own label beside it.
#pragma once

#include "gauge_instance.h"
#include "mouse_areas.h"

#include <cstdint>
#include <string>

namespace host {

// The text shown for a help id: from the host's table, or "Help <number>" for an id the table
// lacks; empty for 0 (no help).
std::string help_text(uint32_t help_id);

// The tooltip for the point `hit` of `gauge`: the area's own name where the host knows the
// control, else its help id's text, else (for an area that takes clicks) what the gauge is;
// empty where nothing is to be said.
std::string tooltip_text(const GaugeInstance &gauge, const MouseHit &hit);

}  // namespace host
