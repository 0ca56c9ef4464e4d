#include "flightgear_aircraft.h"

#include "host_error.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

constexpr double kFramesPerSecond = 18;
// The tokens the feed supplies; the rest stay the built-in model's.
constexpr uint32_t kFedTokens[] = {61, 65, 69, 70, 74, 76, 77, 79, 81, 86, 303, 304, 329, 351, 390, 391, 402, 418, 425, 614};

double clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

FlightGearAircraft::FlightGearAircraft(const std::string &address, uint16_t port,
                                       std::function<void(const std::string &)> warn)
    : link_(address, port, std::move(warn)) {
    DefaultAircraft rest;
    rest.step(at_rest_);  // a model that has not moved: the aircraft cold on the ground
}

void FlightGearAircraft::publish_feed(const FlightGearFeed &f, TokenStore &t) {
    t.update(61, f.ias_kt);
    t.update(65, f.vs_fpm * 0.00508 * 256);                  // ft/min to m/s x 256
    t.update(69, clamp(f.slip * 100, -127, 127));
    t.update(70, clamp(f.turn_rate * 375, -1000, 1000));      // 2 (a standard-rate turn, 3 deg/s) is 750
    t.update(74, f.alt_ft * 0.3048);                          // indicated altitude, m
    t.update(76, f.inhg);
    t.update(77, f.pitch_deg);
    t.update(79, std::fmod(f.roll_deg + 360, 360));
    t.update(81, f.hdg_mag_deg);
    t.update(86, f.hdg_mag_deg);
    t.update(303, f.fuel_gal / 2);                            // the two tank groups share the fuel
    t.update(304, f.fuel_gal / 2);
    t.update(329, clamp(f.flaps, 0, 1) * 16384);
    t.update(351, f.g * 620);
    t.update(390, f.rpm);
    const double manifold_mm = f.mp_inhg * 25.4;
    t.update(391, manifold_mm / 0.359144);
    // The engine's heat for the module's thermal model, by the built-in model's rule from the
    // rev/min and manifold pressure FlightGear reports.
    const double boost = clamp((manifold_mm - 300) / 750, 0, 1);
    t.update(402, 450 * 1000 * (0.04 + 0.96 * boost) * std::min(f.rpm, 2200.0) / 2200);
    t.update(418, f.oil_press_psi * 144);                     // psi to psf
    t.update(425, f.rpm > 300 ? 0.3 / 0.0004882 : 0);         // the pump runs with the engine
    t.update(614, f.agl_ft * 0.3048);
}

std::string FlightGearAircraft::command_line(const TokenStore &t, const DefaultAircraft &m) {
    // throttle, mixture, magnetos, starter, carb heat, flaps, elevator/aileron/rudder trim,
    // brakes left/right, landing/taxi/nav lights, pitot heat, heading bug, altimeter setting
    const double magnetos = 2 * t.get(399) + t.get(400) >= 3 ? 3 : t.get(400) ? 2 : t.get(399) ? 1 : 0;
    char line[320];
    std::snprintf(line, sizeof line, "%.4f,%.4f,%d,%d,%d,%.4f,%.4f,%.4f,%.4f,%.3f,%.3f,%d,%d,%d,%d,%.1f,%.3f\n",
                  clamp(t.get(128) / 16384, 0, 1), m.mixture(), int(magnetos), m.cranking() ? 1 : 0,
                  m.carb_heat() ? 1 : 0, m.control(Control::Flaps), clamp(t.get(318) / 16384, -1, 1),
                  clamp(t.get(785), -1, 1), clamp(t.get(787), -1, 1), m.control(Control::LeftBrake),
                  m.control(Control::RightBrake), t.get(14) != 0, t.get(369) != 0, t.get(619) != 0,
                  t.get(13) != 0, m.autopilot_heading(), t.get(76));
    return line;
}

FlightGearAircraft::Link FlightGearAircraft::link() const {
    if (!last_) return Link::Waiting;
    return double(frame_ - last_frame_) <= kHoldSeconds * kFramesPerSecond ? Link::Live : Link::Lost;
}

void FlightGearAircraft::step(TokenStore &tokens) {
    ++frame_;
    inner_.step(tokens);
    if (auto feed = link_.receive()) {
        last_ = feed;
        last_frame_ = frame_;
    }
    if (link() == Link::Live) {
        publish_feed(*last_, tokens);
    } else {
        for (uint32_t token : kFedTokens) tokens.update(token, at_rest_.get(token));
    }
    // The packet rate over the last second.
    if (frame_ - rate_window_start_ >= uint64_t(kFramesPerSecond)) {
        packets_per_second_ = double(link_.accepted() - rate_last_accepted_) * kFramesPerSecond / double(frame_ - rate_window_start_);
        rate_last_accepted_ = link_.accepted();
        rate_window_start_ = frame_;
    }
    link_.send(command_line(tokens, inner_));
}

void FlightGearAircraft::key_event(TokenStore &tokens, uint32_t event, uint32_t argument) {
    inner_.key_event(tokens, event, argument);
    if (link() == Link::Live) publish_feed(*last_, tokens);  // the feed, not the built-in flight, is shown
}

std::string FlightGearAircraft::status() const {
    const char *state = link() == Link::Waiting ? "waiting" : link() == Link::Live ? "live" : "lost";
    char text[128];
    std::snprintf(text, sizeof text, "FlightGear %s, %.0f packets/s, %llu dropped", state, packets_per_second_,
                  static_cast<unsigned long long>(link_.dropped_total()));
    return text;
}

std::unique_ptr<AircraftModel> make_flightgear_aircraft(const std::string &name,
                                                        std::function<void(const std::string &)> warn) {
    const std::string prefix = "flightgear";
    if (name.compare(0, prefix.size(), prefix) != 0) return nullptr;
    std::string rest = name.substr(prefix.size());
    std::string address = "127.0.0.1";
    long port = FlightGearAircraft::kDefaultPort;
    if (!rest.empty()) {
        if (rest[0] != ':') return nullptr;
        rest.erase(0, 1);
        const size_t colon = rest.rfind(':');
        if (colon != std::string::npos) {
            address = rest.substr(0, colon);
            rest.erase(0, colon + 1);
        }
        char *end = nullptr;
        port = std::strtol(rest.c_str(), &end, 10);
        if (rest.empty() || *end != '\0' || port < 1 || port > 65534)
            throw HostError("flightgear: '" + rest + "' is not a port (1 to 65534; the commands go to the next one)");
    }
    return std::make_unique<FlightGearAircraft>(address, uint16_t(port), std::move(warn));
}

}  // namespace host
