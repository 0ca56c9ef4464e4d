#include "help/checklist_lines.h"

namespace host {
namespace {

constexpr size_t kWrapAt = 64;  // letters a line

std::vector<std::string> words(const std::string &text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t space = text.find(' ', at);
        if (space == std::string::npos) space = text.size();
        if (space > at) out.push_back(text.substr(at, space - at));
        at = space + 1;
    }
    return out;
}

// Letters, not bytes: Cyrillic takes two bytes a letter.
size_t letters(const std::string &word) {
    size_t n = 0;
    for (unsigned char c : word) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string checklist_keys(const KeyBindings &keys, const std::string &action) {
    const std::string bound = keys.keys_of(action);
    if (bound.empty()) return "no key";
    return (bound.find(", ") == std::string::npos ? "key " : "keys ") + bound;
}

namespace {

std::vector<std::string> lines_of(std::vector<FirstFlightChecklist::Step> all, const KeyBindings &keys) {
    std::vector<std::string> lines = {
        keys.with_keys("First flight: each step is ticked when the panel shows it done ({checklist}: hide)")};
    size_t next = all.size();
    for (size_t i = 0; i < all.size() && next == all.size(); ++i)
        if (!all[i].done) next = i;
    for (size_t i = 0; i < all.size(); ++i) {
        // Long steps go on over indented lines, so that the window stays narrow enough to
        // stand beside the panel.
        std::string line = std::string(all[i].done ? "✔ " : i == next ? "▶ " : "   ") + std::to_string(i + 1) + ". ";
        size_t width = 0;
        for (const std::string &word : words(all[i].text)) {
            const size_t n = letters(word);
            if (width > 0 && width + n + 1 > kWrapAt) {
                lines.push_back(line);
                line = "        ";
                width = 0;
            }
            line += (width > 0 ? " " : "") + word;
            width += n + (width > 0 ? 1 : 0);
        }
        lines.push_back(line);
    }
    if (next == all.size()) lines.push_back(FirstFlightChecklist::finished_text());
    return lines;
}

std::vector<FirstFlightChecklist::Step> steps_with_keys(const FirstFlightChecklist &checklist, const KeyBindings &keys) {
    return checklist.steps([&keys](const std::string &action) { return checklist_keys(keys, action); });
}

}  // namespace

std::vector<std::string> checklist_lines(const FirstFlightChecklist &checklist, const KeyBindings &keys) {
    return lines_of(steps_with_keys(checklist, keys), keys);
}

std::vector<std::string> finished_checklist_lines(const FirstFlightChecklist &checklist, const KeyBindings &keys) {
    std::vector<FirstFlightChecklist::Step> all = steps_with_keys(checklist, keys);
    for (FirstFlightChecklist::Step &s : all) s.done = true;
    return lines_of(std::move(all), keys);
}

}  // namespace host
