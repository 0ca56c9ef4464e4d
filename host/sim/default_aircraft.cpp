#include "default_aircraft.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// ---- Constants, each with its unit (the host's README lists them too)

constexpr double kFrame = 1.0 / 18;        // s, one host frame
constexpr int kSubsteps = 3;
constexpr double kG = 9.80665;             // m/s²
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

// Airframe: a large single-engine biplane with fixed gear
constexpr double kMass = 5250;             // kg, at take-off
constexpr double kWingArea = 71.5;         // m², both wings
constexpr double kCL0 = 0.25;              // lift coefficient at zero angle of attack
constexpr double kCLPerDegree = 0.085;     // lift coefficient per degree of angle of attack
constexpr double kCLFlaps = 0.6;           // added by full flaps
constexpr double kStallAlpha = 16;         // degrees; beyond it the lift falls away
constexpr double kCD0 = 0.045;             // zero-lift drag coefficient (struts, wires, gear)
constexpr double kInducedDrag = 0.055;     // drag coefficient per CL²
constexpr double kCDFlaps = 0.035;         // added by full flaps
constexpr double kTrimAlpha = 4;           // degrees with the elevator and its trim centred
constexpr double kElevatorAlpha = 10;      // degrees of angle of attack for full elevator
constexpr double kTrimAlphaFull = 6;       // degrees for full elevator trim
constexpr double kRollRate = 25;           // deg/s at full aileron
constexpr double kAileronTrimRoll = 4;     // deg/s at full aileron trim
constexpr double kRudderYaw = 2.5;         // deg/s in the air at full rudder
constexpr double kGroundSteer = 12;        // deg/s at full rudder on the ground
constexpr double kGroundPitch = 10;        // degrees, tail down on its wheel
constexpr double kPitchLag = 0.8;          // s: the attitude follows the elevator
constexpr double kRollingFriction = 0.04;  // of the weight on the wheels
constexpr double kBrakeFriction = 0.35;    // of the weight on the wheels, full brakes

// Engine: nine cylinders, 1000 hp at take-off
constexpr double kTakeOffPower = 1000;     // hp
constexpr double kPropEfficiency = 0.78;
constexpr double kStaticThrust = 17000;    // N, the most the propeller gives at rest
constexpr double kIdleRpm = 550;           // rev/min, throttle closed
constexpr double kThrottleRpm = 1650;      // rev/min added by a full throttle, up to the governor
constexpr double kGovernorLow = 1200;      // rev/min, propeller lever back
constexpr double kGovernorHigh = 2200;     // rev/min, propeller lever forward
constexpr double kCrankRpm = 180;          // rev/min while the starter's clutch turns the engine
constexpr double kRpmLag = 1.2;            // s
constexpr double kManifoldIdle = 300;      // mm Hg, throttle closed
constexpr double kManifoldFull = 1050;     // mm Hg, full throttle at sea level
constexpr double kHeatPerHp = 450;         // token 402 units per horsepower
constexpr double kFuelBurnIdle = 40;       // l/h
constexpr double kFuelBurnPerHp = 0.2;     // l/h per horsepower
constexpr double kTankCapacity = 600;      // l per side; 1200 l in all
constexpr double kFloatChamber = 8;        // s of running on the fuel in the carburettor
constexpr double kFuelPressure = 0.3;      // kgf/cm² while the pump runs
constexpr double kOilPressure = 4.0;       // kgf/cm² at idle, plus 1.5 at full speed
constexpr double kCarbHeatLoss = 0.07;     // of the power with carburettor heat on
constexpr double kCrankHold = 0.3;         // s of cranking after each crank event

