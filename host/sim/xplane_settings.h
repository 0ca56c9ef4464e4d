// xplane_settings.h - where the panel finds X-Plane's beacon, and which dataref or command each
// panel field is, so that the panel flies another aircraft's datarefs without a rebuild.
//
// A settings file, one setting a line, '#' to the end of a line a comment:
//
//   beacon = 239.255.1.1:49707      where X-Plane's beacon is heard (a multicast group is
//                                   joined; any other address is listened on as it is)
//   airspeed = sim/cockpit2/gauges/indicators/airspeed_kts_pilot
//   rpm = sim/cockpit2/engine/indicators/engine_speed_rpm[1]
//   manifold-pressure = none        not read: the instrument rests
//   starter = sim/starters/engage_starter_1   a command (CMND)
//
// A field left out keeps its default (the table in xplane_settings.cpp). Each dataref keeps its
// field's unit. An unknown field, one given twice, a line without '=', a path with a space or too
// long for X-Plane's packets, or a beacon that is not IPv4-ADDRESS:PORT throws HostError
// "FILE:LINE: what was wrong", and nothing of the file is used.
#pragma once

#include <netinet/in.h>

#include <array>
#include <cstddef>
#include <string>

namespace host {

// The datarefs the panel subscribes to; each one's subscription index is its number here.
enum class XPlaneDataref {
    Airspeed, Altitude, Heading, Pitch, Roll, TurnRate, VerticalSpeed, Rpm, Manifold, Throttle, Ignition, kCount
};
inline constexpr size_t kXPlaneDatarefs = size_t(XPlaneDataref::kCount);
struct XPlaneDatarefInfo {
    const char *field;  // its name in the settings file
    const char *path;   // the default dataref
    const char *unit;
};
const XPlaneDatarefInfo &xplane_dataref(XPlaneDataref dataref);

struct XPlaneSettings {
    static constexpr const char *kDefaultStarter = "sim/starters/engage_starter_1";
    static constexpr const char *kBeaconGroup = "239.255.1.1";
    static constexpr uint16_t kBeaconPort = 49707;

    XPlaneSettings();  // the defaults
    std::array<std::string, kXPlaneDatarefs> datarefs;  // "" (none in the file): not read
    std::string starter = kDefaultStarter;              // "": not commanded
    sockaddr_in beacon{};
    std::string path;  // the file they came from; "" for the defaults

    const std::string &dataref(XPlaneDataref d) const { return datarefs[size_t(d)]; }

    // The user's: the file PANEL_HOST_XPLANE_SETTINGS names (it must exist), else
    // $XDG_CONFIG_HOME/panel-host/xplane (or ~/.config/...) when it exists, else the defaults.
    static XPlaneSettings user_settings();
    static XPlaneSettings load(const std::string &path);
    static XPlaneSettings parse(const std::string &text, const std::string &path);
};

}  // namespace host
