#include "commands/command_defaults.h"

#include "sim/aircraft_models.h"
#include "core/host_error.h"

#include <cstdlib>
#include <unistd.h>

namespace host {
namespace {

std::string executable_dir() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return ".";
    std::string path(exe, size_t(n));
    return path.substr(0, path.find_last_of('/'));
}

}  // namespace

std::string default_gauge_dir() {
    if (const char *env = std::getenv("PANEL_GAUGES"); env && *env) return env;
    return executable_dir() + "/../gauges";
}

std::string default_panel() {
    for (std::string candidate : {std::string(PANEL_SOURCE_DIR) + "/panels/default.cfg", executable_dir() + "/../panels/default.cfg"})
        if (access(candidate.c_str(), R_OK) == 0) return candidate;
    return "panels/default.cfg";
}

std::unique_ptr<AircraftModel> aircraft_named(const std::string &name) {
    auto model = make_aircraft(name);
    if (!model) throw HostError("no aircraft model '" + name + "' (default, none or flightgear[:[ADDRESS:]PORT])");
    return model;
}

}  // namespace host
