// help_texts.h - the host's tooltip texts, by the help ids that mouse areas carry.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// The text shown for a help id: from the host's table, or "Help <number>" for an id the table
// lacks; empty for 0 (no help).
std::string help_text(uint32_t help_id);

}  // namespace host
