// The built-in aircraft's airframe: lift, drag and the propeller's thrust, on its wheels and in
// the air, and the flaps and trims that move at their motors' rates. Constants in
// default_aircraft_constants.h.
#include "sim/default_aircraft.h"
#include "sim/default_aircraft_constants.h"

namespace host {

using namespace default_model;

void DefaultAircraft::step_actuators(double dt) {
    flaps_ = toward(flaps_, flap_target_, kLeverFull / kFlapTravel * dt);
    elevator_trim_ = toward(elevator_trim_, elevator_trim_target_, kElevatorTrimRate * dt);
    aileron_trim_ = toward(aileron_trim_, aileron_trim_target_, kTrimRate * dt);
    rudder_trim_ = toward(rudder_trim_, rudder_trim_target_, kTrimRate * dt);
}

double DefaultAircraft::propeller_thrust(double rho) {
    // Momentum through the disc: the slipstream's speed-up takes its share of the power, so the
    // thrust at rest is bounded (it grows as power^(2/3)) and falls as the airspeed builds. The
    // induced speed is taken from the last step's thrust: one cheap step towards agreement.
    const double v = s_.speed;
    const double induced = -v / 2 + std::sqrt(v * v / 4 + thrust_ / (2 * rho * kPropDiscArea));
    const double power = power_hp_ * kWattsPerHp * kPropEfficiency;
    thrust_ = power > 0 ? power / std::max(v + induced, 1.0) : 0;
    return thrust_;
}

void DefaultAircraft::step_flight(TokenStore &, double dt) {
    State &s = s_;
    const double rho = 1.225 * density_ratio(s.altitude);
    const double flaps = flaps_ / kLeverFull;
    double aileron = aileron_, alpha_adjust = 0;
    step_autopilot(dt, aileron, alpha_adjust);

    const double thrust = propeller_thrust(rho);
    const double weight = kMass * kG;
    const double alpha_wanted = kTrimAlpha + elevator_ * kElevatorAlpha +
                                elevator_trim_ / kLeverFull * kTrimAlphaFull + alpha_adjust;
    const double q = 0.5 * rho * s.speed * s.speed;

    // On the wheels the tail sits down; as speed builds the elevator lifts it to where the stick
    // and trim ask (never above the tail-down attitude), so the aircraft leaves the ground at
    // the attitude it then flies and does not skip. In the air the attitude follows with a lag.
    const double tail_authority = clamp((s.speed - kTailLiftSpeed) / (kTailLiftFull - kTailLiftSpeed), 0, 1);
    const double tail_up = tail_authority * std::max(0.0, kGroundPitch - std::max(alpha_wanted, kTailUpPitch));
    // The wing stalls past its angle and flows again only well below it: while stalled the lift
    // falls away, the drag grows and the nose drops, so the aircraft sinks until the stick comes
    // forward (held back, it breaks again and again).
    if (s.on_ground || s.alpha < kStallAlpha - kStallReattach) stalled_ = false;
    else if (s.alpha > kStallAlpha) stalled_ = true;
    const double alpha_target = s.on_ground ? kGroundPitch - tail_up
                                            : clamp(alpha_wanted, -6, 20) - (stalled_ ? kStallNoseDrop : 0);
    s.alpha += (alpha_target - s.alpha) * std::min(1.0, dt / kPitchLag);
    const double cl = kCL0 + kCLPerDegree * std::min(s.alpha, kStallAlpha) + kCLFlaps * flaps - (stalled_ ? kStallLiftLoss : 0);
    const double lift = q * kWingArea * cl;
    const double drag = q * kWingArea * (kCD0 + kInducedDrag * cl * cl + kCDFlaps * flaps + (stalled_ ? kCDStalled : 0));

    if (s.on_ground) {
        const double on_wheels = std::max(0.0, weight - lift);
        const double brakes = (brake_left_ + brake_right_) / 2;
        // A turning wheel's brake slows it by its shoes' sliding friction; a standing wheel's
        // brake holds it until the thrust passes what its tyre's grip can take, so the engine
        // is run up to take-off power on the brakes.
        const double rolling = (kRollingFriction + kBrakeFriction * brakes) * on_wheels;
        const double holding = (kRollingFriction + kBrakeGrip * brakes) * on_wheels;
        const bool held = s.speed <= 0.05 && thrust - drag <= holding;
        const double accel = held ? 0 : (thrust - drag - (s.speed > 0.05 ? rolling : 0)) / kMass;
        s.speed = held ? 0 : std::max(0.0, s.speed + accel * dt);
        s.path = 0;
        s.bank = 0;
        const double steer = (rudder_ + (brake_right_ - brake_left_)) * kGroundSteer * std::min(1.0, s.speed / 5);
        turn_rate_ = steer;
        s.heading = wrap360((s.heading / kDeg) + steer * dt) * kDeg;
        load_factor_ = 1;
        if (lift > weight) s.on_ground = false;  // lift-off
    } else {
        s.speed = std::max(1.0, s.speed + ((thrust - drag) / kMass - kG * std::sin(s.path)) * dt);
        s.path += (lift * std::cos(s.bank) - weight * std::cos(s.path)) / (kMass * s.speed) * dt;
        s.path = clamp(s.path, -80 * kDeg, 80 * kDeg);
        const double roll = (aileron * kRollRate + aileron_trim_ * kAileronTrimRoll) * kDeg;
        s.bank = clamp(s.bank + roll * dt, -80 * kDeg, 80 * kDeg);
        const double yaw = kG * std::tan(s.bank) / s.speed + (rudder_ + rudder_trim_) * kRudderYaw * kDeg;
        turn_rate_ = yaw / kDeg;
        s.heading = wrap360((s.heading + yaw * dt) / kDeg) * kDeg;
        load_factor_ = lift / weight;
    }
    const double horizontal = s.speed * std::cos(s.path);
    s.x += horizontal * std::sin(s.heading) * dt;
    s.y += horizontal * std::cos(s.heading) * dt;
    vertical_speed_ = s.speed * std::sin(s.path);
    s.altitude += vertical_speed_ * dt;
    if (!s.on_ground && s.altitude <= kFieldElevation && vertical_speed_ < 0) {  // touch-down
        s.altitude = kFieldElevation;
        s.on_ground = true;
        s.path = 0;
    }
}

}  // namespace host
