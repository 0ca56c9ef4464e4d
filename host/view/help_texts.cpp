#include "help_texts.h"

#include <map>

namespace host {

std::string help_text(uint32_t help_id) {
    static const std::map<uint32_t, std::string> texts = {
        {0xA000, "Radio compass"},
        {0xA037, "Turn knob"},
        {0xA402, "Autopilot"},
        {0xA42D, "Auto-trim switch"},
        {0xA441, "Descent / climb switch"},
        {0xAB65, "Starter"},
        {0xAB7F, "Generator"},
    };
    if (help_id == 0) return {};
    auto it = texts.find(help_id);
    return it != texts.end() ? it->second : "Help " + std::to_string(help_id);
}

}  // namespace host
