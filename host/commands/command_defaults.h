// command_defaults.h - what a panel-host command falls back on when the command line gives nothing.
#pragma once

#include "core/aircraft.h"

#include <memory>
#include <string>

namespace host {

// Modules are found in ../gauges beside a binary in its build tree, or in the installed modules'
// folder (lib/panel-host/gauges beside bin/) of an installed one, unless told otherwise
// ($PANEL_GAUGES, --gauges).
std::string default_gauge_dir();
// The default panel, installed beside an installed binary, else the source tree's it was built from.
std::string default_panel();
// The demonstration flight's script, found as the default panel is.
std::string demonstration_flight();
// The aircraft model named on the command line; an unknown name is a host error that lists the known ones.
std::unique_ptr<AircraftModel> aircraft_named(const std::string &name);

}  // namespace host