// Field, navigation aids
constexpr double kFieldElevation = 150;    // m
constexpr double kFieldLatitude = 55.75;   // degrees north
constexpr double kMetresPerDegree = 111320;
constexpr double kMagneticVariation = 7;   // degrees east
constexpr double kBeaconX = 0, kBeaconY = 6000;     // m: the radio beacon, 6 km north of the field
constexpr double kMarkerX = 0, kMarkerY = -1000;    // m: the marker on the approach from the south
constexpr double kMarkerRadius = 300;      // m, at the ground; the cone widens by 0.5 m a metre up
constexpr double kSeaLevelTemperature = 15;  // °C
constexpr double kLapseRate = 0.0065;      // °C/m

// Actuators
constexpr double kFlapTravel = 12;         // s from up to fully down
constexpr double kFlapKeyStep = 2048;      // token 329 units raised by one press of the flap button
constexpr double kElevatorTrimRate = 600;  // token 318 units per s: 27 s end to end
constexpr double kTrimRate = 0.1;          // per s, aileron and rudder trims
constexpr double kTrimStep = 0.005;        // per key event

// Autopilot
constexpr double kApMaxBank = 20;          // degrees
constexpr double kApBankPerDegree = 1.5;   // degrees of bank per degree of heading error
constexpr double kApVerticalSpeedStep = 0.05;  // m/s per climb or descent event
constexpr double kApPitchGain = 1.5;       // degrees of angle of attack per m/s per s

// Host units
constexpr double kKnot = 0.514444;         // m/s
constexpr double kPsfPerMmHg = 1 / 0.359144;
constexpr double kPsfPerKgfCm2 = 1 / 0.0004882;
constexpr double kLeverFull = 16384;

double clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }
double wrap360(double d) {
    const double w = std::fmod(d, 360.0);
    return w < 0 ? w + 360 : w;
}
double wrap180(double d) { return wrap360(d + 180) - 180; }
double toward(double v, double target, double step) {
    return v < target ? std::min(v + step, target) : std::max(v - step, target);
}
// Air density relative to sea level.
double density_ratio(double altitude) { return std::pow(std::max(0.0, 1 - 2.2558e-5 * altitude), 4.256); }
double pressure_ratio(double altitude) { return std::pow(std::max(0.0, 1 - 2.2558e-5 * altitude), 5.256); }

}  // namespace

DefaultAircraft::DefaultAircraft() {
    s_.altitude = kFieldElevation;
    s_.fuel_left = s_.fuel_right = kTankCapacity;
}

bool DefaultAircraft::set_control(Control c, double v) {
    switch (c) {
    case Control::Elevator: elevator_ = clamp(v, -1, 1); return true;
    case Control::Aileron: aileron_ = clamp(v, -1, 1); return true;
    case Control::Rudder: rudder_ = clamp(v, -1, 1); return true;
    case Control::Brakes: brake_left_ = brake_right_ = clamp(v, 0, 1); return true;
    case Control::LeftBrake: brake_left_ = clamp(v, 0, 1); return true;
    case Control::RightBrake: brake_right_ = clamp(v, 0, 1); return true;
    case Control::Flaps:
        flap_lever_ = clamp(v, 0, 1);
        flap_target_ = flap_lever_ * kLeverFull;
        return true;
    }
    return false;
}

void DefaultAircraft::set_elevator_trim(double v) { elevator_trim_ = elevator_trim_target_ = clamp(v, -kLeverFull, kLeverFull); }
void DefaultAircraft::set_aileron_trim(double v) { aileron_trim_ = aileron_trim_target_ = clamp(v, -1, 1); }
void DefaultAircraft::set_rudder_trim(double v) { rudder_trim_ = rudder_trim_target_ = clamp(v, -1, 1); }

double DefaultAircraft::control(Control c) const {
    switch (c) {
    case Control::Elevator: return elevator_;
    case Control::Aileron: return aileron_;
    case Control::Rudder: return rudder_;
    case Control::Brakes: return std::max(brake_left_, brake_right_);
    case Control::LeftBrake: return brake_left_;
    case Control::RightBrake: return brake_right_;
    case Control::Flaps: return flap_target_ / kLeverFull;
    }
    return 0;
}

