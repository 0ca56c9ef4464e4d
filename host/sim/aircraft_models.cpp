#include "sim/aircraft_models.h"

#include "sim/default_aircraft.h"
#include "sim/flightgear_aircraft.h"

#include <iostream>

namespace host {

std::unique_ptr<AircraftModel> make_aircraft(const std::string &name) {
    if (name == "none") return std::make_unique<NoAircraft>();
    if (name == "default") return std::make_unique<DefaultAircraft>();
    if (auto flightgear = make_flightgear_aircraft(name, [](const std::string &w) { std::cerr << "panel-host: " << w << "\n"; }))
        return flightgear;
    return nullptr;
}

bool take_all_controls(AircraftModel &model) {
    auto *flightgear = dynamic_cast<FlightGearAircraft *>(&model);
    if (flightgear) flightgear->take_all_controls();
    return flightgear != nullptr;
}

}  // namespace host
