// checklist_lines.h - the first-flight checklist as the viewer's window shows it: a title, then
// a tick, an arrow (the next step) or a space before each step, long steps wrapped over indented
// lines, the keys in force where a step names an action.
#pragma once

#include "core/first_flight.h"
#include "help/key_bindings.h"

#include <string>
#include <vector>

namespace host {

// The viewer's way of doing a step's action: its keys ("key Home", "keys Up, Keypad 8").
std::string checklist_keys(const KeyBindings &keys, const std::string &action);

std::vector<std::string> checklist_lines(const FirstFlightChecklist &checklist, const KeyBindings &keys);
// The lines once every step is done: the most the window ever shows.
std::vector<std::string> finished_checklist_lines(const FirstFlightChecklist &checklist, const KeyBindings &keys);

}  // namespace host
