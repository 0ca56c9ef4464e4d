#include "sim/flightgear_aircraft.h"

#include "core/host_error.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace host {
namespace {

// The tokens the feed supplies; the rest stay the built-in model's (the altimeter setting, 76,
// is the panel's knob: FlightGear's own only until the pilot turns it).
constexpr uint32_t kFedTokens[] = {
    token::kIndicatedAirspeed, token::kVerticalSpeed, token::kSlipBall,       token::kTurnRate,
    token::kIndicatedAltitude, token::kPitch,         token::kBank,           token::kMagneticHeading,
    token::kGyroHeading,       token::kRightTanks,    token::kLeftTanks,      token::kFlaps,
    token::kLoadFactor,        token::kEngineRpm,     token::kManifoldPressure, token::kEngineHeat,
    token::kOilPressure,       token::kFuelPressure,  token::kHeightAboveField};

// A number for the first command line that grows from one session to the next (18 lines a second
// cannot catch up with 18 a second of wall-clock time; the numbers wrap every ten days), so
// FlightGear's report of an earlier session's last line is not taken for one of this session's.
uint32_t first_command_line() {
    return uint32_t((uint64_t(std::time(nullptr)) * 18) % FlightGearCommands::kLastLineNumber);
}
// Every control FlightGear's input has a field for.
constexpr SharedControl kCommanded[] = {
    SharedControl::Throttle,    SharedControl::Mixture,     SharedControl::Magnetos,     SharedControl::Starter,
    SharedControl::CarbHeat,    SharedControl::Flaps,       SharedControl::ElevatorTrim, SharedControl::AileronTrim,
    SharedControl::RudderTrim,  SharedControl::LeftBrake,   SharedControl::RightBrake,   SharedControl::LandingLight,
    SharedControl::TaxiLight,   SharedControl::NavLights,   SharedControl::PitotHeat,    SharedControl::HeadingBug,
    SharedControl::Altimeter,   SharedControl::Battery,     SharedControl::LeftTank,     SharedControl::RightTank};

double clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

FlightGearAircraft::FlightGearAircraft(const std::string &address, uint16_t port,
                                       std::function<void(const std::string &)> warn, std::optional<sockaddr_in> source)
    : FedAircraft("FlightGear", "packets"), link_(address, port, source, kHoldSeconds, std::move(warn)),
      commands_(first_command_line()) {}

std::span<const uint32_t> flightgear_fed_tokens() { return kFedTokens; }
std::span<const SharedControl> flightgear_commanded_controls() { return kCommanded; }
std::span<const uint32_t> FlightGearAircraft::fed_tokens() const { return kFedTokens; }
std::span<const SharedControl> FlightGearAircraft::commanded_controls() const { return kCommanded; }

void FlightGearAircraft::publish_feed(const FlightGearFeed &f, TokenStore &t) {
    t.update(token::kIndicatedAirspeed, f.ias_kt);
    t.update(token::kVerticalSpeed, f.vs_fpm * 0.00508 * 256);          // ft/min to m/s x 256
    t.update(token::kSlipBall, clamp(f.slip * 100, -127, 127));
    t.update(token::kTurnRate, clamp(f.turn_rate * 750, -1000, 1000));  // 1 (a standard-rate turn, 3 deg/s) is 750
    t.update(token::kIndicatedAltitude, f.alt_ft * 0.3048);             // indicated altitude, m
    t.update(token::kPitch, f.pitch_deg);
    t.update(token::kBank, std::fmod(f.roll_deg + 360, 360));
    t.update(token::kMagneticHeading, f.hdg_mag_deg);
    t.update(token::kGyroHeading, f.hdg_mag_deg);
    t.update(token::kRightTanks, f.fuel_gal / 2);                       // the two tank groups share the fuel
    t.update(token::kLeftTanks, f.fuel_gal / 2);
    t.update(token::kFlaps, clamp(f.flaps, 0, 1) * 16384);
    t.update(token::kLoadFactor, f.g * 620);
    t.update(token::kEngineRpm, f.rpm);
    const double manifold_mm = f.mp_inhg * 25.4;
    t.update(token::kManifoldPressure, manifold_mm / 0.359144);
    // The engine's heat for the module's thermal model, by the built-in model's rule from the
    // rev/min and manifold pressure FlightGear reports.
    const double boost = clamp((manifold_mm - 300) / 750, 0, 1);
    t.update(token::kEngineHeat, 450 * 1000 * (0.04 + 0.96 * boost) * std::min(f.rpm, 2200.0) / 2200);
    t.update(token::kOilPressure, f.oil_press_psi * 144);               // psi to psf
    t.update(token::kFuelPressure, f.rpm > 300 ? 0.3 / 0.0004882 : 0);  // the pump runs with the engine
    t.update(token::kHeightAboveField, f.agl_ft * 0.3048);
}

bool FlightGearAircraft::receive() {
    auto feed = link_.receive(now());
    if (!feed) return false;
    if (recording_) recording_->write(frame(), "in", link_.newest_line());
    last_ = feed;
    return true;
}

// FlightGear's present positions of the controls the host keeps: the throttle and altimeter
// setting from every feed, the rest from a feed that carries control fields.
std::optional<double> FlightGearAircraft::shown(SharedControl control) const {
    if (!last_) return std::nullopt;
    const FlightGearFeed &f = *last_;
    if (control == SharedControl::Throttle) return f.throttle;
    if (control == SharedControl::Altimeter) return f.inhg;
    if (!f.has_controls) return std::nullopt;
    const FlightGearControls &c = f.controls;
    switch (control) {
    case SharedControl::Magnetos: return c.magnetos;
    case SharedControl::Flaps: return c.flaps_lever;
    case SharedControl::ElevatorTrim: return c.elevator_trim;
    case SharedControl::AileronTrim: return c.aileron_trim;
    case SharedControl::RudderTrim: return c.rudder_trim;
    case SharedControl::LeftBrake: return c.brake_left;
    case SharedControl::RightBrake: return c.brake_right;
    case SharedControl::HeadingBug: return c.heading_bug;
    default: return std::nullopt;
    }
}

void FlightGearAircraft::command(const ControlPositions &panel) {
    const std::string line = commands_.line(panel, taken_controls(), *last_);
    if (line.empty()) return;
    link_.send(line);
    if (recording_) recording_->write(frame(), "out", line);
}

// "ADDRESS[:PORT]": the only sender the feed takes (port 0, or none: any port of it).
static sockaddr_in source_address(const std::string &text) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    const size_t colon = text.find(':');
    const std::string ip = text.substr(0, colon);
    if (inet_pton(AF_INET, ip.c_str(), &a.sin_addr) != 1)
        throw HostError("flightgear: '" + ip + "' (after @) is not an IPv4 address of FlightGear's");
    if (colon != std::string::npos) {
        const std::string port = text.substr(colon + 1);
        char *end = nullptr;
        const long p = std::strtol(port.c_str(), &end, 10);
        if (port.empty() || *end != '\0' || p < 0 || p > 65535)
            throw HostError("flightgear: '" + port + "' (after @" + ip + ":) is not a port (0 to 65535; 0: any)");
        a.sin_port = htons(uint16_t(p));
    }
    return a;
}

std::unique_ptr<AircraftModel> make_flightgear_aircraft(const std::string &name,
                                                        std::function<void(const std::string &)> warn) {
    const std::string prefix = "flightgear";
    if (name.compare(0, prefix.size(), prefix) != 0) return nullptr;
    std::string rest = name.substr(prefix.size());
    std::optional<sockaddr_in> source;
    if (const size_t at = rest.find('@'); at != std::string::npos) {
        source = source_address(rest.substr(at + 1));
        rest.erase(at);
    }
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
    auto model = std::make_unique<FlightGearAircraft>(address, uint16_t(port), std::move(warn), source);
    if (const char *record = std::getenv("PANEL_HOST_FLIGHTGEAR_RECORD"); record && *record) model->record_to(record);
    return model;
}

}  // namespace host
