#include "serve/served_checklist.h"

#include "serve/json_text.h"
#include "help/checklist_lines.h"

#include <map>

namespace host {

std::string page_way(const std::string &action) {
    static const std::map<std::string, std::string> ways = {
        {"throttle-full", "drag its lever to the top"},
        {"throttle-idle", "drag its lever to the bottom"},
        {"throttle-up", "drag its lever up"},
        {"throttle-down", "drag its lever down"},
        {"propeller-forward", "drag its lever to the top"},
        {"propeller-back", "drag its lever down"},
        // The page moves no elevator; the trim switch right of the flap dials pitches as well.
        {"elevator-up", "hold the lower half of the elevator trim switch, right of the flap dials, about 5 s"},
        {"elevator-down", "hold the upper half of the elevator trim switch, right of the flap dials"},
        {"checklist", "the Checklist button"},
        {"help", "the ? button"},
    };
    if (auto it = ways.find(action); it != ways.end()) return it->second;
    if (action.rfind("window-", 0) == 0) return "in the Windows list";
    return checklist_keys(KeyBindings(), action) + " on the viewer's keyboard";
}

std::string checklist_json(const FirstFlightChecklist &checklist) {
    std::string json = "{\"type\":\"checklist\",\"steps\":[";
    bool first = true;
    for (const FirstFlightChecklist::Step &s : checklist.steps(page_way)) {
        json += std::string(first ? "" : ",") + "{\"text\":" + json_string(s.text) + ",\"done\":" + (s.done ? "true" : "false") + "}";
        first = false;
    }
    return json + "],\"next\":" + std::to_string(checklist.next_step()) +
           ",\"finished\":" + json_string(FirstFlightChecklist::finished_text()) + "}";
}

}  // namespace host
