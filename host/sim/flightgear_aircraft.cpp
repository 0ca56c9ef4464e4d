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

constexpr double kFramesPerSecond = 18;
// The tokens the feed supplies; the rest stay the built-in model's (the altimeter setting, 76,
// is the panel's knob: FlightGear's own only until the pilot turns it).
constexpr uint32_t kFedTokens[] = {
    token::kIndicatedAirspeed, token::kVerticalSpeed, token::kSlipBall,       token::kTurnRate,
    token::kIndicatedAltitude, token::kPitch,         token::kBank,           token::kMagneticHeading,
    token::kGyroHeading,       token::kRightTanks,    token::kLeftTanks,      token::kFlaps,
    token::kLoadFactor,        token::kEngineRpm,     token::kManifoldPressure, token::kEngineHeat,
    token::kOilPressure,       token::kFuelPressure,  token::kHeightAboveField};
constexpr double kLeverFull = 16384;

// A number for the first command line that grows from one session to the next (18 lines a second
// cannot catch up with 18 a second of wall-clock time; the numbers wrap every ten days), so
// FlightGear's report of an earlier session's last line is not taken for one of this session's.
uint32_t first_command_line() {
    return uint32_t((uint64_t(std::time(nullptr)) * 18) % FlightGearCommands::kLastLineNumber);
}
// At "both" each side's event comes again within 100 frames (up to 155 in the first cycle).
constexpr uint64_t kFuelSideFrames = 200;

double clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

FlightGearAircraft::FlightGearAircraft(const std::string &address, uint16_t port,
                                       std::function<void(const std::string &)> warn, std::optional<sockaddr_in> source)
    : link_(address, port, source, kHoldSeconds, std::move(warn)), commands_(first_command_line()) {
    DefaultAircraft rest;
    rest.step(at_rest_);  // a model that has not moved: the aircraft cold on the ground
}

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

ControlPositions FlightGearAircraft::panel_controls(const TokenStore &t) const {
    const DefaultAircraft &m = inner_;
    ControlPositions p{};
    auto set = [&p](SharedControl c, double v) { p[size_t(c)] = v; };
    set(SharedControl::Throttle, clamp(t.get(token::kThrottleLever) / kLeverFull, 0, 1));
    set(SharedControl::Mixture, m.mixture());
    // The switch's positions 0, 1, 2, 1+2 are FlightGear's off, right, left, both.
    set(SharedControl::Magnetos, clamp(2 * (t.get(token::kLeftMagneto) != 0) + (t.get(token::kRightMagneto) != 0), 0, 3));
    set(SharedControl::Starter, m.cranking());
    set(SharedControl::CarbHeat, m.carb_heat());
    set(SharedControl::Flaps, m.control(Control::Flaps));
    set(SharedControl::ElevatorTrim, clamp(t.get(token::kElevatorTrim) / kLeverFull, -1, 1));
    set(SharedControl::AileronTrim, clamp(t.get(token::kAileronTrim), -1, 1));
    set(SharedControl::RudderTrim, clamp(t.get(token::kRudderTrim), -1, 1));
    set(SharedControl::LeftBrake, m.control(Control::LeftBrake));
    set(SharedControl::RightBrake, m.control(Control::RightBrake));
    set(SharedControl::LandingLight, t.get(token::kLandingLights) != 0);
    set(SharedControl::TaxiLight, t.get(token::kTaxiLights) != 0);
    set(SharedControl::NavLights, t.get(token::kNavigationLights) != 0);
    set(SharedControl::PitotHeat, t.get(token::kPitotHeat) != 0);
    set(SharedControl::HeadingBug, m.autopilot_heading());
    set(SharedControl::Altimeter, t.get(token::kPressureSetting));
    // The panel's DC bus stands for FlightGear's battery master (the bus is powered from the
    // battery breaker, or from the generator once the engine runs).
    set(SharedControl::Battery, t.get(token::kHostPowerSwitchA) != 0);
    // Unknown until the fuel cock has spoken.
    set(SharedControl::LeftTank, fuel_last_ < 0 ? std::nan("") : double(fuel_side_open(1)));
    set(SharedControl::RightTank, fuel_last_ < 0 ? std::nan("") : double(fuel_side_open(2)));
    return p;
}

void FlightGearAircraft::note_fuel_cock(uint32_t event) {
    const int side = event == gauge::key::kFuelOff ? 0 : event == gauge::key::kFuelLeftTanks ? 1 : 2;
    const uint64_t now = frame_ + 1;
    if (side == fuel_last_ && fuel_frame_[size_t(side)] + 1 >= now) fuel_alone_ = side;
    else if (side != fuel_last_) fuel_alone_ = 0;
    fuel_last_ = side;
    fuel_frame_[size_t(side)] = now;
}

