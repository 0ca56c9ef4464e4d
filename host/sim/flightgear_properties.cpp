#include "sim/flightgear_properties.h"

#include <algorithm>

namespace host {
namespace {

using F = FlightGearFeed;
using C = FlightGearControls;

std::vector<std::string> all_read_paths() {
    std::vector<std::string> paths;
    for (const ReadProperty &p : read_properties()) paths.push_back(p.path);
    return paths;
}

}  // namespace

const std::vector<ReadProperty> &read_properties() {
    static const std::vector<ReadProperty> kRead = {
        {"/instrumentation/airspeed-indicator/indicated-speed-kt", &F::ias_kt, nullptr},
        {"/instrumentation/altimeter/indicated-altitude-ft", &F::alt_ft, nullptr},
        {"/position/altitude-agl-ft", &F::agl_ft, nullptr},
        {"/instrumentation/vertical-speed-indicator/indicated-speed-fpm", &F::vs_fpm, nullptr},
        {"/orientation/pitch-deg", &F::pitch_deg, nullptr},
        {"/orientation/roll-deg", &F::roll_deg, nullptr},
        {"/orientation/heading-magnetic-deg", &F::hdg_mag_deg, nullptr},
        {"/instrumentation/turn-indicator/indicated-turn-rate", &F::turn_rate, nullptr},
        {"/instrumentation/slip-skid-ball/indicated-slip-skid", &F::slip, nullptr},
        {"/accelerations/pilot-g", &F::g, nullptr},
        {"/engines/engine/rpm", &F::rpm, nullptr},
        {"/engines/engine/mp-osi", &F::mp_inhg, nullptr},
        {"/engines/engine/oil-temperature-degf", &F::oil_temp_degf, nullptr},
        {"/engines/engine/oil-pressure-psi", &F::oil_press_psi, nullptr},
        {"/engines/engine/cht-degf", &F::cht_degf, nullptr},
        {"/consumables/fuel/total-fuel-gals", &F::fuel_gal, nullptr},
        {"/controls/engines/engine/throttle", &F::throttle, nullptr},
        {"/surface-positions/flap-pos-norm", &F::flaps, nullptr},
        {"/instrumentation/altimeter/setting-inhg", &F::inhg, nullptr},
        {"/controls/engines/current-engine/throttle", nullptr, &C::throttle_current},
        {"/controls/engines/engine/mixture", nullptr, &C::mixture},
        {"/controls/engines/current-engine/mixture", nullptr, &C::mixture_current},
        {"/controls/engines/engine/magnetos", nullptr, &C::magnetos},
        {"/controls/switches/magnetos", nullptr, &C::magnetos_switch},
        {"/controls/engines/engine/starter", nullptr, &C::starter},
        {"/controls/switches/starter", nullptr, &C::starter_switch},
        {"/controls/anti-ice/engine/carb-heat", nullptr, &C::carb_heat},
        {"/controls/engines/current-engine/carb-heat", nullptr, &C::carb_heat_current},
        {"/controls/flight/flaps", nullptr, &C::flaps_lever},
        {"/controls/flight/elevator-trim", nullptr, &C::elevator_trim},
        {"/controls/flight/aileron-trim", nullptr, &C::aileron_trim},
        {"/controls/flight/rudder-trim", nullptr, &C::rudder_trim},
        {"/controls/gear/brake-left", nullptr, &C::brake_left},
        {"/controls/gear/brake-right", nullptr, &C::brake_right},
        {"/controls/lighting/landing-lights", nullptr, &C::landing_light},
        {"/controls/lighting/taxi-light", nullptr, &C::taxi_light},
        {"/controls/lighting/nav-lights", nullptr, &C::nav_lights},
        {"/controls/anti-ice/pitot-heat", nullptr, &C::pitot_heat},
        {"/autopilot/settings/heading-bug-deg", nullptr, &C::heading_bug},
        {"/controls/switches/master-bat", nullptr, &C::master_battery},
        {"/consumables/fuel/tank[0]/selected", nullptr, &C::tank_left},
        {"/consumables/fuel/tank[1]/selected", nullptr, &C::tank_right},
    };
    return kRead;
}

// Engine controls go to two properties: the one most aircraft read and the one the c172p
// family reads (and copies into the first every frame).
const std::vector<std::string> &written_properties(SharedControl control) {
    static const std::array<std::vector<std::string>, kSharedControls> kWritten = [] {
        std::array<std::vector<std::string>, kSharedControls> w;
        auto at = [&w](SharedControl c) -> std::vector<std::string> & { return w[size_t(c)]; };
        at(SharedControl::Throttle) = {"/controls/engines/engine/throttle", "/controls/engines/current-engine/throttle"};
        at(SharedControl::Mixture) = {"/controls/engines/engine/mixture", "/controls/engines/current-engine/mixture"};
        at(SharedControl::Magnetos) = {"/controls/engines/engine/magnetos", "/controls/switches/magnetos"};
        at(SharedControl::Starter) = {"/controls/engines/engine/starter", "/controls/switches/starter"};
        at(SharedControl::CarbHeat) = {"/controls/anti-ice/engine/carb-heat", "/controls/engines/current-engine/carb-heat"};
        at(SharedControl::Flaps) = {"/controls/flight/flaps"};
        at(SharedControl::ElevatorTrim) = {"/controls/flight/elevator-trim"};
        at(SharedControl::AileronTrim) = {"/controls/flight/aileron-trim"};
        at(SharedControl::RudderTrim) = {"/controls/flight/rudder-trim"};
        at(SharedControl::LeftBrake) = {"/controls/gear/brake-left"};
        at(SharedControl::RightBrake) = {"/controls/gear/brake-right"};
        at(SharedControl::LandingLight) = {"/controls/lighting/landing-lights"};
        at(SharedControl::TaxiLight) = {"/controls/lighting/taxi-light"};
        at(SharedControl::NavLights) = {"/controls/lighting/nav-lights"};
        at(SharedControl::PitotHeat) = {"/controls/anti-ice/pitot-heat"};
        at(SharedControl::HeadingBug) = {"/autopilot/settings/heading-bug-deg"};
        at(SharedControl::Altimeter) = {"/instrumentation/altimeter/setting-inhg"};
        at(SharedControl::Battery) = {"/controls/switches/master-bat"};
        at(SharedControl::LeftTank) = {"/consumables/fuel/tank[0]/selected"};
        at(SharedControl::RightTank) = {"/consumables/fuel/tank[1]/selected"};
        return w;
    }();
    return kWritten[size_t(control)];
}

FlightGearProperties::FlightGearProperties(std::function<void(const std::string &)> warn) : warn_(std::move(warn)) {}

uint64_t FlightGearProperties::dropped_total() const {
    uint64_t n = 0;
    for (uint64_t d : dropped_) n += d;
    return n;
}

// Every property read, each time: one FlightGear lacked may have come since (an aircraft's
// systems make some of theirs after the web server is up).
std::vector<std::string> FlightGearProperties::sweep_request(double now) {
    std::vector<std::string> paths = all_read_paths();
    paths.push_back(kStarted);
    paths.push_back(kSweepEnd);
    sweep_open_ = true;
    last_sweep_ = now;
    return {get_request(paths)};
}

std::vector<std::string> FlightGearProperties::connected(double now) {
    values_.clear();
    missing_.clear();
    listened_.clear();
    ready_ = false;
    return sweep_request(now);
}

std::vector<std::string> FlightGearProperties::due(double now) {
    if (sweep_open_ || now - last_sweep_ < kSweepSeconds - 1e-9) return {};  // (not the rounding of the frame times)
    return sweep_request(now);
}

std::vector<std::string> FlightGearProperties::receive(const std::string &text, bool &taken) {
    taken = false;
    MessageFault fault{};
    std::optional<PropertyMessage> m = read_property_message(text, fault);
    std::string path;
    if (m) {
        path = canonical_path(m->path);
        const auto &read = read_properties();
        const bool asked = path == kSweepEnd || path == kStarted || std::any_of(read.begin(), read.end(), [&](const ReadProperty &p) {
                               return canonical_path(p.path) == path;
                           });
        if (!asked) {
            fault = MessageFault::NotAsked;
            m.reset();
        }
    }
    if (!m) {
        if (dropped_[size_t(fault)]++ == 0)
            warn_(std::string("flightgear-http: dropped a message ") + fault_name(fault) +
                  " (further ones of this kind are counted, not reported): " + text.substr(0, 200));
        return {};
    }
    taken = true;
    ++accepted_;
    if (m->ts) ts_ = *m->ts;
    if (path != kSweepEnd) {
        if (m->value) values_[path] = {*m->value, m->is_bool};
        else values_.erase(path);  // a node without a value: as good as missing
        return {};
    }
    if (!sweep_open_) return {};  // an answer to nothing the panel asked: the time only
    sweep_open_ = false;
    ++sweeps_;
    return sweep_answered();
}

// A sweep is answered: once FlightGear flies, what it has is listened to from now on (and
// what it lacks is named, at the first such sweep).
std::vector<std::string> FlightGearProperties::sweep_answered() {
    if (value(kStarted) == 0.0) return {};  // still starting: its aircraft's properties are not all made yet
    std::vector<std::string> present;
    std::vector<std::string> missing;
    for (const ReadProperty &p : read_properties()) {
        const std::string path = canonical_path(p.path);
        if (!values_.count(path)) missing.push_back(p.path);
        else if (listened_.insert(path).second) present.push_back(p.path);
    }
    if (!ready_ && !missing.empty()) {
        std::string names;
        for (const std::string &p : missing) {
            if (!names.empty()) names += ", ";
            names += p;
        }
        warn_("flightgear-http: FlightGear has no " + names + " (shown as 0, and not written)");
    }
    ready_ = true;
    missing_ = missing;
    if (present.empty()) return {};
    return {listen_request(present)};
}

std::optional<double> FlightGearProperties::value(const std::string &path) const {
    const auto it = values_.find(canonical_path(path));
    if (it == values_.end()) return std::nullopt;
    return it->second.value;
}

FlightGearFeed FlightGearProperties::feed() const {
    FlightGearFeed feed{};
    feed.t = ts_;
    for (const ReadProperty &p : read_properties()) {
        const double v = value(p.path).value_or(0);
        if (p.flight) feed.*p.flight = v;
        else feed.controls.*p.control = v;
    }
    feed.has_controls = true;
    feed.control_fields = kControlFields;
    return feed;
}

std::optional<double> FlightGearProperties::shown(SharedControl control) const {
    for (const std::string &path : written_properties(control))
        if (auto v = value(path)) return v;
    return std::nullopt;
}

std::vector<std::string> FlightGearProperties::set_requests(SharedControl control, double position) const {
    std::vector<std::string> requests;
    for (const std::string &path : written_properties(control)) {
        const auto it = values_.find(canonical_path(path));
        if (it != values_.end()) requests.push_back(set_request(path, position, it->second.is_bool));
    }
    return requests;
}

}  // namespace host