void DefaultAircraft::key_event(TokenStore &tokens, uint32_t event, uint32_t argument) {
    const double heading_now = wrap360(s_.heading / kDeg - kMagneticVariation);
    switch (event) {
    // Engine
    case 66300: crank_until_ = time_ + kCrankHold; break;                  // crank with the starter
    case 66313: engine_cut_off_ = !engine_cut_off_; break;                 // engine cut-off toggle
    case 65773: mixture_ = clamp(argument / kLeverFull, 0, 1); break;      // mixture 0..16384
    case 66029: carb_heat_ = true; break;
    case 66030: carb_heat_ = false; break;
    case 65634: magnetos_ = std::max(0, magnetos_ - 1); break;            // magneto switch down
    case 65635: magnetos_ = std::min(3, magnetos_ + 1); break;            // magneto switch up
    case 65955: feed_ = 0; break;                                          // fuel selector off
    case 65957: feed_ = 1; break;                                          // left tanks
    case 65958: feed_ = 2; break;                                          // right tanks
    // Host switches and lights
    case 65858: pitot_heat_ = !pitot_heat_; break;
    case 65751: landing_light_ = !landing_light_; break;
    case 66240: taxi_light_ = !taxi_light_; break;
    case 66379: nav_lights_ = !nav_lights_; break;
    case 66242: power_a_ = !power_a_; break;
    case 66241: power_b_ = !power_b_; break;
    case 66056: panel_lights_ = true; break;
    case 66057: panel_lights_ = false; break;
    case 65883: pressure_setting_ = std::min(31.0, pressure_setting_ + 0.01); break;
    case 65884: pressure_setting_ = std::max(28.0, pressure_setting_ - 0.01); break;
    // Flaps and trims
    case 65759: flap_target_ = std::max(0.0, flap_target_ - kFlapKeyStep); break;  // flaps up a step
    case 65706: elevator_trim_target_ = clamp(int32_t(argument), -kLeverFull, kLeverFull); break;
    case 66279: rudder_trim_target_ = clamp(rudder_trim_target_ + kTrimStep, -1, 1); break;
    case 66278: rudder_trim_target_ = clamp(rudder_trim_target_ - kTrimStep, -1, 1); break;
    case 66277: aileron_trim_target_ = clamp(aileron_trim_target_ + kTrimStep, -1, 1); break;
    case 66276: aileron_trim_target_ = clamp(aileron_trim_target_ - kTrimStep, -1, 1); break;
    // Autopilot
    case 65580:                                                            // engage or disengage
        ap_engaged_ = !ap_engaged_;
        ap_alpha_ = 0;
        ap_vertical_speed_ = 0;  // engaged, it levels off and holds the heading it was given
        break;
    case 65791:                                                            // autopilot off
        ap_engaged_ = ap_auto_trim_ = ap_pitch_mode_ = false;
        ap_vertical_speed_ = ap_alpha_ = 0;
        break;
    case 66042: ap_heading_ = wrap360(int32_t(argument)); break;           // heading to hold
    case 65879: ap_heading_ = wrap360(ap_heading_ + 1); break;             // turn knob right
    case 65880: ap_heading_ = wrap360(ap_heading_ - 1); break;             // turn knob left
    case 65894: ap_vertical_speed_ += kApVerticalSpeedStep; break;         // climb
    case 65895: ap_vertical_speed_ -= kApVerticalSpeedStep; break;         // descend
    case 66036: ap_vertical_speed_ = 0; break;                             // level off
    case 66103: ap_vertical_speed_ = 0; ap_heading_ = heading_now; break;  // horizon: level, hold heading
    case 66107: break;        // heading mode: the autopilot always holds its heading
    case 66124: break;        // an altitude reference the panel sends; this model holds vertical speed
    case 66070: break;        // heading mode off: as 66107, nothing to switch
    case 66115: ap_pitch_mode_ = true; break;
    case 66104: ap_pitch_mode_ = false; break;
    case 65793: ap_auto_trim_ = !ap_auto_trim_; break;
    case 65798: break;        // stabilisation on the gyro-induction compass: always so here
    case 66046: break;        // gyro compass agreement: the compass modules keep their own error
    default:
        // The turboprop switches: a starter held (token A while held), a generator toggled (B).
        if (event >= 65932 && event <= 65950 && (event - 65932) % 6 == 0)
            turboprop_starters_until_[(event - 65932) / 6] = time_ + 0.2;
        else if (event >= 66363 && event <= 66366)
            turboprop_generators_[event - 66363] = turboprop_generators_[event - 66363] ? 0 : 1;
        break;
    }
    publish(tokens);
}

