#include "core/panel_config.h"

#include "core/file_bytes.h"
#include "core/file_handle.h"
#include "core/host_error.h"
#include "core/numbers.h"

#include <ini.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <map>
#include <iostream>
#include <sstream>

namespace host {
namespace {

constexpr size_t kMaxLineLength = INI_MAX_LINE;  // what the INI reader takes, terminator included

std::string trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

bool starts_with_nocase(const std::string &s, const char *prefix, std::string *rest) {
    size_t n = std::strlen(prefix);
    if (s.size() < n || strncasecmp(s.c_str(), prefix, n) != 0) return false;
    *rest = s.substr(n);
    return true;
}

// A whole number from `min` to `max` (the host's one rule for numbers, numbers.h).
bool parse_int(const std::string &s, int &out, int64_t min = INT_MIN, int64_t max = INT_MAX) {
    auto v = read_integer(trim(s), min, max);
    if (!v) return false;
    out = int(*v);
    return true;
}

// The NN of "WindowNN" as a section name or a title's key: digits only, a window number.
bool parse_window_number(const std::string &digits, int &out) {
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos &&
           parse_int(digits, out, 0, kMaxWindowNumber);
}

// Coordinates and sizes in a panel's units: finite, and no larger than any panel could use.
constexpr double kMaxCoordinate = 100000;
constexpr double kMaxWindowSize = 8192;

bool parse_double(const std::string &s, double &out) {
    std::string t = trim(s);
    if (t.empty()) return false;
    char *end = nullptr;
    out = std::strtod(t.c_str(), &end);
    return *end == '\0' && std::isfinite(out) && std::fabs(out) <= kMaxCoordinate;
}

std::vector<std::string> split(const std::string &s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep)) parts.push_back(trim(part));
    return parts;
}

struct Parser {
    PanelConfig config;
    std::vector<std::pair<int, std::string>> titles;
    std::string error;
    std::vector<std::string> warnings;
    std::vector<std::string> lines;  // the file's text, to tell which line a gauge came from

    WindowConfig &window(int number) {
        for (WindowConfig &w : config.windows)
            if (w.section_number == number) return w;
        config.windows.push_back({});
        config.windows.back().section_number = number;
        return config.windows.back();
    }

    bool entry(const std::string &section, const std::string &name, const std::string &value) {
        std::string rest;
        if (strcasecmp(section.c_str(), "Window Titles") == 0) {
            int n;
            if (!starts_with_nocase(name, "window", &rest) || !parse_window_number(rest, n))
                return fail("expected WindowNN=title, NN a window number from 0, got '" + name + "'");
            titles.emplace_back(n, value);
            return true;
        }
        if (section.empty()) return fail("'" + name + "' stands before any [WindowNN] section");
        if (name.empty()) return fail("a line with no key before its '='");
        int number;
        if (!starts_with_nocase(section, "window", &rest)) return true;  // other sections belong to other tools
        if (!parse_window_number(rest, number))
            return fail("[" + section + "] is not a window section: [WindowNN], NN a number from 0");
        WindowConfig &w = window(number);
        if (strcasecmp(name.c_str(), "ident") == 0) {
            if (!parse_int(value, w.ident, 0, kMaxWindowNumber)) return fail("ident must be a window number, " + range_text(0, kMaxWindowNumber));
        } else if (strcasecmp(name.c_str(), "file") == 0) {
            w.background = trim(value);
        } else if (strcasecmp(name.c_str(), "size_mm") == 0) {
            auto parts = split(value, ',');
            if (parts.size() != 2 || !parse_double(parts[0], w.size_w) || !parse_double(parts[1], w.size_h) ||
                w.size_w < 1 || w.size_h < 1 || w.size_w > kMaxWindowSize || w.size_h > kMaxWindowSize)
                return fail("size_mm must be WIDTH,HEIGHT, each from 1 to 8192");
        } else if (strcasecmp(name.c_str(), "position") == 0) {
            if (!parse_int(value, w.position, 0, 8))
                return fail("position must be 0 to 8 (as on a keypad, top-left first)");
        } else if (strcasecmp(name.c_str(), "visible") == 0) {
            int v;
            if (!parse_int(value, v, 0, 1)) return fail("visible must be 0 or 1");
            w.visible = v != 0;
        } else if (starts_with_nocase(name, "gauge", &rest)) {
            return gauge(w, section, name, value);
        } else {
            // The format is lenient by tradition: a key of another tool is reported, not refused.
            warnings.push_back(std::to_string(line_of(section, name)) + ": unknown key '" + name + "' in [" + section +
                               "] is ignored");
        }
        return true;
    }

