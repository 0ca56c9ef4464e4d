#include "commands/command_defaults.h"

#include "sim/aircraft_models.h"
#include "core/host_error.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <unistd.h>

namespace host {
namespace {

std::string executable_dir() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return ".";
    return std::filesystem::path(std::string(exe, size_t(n))).parent_path().string();
}

// `dir/relative` without the `..` steps, so that messages name /usr/share/..., not /usr/bin/../share/...
std::string beside(const std::string &dir, const std::string &relative) {
    return (std::filesystem::path(dir) / relative).lexically_normal().string();
}

// The first of `candidates` that can be read, else the first: an error then names where it looked.
std::string first_readable(std::initializer_list<std::string> candidates) {
    for (const std::string &candidate : candidates)
        if (access(candidate.c_str(), R_OK) == 0) return candidate;
    return *candidates.begin();
}

// A file the host ships: from the installed data folder when this binary is installed (so an
// installed host never reads the tree it was built from), else from that source tree.
std::string shipped_file(const std::string &relative) {
    const std::string dir = executable_dir();
    return first_readable({beside(dir, PANEL_DATA_FROM_BIN "/" + relative), std::string(PANEL_SOURCE_DIR) + "/" + relative,
                           beside(dir, "../" + relative)});
}

}  // namespace

std::string default_gauge_dir() {
    if (const char *env = std::getenv("PANEL_GAUGES"); env && *env) return env;
    const std::string dir = executable_dir();
    return first_readable({beside(dir, "../gauges"), beside(dir, PANEL_GAUGES_FROM_BIN)});
}

std::string default_panel() { return shipped_file("panels/default.cfg"); }

std::string demonstration_flight() { return shipped_file("panels/demo_flight.script"); }

std::unique_ptr<AircraftModel> aircraft_named(const std::string &name) {
    auto model = make_aircraft(name);
    if (!model) throw HostError("no aircraft model '" + name + "' (default, none, flightgear-http[:HOST[:PORT]], flightgear[:[ADDRESS:]PORT] or xplane[:[ADDRESS:]PORT])");
    return model;
}

}  // namespace host
