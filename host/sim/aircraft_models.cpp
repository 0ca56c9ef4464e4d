#include "aircraft_models.h"

namespace host {

std::unique_ptr<AircraftModel> make_aircraft(const std::string &name) {
    if (name == "none") return std::make_unique<NoAircraft>();
    return nullptr;
}

}  // namespace host
