// aircraft_models.h - the aircraft models a script or the command line can choose by name.
#pragma once

#include "core/aircraft.h"

#include <memory>
#include <string>

namespace host {

// The model called `name`, or nullptr when there is none such.
std::unique_ptr<AircraftModel> make_aircraft(const std::string &name);

}  // namespace host