    bool gauge(WindowConfig &w, const std::string &section, const std::string &key, const std::string &value) {
        auto parts = split(value, ',');
        size_t bang = parts.empty() ? std::string::npos : parts[0].find('!');
        if (bang == std::string::npos || bang == 0 || bang + 1 == parts[0].size())
            return fail("expected Module!Gauge, x, y[, w[, h]], got '" + value + "'");
        if (parts.size() < 3 || parts.size() > 5) return fail("expected Module!Gauge, x, y[, w[, h]]");
        GaugePlacementConfig g;
        g.module = parts[0].substr(0, bang);
        g.gauge = parts[0].substr(bang + 1);
        double v;
        if (!parse_double(parts[1], g.x) || !parse_double(parts[2], g.y))
            return fail("gauge position must be numbers within ±100000");
        if (parts.size() > 3) {
            if (!parse_double(parts[3], v) || v <= 0 || v > kMaxWindowSize)
                return fail("gauge width must be a positive number up to 8192");
            g.width = v;
        }
        if (parts.size() > 4) {
            if (!parse_double(parts[4], v) || v <= 0 || v > kMaxWindowSize)
                return fail("gauge height must be a positive number up to 8192");
            g.height = v;
        }
        g.line = line_of(section, key);
        w.gauges.push_back(g);
        return true;
    }

