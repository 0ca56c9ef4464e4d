// command_defaults.h - what a panel-host command falls back on when the command line gives nothing.
#pragma once

#include "core/aircraft.h"

#include <memory>
#include <string>

namespace host {

// Modules are found in ../gauges beside the binary unless told otherwise ($PANEL_GAUGES, --gauges).
std::string default_gauge_dir();
// The default panel of the source tree the binary was built from, or the one beside the binary.
std::string default_panel();
// The aircraft model named on the command line; an unknown name is a host error that lists the known ones.
std::unique_ptr<AircraftModel> aircraft_named(const std::string &name);

}  // namespace host
