// aircraft_models.h - the aircraft models a script or the command line can choose by name.
#pragma once

#include "core/aircraft.h"

#include <memory>
#include <string>

namespace host {

// The model called `name`, or nullptr when there is none such.
std::unique_ptr<AircraftModel> make_aircraft(const std::string &name);

// A model that shares controls with a simulator (flightgear, xplane) commands every one from now on
// with the panel's own positions (`--take-controls`); false for a model that shares none.
bool take_all_controls(AircraftModel &model);

}  // namespace host