bool FlightGearAircraft::fuel_side_open(int side) const {
    if (fuel_last_ <= 0) return false;
    if (fuel_alone_ != 0) return side == fuel_alone_;
    const uint64_t at = fuel_frame_[size_t(side)];
    return at > fuel_frame_[0] && frame_ + 1 - at <= kFuelSideFrames;
}

void FlightGearAircraft::take_moved_controls(const ControlPositions &now) {
    for (size_t c = 0; c < kSharedControls; ++c)
        if (now[c] != left_[c] && !(std::isnan(now[c]) && std::isnan(left_[c]))) commands_.take(SharedControl(c));
}

// The positions the host keeps and FlightGear's feed gives, for each control not yet taken.
void FlightGearAircraft::adopt_flightgear_controls(const FlightGearFeed &f, TokenStore &tokens) {
    auto untaken = [this](SharedControl c) { return !commands_.taken(c); };
    if (untaken(SharedControl::Throttle)) tokens.update(token::kThrottleLever, clamp(f.throttle, 0, 1) * kLeverFull);
    if (untaken(SharedControl::Altimeter)) inner_.set_pressure_setting(f.inhg);
    if (!f.has_controls) return;
    const FlightGearControls &c = f.controls;
    if (untaken(SharedControl::Magnetos)) inner_.set_magnetos(int(std::lround(c.magnetos)));
    if (untaken(SharedControl::Flaps)) inner_.set_control(Control::Flaps, c.flaps_lever);
    if (untaken(SharedControl::ElevatorTrim)) inner_.set_elevator_trim(c.elevator_trim * kLeverFull);
    if (untaken(SharedControl::AileronTrim)) inner_.set_aileron_trim(c.aileron_trim);
    if (untaken(SharedControl::RudderTrim)) inner_.set_rudder_trim(c.rudder_trim);
    if (untaken(SharedControl::LeftBrake)) inner_.set_control(Control::LeftBrake, c.brake_left);
    if (untaken(SharedControl::RightBrake)) inner_.set_control(Control::RightBrake, c.brake_right);
    if (untaken(SharedControl::HeadingBug)) inner_.set_autopilot_heading(c.heading_bug);
}

FlightGearAircraft::Link FlightGearAircraft::link() const {
    if (!last_) return Link::Waiting;
    return double(frame_ - last_frame_) <= kHoldSeconds * kFramesPerSecond ? Link::Live : Link::Lost;
}

void FlightGearAircraft::step(TokenStore &tokens) {
    ++frame_;
    if (auto feed = link_.receive(double(frame_) / kFramesPerSecond)) {
        if (recording_) recording_->write(frame_, "in", link_.newest_line());
        last_ = feed;
        last_frame_ = frame_;
    }
    const bool live = link() == Link::Live;
    // What changed on the panel since the last step was the pilot's doing, except in the first
    // frame after connecting.
    if (live && was_live_ && !settling_) take_moved_controls(panel_controls(tokens));
    settling_ = live && !was_live_;
    was_live_ = live;
    if (live) adopt_flightgear_controls(*last_, tokens);
    inner_.step(tokens);
    if (live) {
        publish_feed(*last_, tokens);
    } else {
        for (uint32_t token : kFedTokens) tokens.update(token, at_rest_.get(token));
    }
    left_ = panel_controls(tokens);
    // The packet rate over the last second.
    if (frame_ - rate_window_start_ >= uint64_t(kFramesPerSecond)) {
        packets_per_second_ = double(link_.accepted() - rate_last_accepted_) * kFramesPerSecond / double(frame_ - rate_window_start_);
        rate_last_accepted_ = link_.accepted();
        rate_window_start_ = frame_;
    }
    if (live) {
        const std::string line = commands_.line(left_, *last_);
        if (!line.empty()) link_.send(line);
        if (recording_ && !line.empty()) recording_->write(frame_, "out", line);
    }
}

void FlightGearAircraft::key_event(TokenStore &tokens, uint32_t event, uint32_t argument) {
    inner_.key_event(tokens, event, argument);
    if (event == gauge::key::kFuelOff || event == gauge::key::kFuelLeftTanks || event == gauge::key::kFuelRightTanks)
        note_fuel_cock(event);
    if (link() == Link::Live) publish_feed(*last_, tokens);  // the feed, not the built-in flight, is shown
}

std::string FlightGearAircraft::status() const {
    const char *state = link() == Link::Waiting ? "waiting" : link() == Link::Live ? "live" : "lost";
    char text[128];
    std::snprintf(text, sizeof text, "FlightGear %s, %.0f packets/s, %llu dropped", state, packets_per_second_,
                  static_cast<unsigned long long>(link_.dropped_total()));
    std::string status = text;
    const FeedSource &source = link_.source();
    if (source.others_dropped() > 0)
        status += ", ignoring " + source.other() + " (" + std::to_string(source.others_dropped()) + " datagrams)";
    return status;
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
