#include "aircraft_models.h"

#include "default_aircraft.h"

namespace host {

std::unique_ptr<AircraftModel> make_aircraft(const std::string &name) {
    if (name == "none") return std::make_unique<NoAircraft>();
    if (name == "default") return std::make_unique<DefaultAircraft>();
    return nullptr;
}

}  // namespace host
