#include "sim/xplane_settings.h"

#include "core/file_bytes.h"
#include "core/host_error.h"
#include "sim/xplane_packets.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>

namespace host {
namespace {

constexpr XPlaneDatarefInfo kDatarefs[] = {
    {"airspeed", "sim/cockpit2/gauges/indicators/airspeed_kts_pilot", "knots (indicated)"},
    {"altitude", "sim/cockpit2/gauges/indicators/altitude_ft_pilot", "feet (indicated)"},
    {"heading", "sim/flightmodel/position/mag_psi", "degrees magnetic"},
    {"pitch", "sim/flightmodel/position/theta", "degrees, nose up positive"},
    {"roll", "sim/flightmodel/position/phi", "degrees, right wing down positive"},
    {"turn-rate", "sim/cockpit2/gauges/indicators/turn_rate_heading_deg_pilot", "degrees a second, right positive"},
    {"vertical-speed", "sim/cockpit2/gauges/indicators/vvi_fpm_pilot", "feet a minute"},
    {"rpm", "sim/cockpit2/engine/indicators/engine_speed_rpm[0]", "rev/min"},
    {"manifold-pressure", "sim/cockpit2/engine/indicators/MPR_in_hg[0]", "inHg"},
    {"throttle", "sim/cockpit2/engine/actuators/throttle_ratio[0]", "0..1 (read and written)"},
    {"ignition", "sim/cockpit2/engine/actuators/ignition_key[0]", "0 off, 1 left, 2 right, 3 both, 4 starting (read and written)"},
};
static_assert(std::size(kDatarefs) == kXPlaneDatarefs, "one path for each dataref");

std::string trimmed(const std::string &s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

sockaddr_in ipv4(const char *address, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, address, &a.sin_addr);
    return a;
}

}  // namespace

const XPlaneDatarefInfo &xplane_dataref(XPlaneDataref d) { return kDatarefs[size_t(d)]; }

XPlaneSettings::XPlaneSettings() : beacon(ipv4(kBeaconGroup, kBeaconPort)) {
    for (size_t i = 0; i < kXPlaneDatarefs; ++i) datarefs[i] = kDatarefs[i].path;
}

XPlaneSettings XPlaneSettings::user_settings() {
    if (const char *given = std::getenv("PANEL_HOST_XPLANE_SETTINGS"); given && *given) return load(given);
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    const std::string path = xdg && *xdg ? std::string(xdg) + "/panel-host/xplane"
                                         : std::string(home && *home ? home : ".") + "/.config/panel-host/xplane";
    std::error_code error;
    return std::filesystem::exists(path, error) ? load(path) : XPlaneSettings();
}

XPlaneSettings XPlaneSettings::load(const std::string &path) {
    return parse(read_settings_file(path, "the X-Plane settings"), path);
}

XPlaneSettings XPlaneSettings::parse(const std::string &text, const std::string &path) {
    XPlaneSettings s;
    s.path = path;
    std::map<std::string, int> seen;  // field -> its line
    int number = 0;
    auto fail = [&](const std::string &what) { throw HostError(path + ":" + std::to_string(number) + ": " + what); };
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string line = trimmed(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) fail("'" + line + "' has no '=': a setting is FIELD = DATAREF");
        const std::string field = trimmed(line.substr(0, equals)), value = trimmed(line.substr(equals + 1));
        if (auto [at, fresh] = seen.emplace(field, number); !fresh)
            fail(field + " is given twice (first at line " + std::to_string(at->second) + ")");
        if (value.empty()) fail(field + " has no value (none: not read)");
        if (field == "beacon") {
            const size_t colon = value.rfind(':');
            char *end = nullptr;
            const long port = colon == std::string::npos ? 0 : std::strtol(value.c_str() + colon + 1, &end, 10);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            if (colon == std::string::npos || colon + 1 == value.size() || *end != '\0' || port < 1 || port > 65535 ||
                inet_pton(AF_INET, value.substr(0, colon).c_str(), &a.sin_addr) != 1)
                fail("beacon '" + value + "' is not IPV4-ADDRESS:PORT (X-Plane's: " + kBeaconGroup + ":" +
                     std::to_string(kBeaconPort) + ")");
            a.sin_port = htons(uint16_t(port));
            s.beacon = a;
            continue;
        }
        if (value.find_first_of(" \t") != std::string::npos) fail(field + ": '" + value + "' has a space: a dataref or command has none");
        const std::string path_value = value == "none" ? "" : value;
        if (field == "starter") {
            if (path_value.size() >= xplane::kCommandPathBytes) fail("starter: the command is too long for X-Plane's CMND");
            s.starter = path_value;
            continue;
        }
        size_t i = 0;
        while (i < kXPlaneDatarefs && field != kDatarefs[i].field) ++i;
        if (i == kXPlaneDatarefs) {
            std::string known = "beacon, starter";
            for (const XPlaneDatarefInfo &d : kDatarefs) known += std::string(", ") + d.field;
            fail("'" + field + "' is no X-Plane setting (" + known + ")");
        }
        if (path_value.size() >= xplane::kRrefPathBytes)
            fail(field + ": the dataref is longer than X-Plane's RREF takes (" + std::to_string(xplane::kRrefPathBytes - 1) +
                 " bytes)");
        s.datarefs[i] = path_value;
    }
    return s;
}

}  // namespace host
