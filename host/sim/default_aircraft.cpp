#include "default_aircraft.h"
#include "default_aircraft_constants.h"

#include <algorithm>
#include <cmath>

namespace host {
using namespace default_model;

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
        ap_alpha_ = ap_integral_ = 0;
        ap_vertical_speed_ = 0;  // engaged, it levels off and holds the heading it was given
        break;
    case 65791:                                                            // autopilot off
        ap_engaged_ = ap_auto_trim_ = ap_pitch_mode_ = false;
        ap_vertical_speed_ = ap_alpha_ = ap_integral_ = 0;
        break;
    case 66042: ap_heading_ = wrap360(int32_t(argument)); break;           // heading to hold
    case 65879: ap_heading_ = wrap360(ap_heading_ + 1); break;             // turn knob right
    case 65880: ap_heading_ = wrap360(ap_heading_ - 1); break;             // turn knob left
    case 65894:                                                            // climb
        ap_vertical_speed_ = std::min(kApMaxVerticalSpeed, ap_vertical_speed_ + kApVerticalSpeedStep);
        break;
    case 65895:                                                            // descend
        ap_vertical_speed_ = std::max(-kApMaxVerticalSpeed, ap_vertical_speed_ - kApVerticalSpeedStep);
        break;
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
    t.update(120, ap_vertical_speed_ * kApVerticalSpeedUnits);           // cm/s: one step is 50
    t.update(309, ap_engaged_ && !ap_auto_trim_ ? ap_alpha_ * 100 : 0);   // the load trim would take
    // The turboprop switches' tokens
    for (int n = 0; n < 4; ++n) {
        t.update(563 + 10 * n, flag(time_ < turboprop_starters_until_[n]));
        t.update(565 + 10 * n, turboprop_generators_[n]);
    }
}

}  // namespace host