    // The line of `key` in `section`; inih reports lines only for errors, so scan() indexes the
    // file once, and naming every gauge's line costs no more than reading the file.
    int line_of(const std::string &section, const std::string &key) const {
        auto it = line_index.find(lowered(trim(section)) + '\n' + lowered(key));
        return it == line_index.end() ? 0 : it->second;
    }
    static std::string lowered(std::string s) {
        for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    std::map<std::string, int> line_index;  // "section\nkey" (lower case) to its line

    // Reads the file's lines before the INI reader does, refusing at its own line what the
    // reader would take in silence or misread: a NUL byte, a line it would cut short, a section
    // name with brackets in it, and a window section or key given a second time (one of the two
    // would be lost). A leading byte-order mark is no part of the first line.
    void scan(const std::string &path) {
        std::ifstream text(path, std::ios::binary);
        std::map<std::string, int> section_lines;  // window sections seen, to their first line
        std::string current;
        bool reading = false;  // the current section is one this host reads
        bool any_section = false;
        for (std::string l; std::getline(text, l);) {
            const int number = int(lines.size() + 1);
            auto refuse = [&](const std::string &why) { throw HostError(path + ":" + std::to_string(number) + ": " + why); };
            // Some other file given by mistake (a README, a picture): said as such, not as a
            // fault of its line.
            auto not_a_panel = [&](const std::string &why) {
                throw HostError(path + ": not a panel file (line " + std::to_string(number) + " " + why +
                                "; a panel file is [WindowNN] sections of KEY=VALUE lines)");
            };
            if (number == 1 && l.compare(0, 3, "\xEF\xBB\xBF") == 0) l.erase(0, 3);
            if (l.find('\0') != std::string::npos) {
                if (!any_section) not_a_panel("holds a NUL byte");
                refuse("a NUL byte in the line: a panel file is text");
            }
            // The INI reader cuts longer lines short, which would show as a confusing error.
            if (l.size() >= kMaxLineLength) {
                if (!any_section) not_a_panel("is longer than " + std::to_string(kMaxLineLength - 1) + " characters");
                refuse("line longer than " + std::to_string(kMaxLineLength - 1) + " characters");
            }
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
            const std::string t = trim(l);
            if (t.empty() || t[0] == ';' || t[0] == '#') continue;
            if (!any_section && t[0] != '[' && !looks_like_setting(t)) not_a_panel("is neither a comment, a [section] nor KEY=VALUE");
            if (t[0] == '[') any_section = true;
            if (t[0] == '[') {
                const size_t close = t.find(']');
                const std::string after = close == std::string::npos ? "" : trim(t.substr(close + 1));
                if (close == std::string::npos || t.find('[', 1) < close || (!after.empty() && after[0] != ';'))
                    refuse("'" + t + "' is not a section header: [NAME], no brackets inside");
                current = lowered(trim(t.substr(1, close - 1)));
                std::string rest;
                reading = current == "window titles" || starts_with_nocase(current, "window", &rest);
                if (!reading) continue;
                auto [first, fresh] = section_lines.emplace(current, number);
                if (!fresh)
                    refuse("[" + trim(t.substr(1, close - 1)) + "] again (first at line " + std::to_string(first->second) +
                           "): give each window one section");
                continue;
            }
            // An indented line after a key continues that key's value (the INI reader's rule).
            if (l[0] == ' ' || l[0] == '\t') continue;
            const size_t eq = t.find_first_of("=:");
            if (eq == std::string::npos) continue;
            auto [first, fresh] = line_index.emplace(current + '\n' + lowered(trim(t.substr(0, eq))), number);
            if (!fresh && reading)
                refuse("'" + trim(t.substr(0, eq)) + "' again in this section (first at line " +
                       std::to_string(first->second) + "): one of the two would be lost");
        }
    }

    // KEY=VALUE with a key of letters, digits and '_', as a panel file's lines are.
    static bool looks_like_setting(const std::string &t) {
        const size_t eq = t.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        const std::string key = trim(t.substr(0, eq));
        return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ' ';
        });
    }

    bool fail(const std::string &message) {
        if (error.empty()) error = message;  // the reader goes on after an error and names the first one's line
        return false;
    }
};

int on_entry(void *user, const char *section, const char *name, const char *value) {
    return static_cast<Parser *>(user)->entry(section, name, value) ? 1 : 0;
}

}  // namespace

PanelConfig load_panel_config(const std::string &path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) throw HostError(path + ": a folder, not a panel configuration");
    check_readable_file(path, 1 << 20);
    Parser parser;
    parser.config.path = path;
    parser.scan(path);
    const FileHandle file = open_file(path, "r");
    if (!file) throw HostError(path + ": cannot open the panel configuration");
    const int result = ini_parse_file(file.get(), on_entry, &parser);
    if (result > 0)
        throw HostError(path + ":" + std::to_string(result) + ": " +
                        (parser.error.empty() ? std::string("malformed line") : parser.error));
    if (result < 0) throw HostError(path + ": cannot read the panel configuration");
    for (const std::string &w : parser.warnings) std::cerr << "panel-host: warning: " << path << ":" << w << "\n";
    for (auto &[number, title] : parser.titles) parser.window(number).title = title;
    std::sort(parser.config.windows.begin(), parser.config.windows.end(),
              [](const WindowConfig &a, const WindowConfig &b) { return a.section_number < b.section_number; });
    for (size_t i = 0; i < parser.config.windows.size(); ++i)
        for (size_t j = i + 1; j < parser.config.windows.size(); ++j)
            if (parser.config.windows[i].id() == parser.config.windows[j].id())
                throw HostError(path + ": two windows share the number " + std::to_string(parser.config.windows[i].id()));
    // An empty file, or one of comments only, would give a run with nothing to show that reports success.
    if (std::none_of(parser.config.windows.begin(), parser.config.windows.end(),
                     [](const WindowConfig &w) { return !w.gauges.empty() || !w.background.empty(); }))
        throw HostError(path + ": no window with a gauge or a background: a panel needs at least one");
    return parser.config;
}

}  // namespace host
