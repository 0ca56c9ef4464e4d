// served_checklist.h - the first-flight checklist as the page is sent it: each step with the
// page's own way of doing what it names (a drag, a tap on the bar) and whether it is done.
#pragma once

#include "core/first_flight.h"

#include <string>

namespace host {

// How a person at the page does `action` (an action of the viewer's key table): a lever is
// dragged, a window found in the Windows list; an action the page has no way to do is named by
// the viewer's keys.
std::string page_way(const std::string &action);

// {"type":"checklist","steps":[{"text":...,"done":...},...],"next":N,"finished":...}
std::string checklist_json(const FirstFlightChecklist &checklist);

}  // namespace host
