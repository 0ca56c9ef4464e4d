#include "sim/fed_aircraft.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace host {
namespace {

constexpr double kLeverFull = 16384;
// At "both" each side's event comes again within 100 frames (up to 155 in the first cycle).
constexpr uint64_t kFuelSideFrames = 200;

// The controls the host keeps, which the panel takes from the simulator on connecting.
constexpr SharedControl kAdopted[] = {
    SharedControl::Throttle,     SharedControl::Altimeter,  SharedControl::Magnetos,   SharedControl::Flaps,
    SharedControl::ElevatorTrim, SharedControl::AileronTrim, SharedControl::RudderTrim, SharedControl::LeftBrake,
    SharedControl::RightBrake,   SharedControl::HeadingBug};

double clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

FedAircraft::FedAircraft(const char *simulator, const char *updates) : simulator_(simulator), updates_(updates) {
    written_.fill({std::numeric_limits<double>::quiet_NaN(), 0});
    DefaultAircraft rest;
    rest.step(at_rest_);  // a model that has not moved: the aircraft cold on the ground
}

FedAircraft::Link FedAircraft::link() const {
    if (!updated_) return Link::Waiting;
    return double(frame_ - last_update_frame_) <= kHoldSeconds * SimClock::kFramesPerSecond ? Link::Live : Link::Lost;
}

ControlPositions FedAircraft::panel_controls(const TokenStore &t) const {
    const DefaultAircraft &m = inner_;
    ControlPositions p{};
    auto set = [&p](SharedControl c, double v) { p[size_t(c)] = v; };
    set(SharedControl::Throttle, clamp(t.get(token::kThrottleLever) / kLeverFull, 0, 1));
    set(SharedControl::Mixture, m.mixture());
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
    // The panel's DC bus stands for the simulator's battery master (the bus is powered from the
    // battery breaker, or from the generator once the engine runs).
    set(SharedControl::Battery, t.get(token::kHostPowerSwitchA) != 0);
    // Unknown until the fuel cock has spoken.
    set(SharedControl::LeftTank, fuel_last_ < 0 ? std::nan("") : double(fuel_side_open(1)));
    set(SharedControl::RightTank, fuel_last_ < 0 ? std::nan("") : double(fuel_side_open(2)));
    return p;
}

void FedAircraft::note_fuel_cock(uint32_t event) {
    const int side = event == gauge::key::kFuelOff ? 0 : event == gauge::key::kFuelLeftTanks ? 1 : 2;
    const uint64_t now = frame_ + 1;
    if (side == fuel_last_ && fuel_frame_[size_t(side)] + 1 >= now) fuel_alone_ = side;
    else if (side != fuel_last_) fuel_alone_ = 0;
    fuel_last_ = side;
    fuel_frame_[size_t(side)] = now;
}

bool FedAircraft::fuel_side_open(int side) const {
    if (fuel_last_ <= 0) return false;
    if (fuel_alone_ != 0) return side == fuel_alone_;
    const uint64_t at = fuel_frame_[size_t(side)];
    return at > fuel_frame_[0] && frame_ + 1 - at <= kFuelSideFrames;
}

void FedAircraft::take_moved_controls(const ControlPositions &now) {
    for (size_t c = 0; c < kSharedControls; ++c)
        if (now[c] != left_[c] && !(std::isnan(now[c]) && std::isnan(left_[c]))) taken_[c] = true;
}

// The positions the host keeps, the simulator's for each control not yet taken.
void FedAircraft::adopt_simulator_controls(TokenStore &tokens) {
    for (SharedControl c : kAdopted) {
        if (taken(c)) continue;
        const std::optional<double> v = shown(c);
        if (!v || std::isnan(*v)) continue;
        switch (c) {
        case SharedControl::Throttle: tokens.update(token::kThrottleLever, clamp(*v, 0, 1) * kLeverFull); break;
        case SharedControl::Altimeter: inner_.set_pressure_setting(*v); break;
        case SharedControl::Magnetos: inner_.set_magnetos(int(std::lround(*v))); break;
        case SharedControl::Flaps: inner_.set_control(Control::Flaps, *v); break;
        case SharedControl::ElevatorTrim: inner_.set_elevator_trim(*v * kLeverFull); break;
        case SharedControl::AileronTrim: inner_.set_aileron_trim(*v); break;
        case SharedControl::RudderTrim: inner_.set_rudder_trim(*v); break;
        case SharedControl::LeftBrake: inner_.set_control(Control::LeftBrake, *v); break;
        case SharedControl::RightBrake: inner_.set_control(Control::RightBrake, *v); break;
        case SharedControl::HeadingBug: inner_.set_autopilot_heading(*v); break;
        default: break;
        }
    }
}

// Writes the panel's position while the simulator shows another: at once when the panel moved
// since the last write, else again after a while.
void FedAircraft::settle(const ControlPositions &panel, std::span<const SharedControl> controls) {
    for (SharedControl c : controls) {
        const double wanted = panel[size_t(c)];
        if (!taken(c) || std::isnan(wanted)) continue;
        const std::optional<double> present = shown(c);
        if (present && std::fabs(*present - wanted) < resolution(c)) continue;
        Written &w = written_[size_t(c)];
        if (wanted == w.position && frame_ - w.frame < kRewriteFrames) continue;
        write(c, wanted);
        w = {wanted, frame_};
    }
}

void FedAircraft::step(TokenStore &tokens) {
    ++frame_;
    if (receive()) {
        updated_ = true;
        last_update_frame_ = frame_;
    }
    const bool live = link() == Link::Live;
    // What changed on the panel since the last step was the pilot's doing, except in the first
    // frame after connecting.
    if (live && was_live_ && !settling_) take_moved_controls(panel_controls(tokens));
    settling_ = live && !was_live_;
    was_live_ = live;
    if (live) adopt_simulator_controls(tokens);
    inner_.step(tokens);
    if (live) {
        publish(tokens);
    } else {
        for (uint32_t token : fed_tokens()) tokens.update(token, at_rest_.get(token));
    }
    left_ = panel_controls(tokens);
    // The update rate over the last second.
    if (frame_ - rate_window_start_ >= uint64_t(SimClock::kFrameRate)) {
        updates_per_second_ = double(accepted() - rate_last_accepted_) * SimClock::kFramesPerSecond / double(frame_ - rate_window_start_);
        rate_last_accepted_ = accepted();
        rate_window_start_ = frame_;
    }
    if (live) command(left_);
}

void FedAircraft::key_event(TokenStore &tokens, uint32_t event, uint32_t argument) {
    inner_.key_event(tokens, event, argument);
    if (event == gauge::key::kFuelOff || event == gauge::key::kFuelLeftTanks || event == gauge::key::kFuelRightTanks)
        note_fuel_cock(event);
    if (link() == Link::Live) publish(tokens);  // the simulator's flight, not the built-in one, is shown
    // A control the event moved goes to the simulator now, not at the next frame; taken as the
    // next step would take it (never in the gauges' own first frame after connecting).
    const std::span<const SharedControl> now = settled_at_key_events();
    if (!now.empty() && link() == Link::Live && was_live_ && !settling_) {
        const ControlPositions panel = panel_controls(tokens);
        take_moved_controls(panel);
        settle(panel, now);
    }
}

std::string FedAircraft::status() const {
    const char *state = link() == Link::Waiting ? "waiting" : link() == Link::Live ? "live" : "lost";
    char text[128];
    std::snprintf(text, sizeof text, " %s, %.0f %s/s, %llu dropped", state, updates_per_second_, updates_,
                  static_cast<unsigned long long>(dropped_total()));
    const std::string where = whereabouts();
    std::string status = simulator_ + (where.empty() ? "" : " at " + where) + text;
    const FeedSource &from = source();
    if (from.others_dropped() > 0)
        status += ", ignoring " + from.other() + " (" + std::to_string(from.others_dropped()) + " datagrams)";
    return status;
}

}  // namespace host