void DefaultAircraft::step(TokenStore &tokens) {
    for (int i = 0; i < kSubsteps; ++i) substep(tokens, kFrame / kSubsteps);
    publish(tokens);
}

void DefaultAircraft::substep(TokenStore &tokens, double dt) {
    time_ += dt;
    step_actuators(dt);
    step_engine(tokens, dt);
    step_flight(tokens, dt);
}

void DefaultAircraft::step_actuators(double dt) {
    flaps_ = toward(flaps_, flap_target_, kLeverFull / kFlapTravel * dt);
    elevator_trim_ = toward(elevator_trim_, elevator_trim_target_, kElevatorTrimRate * dt);
    aileron_trim_ = toward(aileron_trim_, aileron_trim_target_, kTrimRate * dt);
    rudder_trim_ = toward(rudder_trim_, rudder_trim_target_, kTrimRate * dt);
}

void DefaultAircraft::step_engine(TokenStore &tokens, double dt) {
    const double throttle = clamp(tokens.get(128) / kLeverFull, 0, 1);
    const double propeller = clamp(tokens.get(129) / kLeverFull, 0, 1);
    const bool cranking = time_ < crank_until_;
    double &tank = feed_ == 1 ? s_.fuel_left : s_.fuel_right;
    const bool fed = feed_ != 0 && tank > 0;
    // The float chamber fills while a tank feeds and empties as the engine runs without one.
    carburettor_fuel_ = fed ? kFloatChamber : std::max(0.0, carburettor_fuel_ - (s_.running ? dt : 0));
    const bool fuel = carburettor_fuel_ > 0;
    const bool ignition = magnetos_ > 0, rich_enough = mixture_ > 0.15;

    if (!s_.running && cranking && s_.rpm > 100 && ignition && rich_enough && fuel && !engine_cut_off_) s_.running = true;
    if (s_.running && (!ignition || !rich_enough || !fuel || engine_cut_off_)) s_.running = false;

    const double sigma = pressure_ratio(s_.altitude);
    double target;
    if (s_.running) {
        const double governor = kGovernorLow + propeller * (kGovernorHigh - kGovernorLow);
        target = std::min(governor, kIdleRpm + throttle * kThrottleRpm + s_.speed * 3);
        manifold_mm_ = (kManifoldIdle + throttle * (kManifoldFull - kManifoldIdle)) * sigma;
        const double boost = clamp((manifold_mm_ - kManifoldIdle) / (kManifoldFull - kManifoldIdle), 0, 1);
        const double mixture_factor = clamp((mixture_ - 0.15) / 0.6, 0, 1);
        const double magneto_factor = magnetos_ == 3 ? 1.0 : 0.95;
        power_hp_ = kTakeOffPower * (0.04 + 0.96 * boost) * (s_.rpm / kGovernorHigh) * mixture_factor * magneto_factor *
                    (carb_heat_ ? 1 - kCarbHeatLoss : 1);
    } else {
        target = cranking ? kCrankRpm : std::max(0.0, s_.speed - 25) * 8;  // windmilling in a dive
        manifold_mm_ = 760 * sigma;
        power_hp_ = 0;
    }
    s_.rpm += (target - s_.rpm) * std::min(1.0, dt / kRpmLag);
    if (s_.rpm < 1) s_.rpm = std::max(0.0, s_.rpm);

    const double burn_l_per_s = s_.running ? (kFuelBurnIdle + kFuelBurnPerHp * power_hp_) / 3600 : 0;
    if (fed) tank = std::max(0.0, tank - burn_l_per_s * dt);
    fuel_pressure_ = fed && (s_.running || cranking) ? kFuelPressure : std::max(0.0, fuel_pressure_ - dt * 0.2);
    oil_pressure_ = s_.running ? kOilPressure + 1.5 * s_.rpm / kGovernorHigh : std::max(0.0, oil_pressure_ - dt * 1.5);
}

