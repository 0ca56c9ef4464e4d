#include "view/viewer_settings.h"

#include "core/file_handle.h"

#include <ini.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace host {
namespace {

constexpr int kMaxCoordinate = 1 << 20;

std::optional<long> whole_number(const char *text) {
    char *end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || std::labs(v) > kMaxCoordinate) return std::nullopt;
    return v;
}

struct Reader {
    std::string prefix;  // "default.cfg "
    ViewerSettings settings;
};

int on_entry(void *user, const char *section, const char *name, const char *value) {
    auto &r = *static_cast<Reader *>(user);
    std::string s = section;
    if (s.rfind(r.prefix, 0) != 0) return 1;  // another panel's
    s = s.substr(r.prefix.size());
    const std::string key = name;
    auto number = whole_number(value);
    if (s == "checklist") {
        if (key == "shown" && number) r.settings.checklist_shown = *number != 0;
        if (key == "x" && number) r.settings.checklist_x = int(*number);
        if (key == "y" && number) r.settings.checklist_y = int(*number);
        return 1;
    }
    if (s.rfind("window ", 0) != 0) return 1;
    auto id = whole_number(s.substr(7).c_str());
    if (!id) return 1;
    WindowSettings &w = r.settings.windows[int(*id)];
    if (key == "zoom") {
        char *end = nullptr;
        const double z = std::strtod(value, &end);
        if (end != value && *end == '\0' && std::isfinite(z) && z > 0) w.zoom = z;
        return 1;
    }
    if (!number) return 1;  // a value we did not write: the panel's own layout stands
    if (key == "open") w.open = *number != 0;
    else if (key == "x") w.x = int(*number);
    else if (key == "y") w.y = int(*number);
    else if (key == "width" && *number > 0) w.width = int(*number);
    else if (key == "height" && *number > 0) w.height = int(*number);
    else if (key == "fit") w.fit = *number != 0;
    return 1;
}

}  // namespace

std::string ViewerSettings::default_path() {
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/panel-host/view.ini";
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/panel-host/view.ini";
}

ViewerSettings ViewerSettings::load(const std::string &path, const std::string &scope, std::string &warning) {
    Reader reader{scope + " ", {}};
    const FileHandle file = open_file(path, "r");
    if (!file) return {};
    const int result = ini_parse_file(file.get(), on_entry, &reader);
    if (result > 0)
        warning = path + ":" + std::to_string(result) + ": not a settings line; it is left out";
    return reader.settings;
}

bool ViewerSettings::save(const std::string &path, const std::string &scope, std::string &error) const {
    // Every line of other panels' sections, as they were.
    std::vector<std::string> kept;
    {
        std::ifstream in(path);
        std::string line;
        bool ours = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] == '[') ours = line.rfind("[" + scope + " ", 0) == 0;
            if (!ours) kept.push_back(line);
        }
    }
    std::ostringstream out;
    for (const std::string &line : kept) out << line << "\n";
    out << "[" << scope << " checklist]\nshown=" << (checklist_shown ? 1 : 0) << "\n";
    if (checklist_x && checklist_y) out << "x=" << *checklist_x << "\ny=" << *checklist_y << "\n";
    for (const auto &[id, w] : windows) {
        out << "[" << scope << " window " << id << "]\nopen=" << (w.open ? 1 : 0) << "\n";
        if (w.x && w.y) out << "x=" << *w.x << "\ny=" << *w.y << "\n";
        if (w.width > 0 && w.height > 0) out << "width=" << w.width << "\nheight=" << w.height << "\n";
        out << "zoom=" << w.zoom << "\nfit=" << (w.fit ? 1 : 0) << "\n";
    }
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string fresh = path + ".new";
    {
        std::ofstream file(fresh, std::ios::trunc);
        file << out.str();
        file.flush();
        if (!file) {
            error = "cannot write " + fresh;
            return false;
        }
    }
    std::filesystem::rename(fresh, target, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        std::filesystem::remove(fresh, ec);
        return false;
    }
    return true;
}

}  // namespace host
