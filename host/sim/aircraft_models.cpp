#include "sim/aircraft_models.h"

#include "sim/default_aircraft.h"
#include "sim/fed_aircraft.h"
#include "sim/flightgear_aircraft.h"
#include "sim/flightgear_http_aircraft.h"
#include "sim/xplane_aircraft.h"

#include <iostream>

namespace host {

std::unique_ptr<AircraftModel> make_aircraft(const std::string &name) {
    if (name == "none") return std::make_unique<NoAircraft>();
    if (name == "default") return std::make_unique<DefaultAircraft>();
    auto warn = [](const std::string &w) { std::cerr << "panel-host: " << w << "\n"; };
    if (auto http = make_flightgear_http_aircraft(name, warn)) return http;
    if (auto flightgear = make_flightgear_aircraft(name, warn)) return flightgear;
    if (auto xplane = make_xplane_aircraft(name, warn)) return xplane;
    return nullptr;
}

bool take_all_controls(AircraftModel &model) {
    auto *fed = dynamic_cast<FedAircraft *>(&model);
    if (fed) fed->take_all_controls();
    return fed != nullptr;
}

}  // namespace host