void DefaultAircraft::step_autopilot(double dt, double &aileron, double &alpha_adjust) {
    if (!ap_engaged_) return;
    const double heading = s_.heading / kDeg - kMagneticVariation;
    const double bank_wanted = clamp(wrap180(ap_heading_ - heading) * kApBankPerDegree, -kApMaxBank, kApMaxBank);
    aileron = clamp((bank_wanted - s_.bank / kDeg) / 10, -1, 1);
    ap_alpha_ = clamp(ap_alpha_ + (ap_vertical_speed_ - vertical_speed_) * kApPitchGain * dt, -8, 8);
    // With auto-trim on, the elevator trim takes the pitch hold's load.
    if (ap_auto_trim_) {
        const double trim_alpha = elevator_trim_ / kLeverFull * kTrimAlphaFull;
        elevator_trim_target_ = clamp((trim_alpha + ap_alpha_) / kTrimAlphaFull * kLeverFull, -kLeverFull, kLeverFull);
        elevator_trim_ = elevator_trim_target_;
        ap_alpha_ = 0;
    }
    alpha_adjust = ap_alpha_;
}

void DefaultAircraft::step_flight(TokenStore &, double dt) {
    State &s = s_;
    const double rho = 1.225 * density_ratio(s.altitude);
    const double flaps = flaps_ / kLeverFull;
    double aileron = aileron_, alpha_adjust = 0;
    step_autopilot(dt, aileron, alpha_adjust);

    const double thrust = std::min(kStaticThrust, kPropEfficiency * power_hp_ * 745.7 / std::max(s.speed, 1.0));
    const double weight = kMass * kG;
    const double alpha_wanted = kTrimAlpha + elevator_ * kElevatorAlpha +
                                elevator_trim_ / kLeverFull * kTrimAlphaFull + alpha_adjust;
    const double q = 0.5 * rho * s.speed * s.speed;

    // On the wheels the tail sits down; forward stick lifts it as speed builds. In the air the
    // attitude follows the elevator with a lag, so a lift-off does not drop the nose at once.
    const double tail_up = std::max(0.0, -elevator_) * std::min(1.0, s.speed / 20);
    const double alpha_target = s.on_ground ? std::max(kGroundPitch * (1 - tail_up), std::min(alpha_wanted, kGroundPitch))
                                            : clamp(alpha_wanted, -6, 20);
    s.alpha += (alpha_target - s.alpha) * std::min(1.0, dt / kPitchLag);
    double cl = kCL0 + kCLPerDegree * s.alpha + kCLFlaps * flaps;
    if (s.alpha > kStallAlpha) cl *= 0.75;
    const double lift = q * kWingArea * cl;
    const double drag = q * kWingArea * (kCD0 + kInducedDrag * cl * cl + kCDFlaps * flaps);

    if (s.on_ground) {
        const double on_wheels = std::max(0.0, weight - lift);
        const double brakes = (brake_left_ + brake_right_) / 2;
        const double friction = (kRollingFriction + kBrakeFriction * brakes) * on_wheels;
        const double accel = (thrust - drag - (s.speed > 0.05 || thrust < friction ? friction : 0)) / kMass;
        s.speed = std::max(0.0, s.speed + accel * dt);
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

void DefaultAircraft::publish(TokenStore &t) const {
    const State &s = s_;
    const double sigma = density_ratio(s.altitude);
    const double pitch = s.on_ground ? s.alpha : s.path / kDeg + s.alpha;
    const double magnetic = wrap360(s.heading / kDeg - kMagneticVariation);
    const double height = s.altitude - kFieldElevation;
    auto flag = [](bool b) { return b ? 1.0 : 0.0; };

    // Flight
    t.update(61, s.speed * std::sqrt(sigma) / kKnot);                    // indicated airspeed, knots
    t.update(65, vertical_speed_ * 256);                                  // vertical speed, m/s x 256
    t.update(69, clamp(-rudder_ * 90 - (s.on_ground ? 0 : rudder_trim_ * 60), -127, 127));  // ball
    t.update(70, clamp(turn_rate_ * 250, -1000, 1000));                  // turn needle: 4 deg/s full
    t.update(71, kFieldLatitude * kMetresPerDegree + s.y);               // latitude, m north
    t.update(74, s.altitude + (pressure_setting_ - 29.92) * 281);        // indicated altitude, m
    t.update(76, pressure_setting_);                                      // inHg
    t.update(77, pitch);                                                  // degrees, nose up
    t.update(79, wrap360(s.bank / kDeg));                                 // degrees, right wing down
    t.update(80, 0);
    t.update(81, magnetic);
    t.update(86, magnetic);
    const double beacon = std::atan2(kBeaconX - s.x, kBeaconY - s.y) / kDeg;
    t.update(39, wrap360(beacon - s.heading / kDeg));                     // relative bearing of the beacon
    const double marker = std::hypot(s.x - kMarkerX, s.y - kMarkerY);
    t.update(354, flag(marker < kMarkerRadius + 0.5 * height));
    t.update(614, height);                                                // height above ground, m
    t.update(335, 1);                                                     // altitudes in metres
    t.update(341, kSeaLevelTemperature - kLapseRate * s.altitude);       // outside air, °C
    t.update(351, load_factor_ * 620);                                    // g x 620
    t.update(320, brake_left_ * 8 * 2100);                                // brake pressure, kgf/cm² x 2100
    t.update(321, brake_right_ * 8 * 2100);
    // Engine
    t.update(390, s.rpm);
    t.update(391, manifold_mm_ * kPsfPerMmHg);
    t.update(402, power_hp_ * kHeatPerHp);
    t.update(418, oil_pressure_ * kPsfPerKgfCm2);
    t.update(425, fuel_pressure_ * kPsfPerKgfCm2);
    t.update(564, flag(engine_cut_off_));
    t.update(399, flag(magnetos_ >= 2));
    t.update(400, flag(magnetos_ % 2 == 1));
    t.update(304, s.fuel_left / 3.78541);                                 // gallons
    t.update(303, s.fuel_right / 3.78541);
    // Switches and lights
    t.update(13, flag(pitot_heat_));
    t.update(14, flag(landing_light_));
    t.update(369, flag(taxi_light_));
    t.update(619, flag(nav_lights_));
    t.update(363, flag(power_a_));
    t.update(364, flag(power_b_));
    // Flaps and trims
    t.update(329, flaps_);
    t.update(318, elevator_trim_);
    t.update(783, elevator_trim_ / kLeverFull);
    t.update(785, aileron_trim_);
    t.update(787, rudder_trim_);
    // Autopilot
    t.update(103, flag(ap_engaged_));
    t.update(108, flag(ap_pitch_mode_));
    t.update(114, flag(ap_auto_trim_));
    t.update(120, ap_vertical_speed_ * 20);                               // 40: 2 m/s of climb
    t.update(309, ap_engaged_ && !ap_auto_trim_ ? ap_alpha_ * 100 : 0);   // the load trim would take
    // The turboprop switches' tokens
    for (int n = 0; n < 4; ++n) {
        t.update(563 + 10 * n, flag(time_ < turboprop_starters_until_[n]));
        t.update(565 + 10 * n, turboprop_generators_[n]);
    }
}

}  // namespace host
