// The viewer's settings file on arbitrary bytes: read, written back and read again. What is read
// stays within what a window can be, and a file the viewer wrote reads back as it was written
// and is written again unchanged.
#include "view/viewer_settings.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kMaxCoordinate = 1 << 20;

void check(bool held, const char *what) {
    if (held) return;
    std::fprintf(stderr, "viewer settings: %s\n", what);
    std::abort();
}

void check_within(const host::ViewerSettings &s) {
    auto coordinate = [](const std::optional<int> &v) { return !v || std::abs(*v) <= kMaxCoordinate; };
    check(coordinate(s.checklist_x) && coordinate(s.checklist_y), "the checklist stands off any screen");
    for (const auto &[id, w] : s.windows) {
        check(std::abs(id) <= kMaxCoordinate, "a window number beyond any panel's");
        check(coordinate(w.x) && coordinate(w.y), "a window stands off any screen");
        check(w.width >= 0 && w.width <= kMaxCoordinate && w.height >= 0 && w.height <= kMaxCoordinate,
              "a window's size beyond any screen's");
        check(std::isfinite(w.zoom) && w.zoom > 0, "a zoom that is no scale");
    }
}

// What `save` writes of a panel's settings, as it reads back.
bool same_as_written(const host::ViewerSettings &a, const host::ViewerSettings &b) {
    auto pair = [](const std::optional<int> &x, const std::optional<int> &y) {
        return x && y ? std::optional<std::pair<int, int>>({*x, *y}) : std::nullopt;
    };
    if (a.checklist_shown != b.checklist_shown || pair(a.checklist_x, a.checklist_y) != pair(b.checklist_x, b.checklist_y))
        return false;
    if (a.windows.size() != b.windows.size()) return false;
    for (const auto &[id, w] : a.windows) {
        auto it = b.windows.find(id);
        if (it == b.windows.end()) return false;
        const host::WindowSettings &v = it->second;
        const bool sized = w.width > 0 && w.height > 0, v_sized = v.width > 0 && v.height > 0;
        if (w.open != v.open || w.fit != v.fit || pair(w.x, w.y) != pair(v.x, v.y) || sized != v_sized) return false;
        if (sized && (w.width != v.width || w.height != v.height)) return false;
        if (std::fabs(w.zoom - v.zoom) > 1e-5 * w.zoom) return false;  // written to six digits
    }
    return true;
}

std::string contents(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string path = "/tmp/fuzz_viewer_settings." + std::to_string(getpid()) + ".ini";
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }
    std::string warning, error;
    const host::ViewerSettings first = host::ViewerSettings::load(path, "default.cfg", warning);
    check_within(first);
    check(first.save(path, "default.cfg", error), "the settings could not be written back");
    const std::string written = contents(path);
    const host::ViewerSettings again = host::ViewerSettings::load(path, "default.cfg", warning);
    check(same_as_written(first, again), "the settings written do not read back as they were");
    check(again.save(path, "default.cfg", error), "the settings could not be written again");
    check(contents(path) == written, "writing the same settings again changed the file");
    return 0;
}
