#include "sim/default_aircraft.h"
#include "sim/default_aircraft_constants.h"

#include <algorithm>
#include <cmath>

namespace host {
using namespace default_model;
namespace key = gauge::key;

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

void DefaultAircraft::place(double x, double y, double height) {
    s_.x = x;
    s_.y = y;
    s_.altitude = kFieldElevation + std::max(0.0, height);
    s_.on_ground = height <= 0;
    s_.speed = 0;
    s_.path = 0;
}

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
    case key::kCrankEngine: crank_until_ = time_ + kCrankHold; break;  // crank with the starter
    case key::kEngineCutOffToggle: engine_cut_off_ = !engine_cut_off_; break;  // engine cut-off toggle
    case key::kMixtureTo: mixture_ = clamp(argument / kLeverFull, 0, 1); break;  // mixture 0..16384
    case key::kCarburettorHeatOn: carb_heat_ = true; break;
    case key::kCarburettorHeatOff: carb_heat_ = false; break;
    case key::kMagnetoDown: magnetos_ = std::max(0, magnetos_ - 1); break;  // magneto switch down
    case key::kMagnetoUp: magnetos_ = std::min(3, magnetos_ + 1); break;  // magneto switch up
    case key::kFuelOff: feed_ = 0; break;                       // fuel selector off
    case key::kFuelLeftTanks: feed_ = 1; break;                 // left tanks
    case key::kFuelRightTanks: feed_ = 2; break;                // right tanks
    // Host switches and lights
    case key::kPitotHeatToggle: pitot_heat_ = !pitot_heat_; break;
    case key::kLandingLightsToggle: landing_light_ = !landing_light_; break;
    case key::kTaxiLightsToggle: taxi_light_ = !taxi_light_; break;
    case key::kNavigationLightsToggle: nav_lights_ = !nav_lights_; break;
    case key::kHostPowerSwitchAToggle: power_a_ = !power_a_; break;
    case key::kHostPowerSwitchBToggle: power_b_ = !power_b_; break;
    case key::kPanelLightsOn: panel_lights_ = true; break;
    case key::kPanelLightsOff: panel_lights_ = false; break;
    case key::kPressureSettingUp: pressure_setting_ = std::min(31.0, pressure_setting_ + 0.01); break;
    case key::kPressureSettingDown: pressure_setting_ = std::max(28.0, pressure_setting_ - 0.01); break;
    // Flaps and trims
    case key::kFlapsUpStep: flap_target_ = std::max(0.0, flap_target_ - kFlapKeyStep); break;  // flaps up a step
    case key::kElevatorTrimTo: elevator_trim_target_ = clamp(int32_t(argument), -kLeverFull, kLeverFull); break;
    case key::kRudderTrimRight: rudder_trim_target_ = clamp(rudder_trim_target_ + kTrimStep, -1, 1); break;
    case key::kRudderTrimLeft: rudder_trim_target_ = clamp(rudder_trim_target_ - kTrimStep, -1, 1); break;
    case key::kAileronTrimRight: aileron_trim_target_ = clamp(aileron_trim_target_ + kTrimStep, -1, 1); break;
    case key::kAileronTrimLeft: aileron_trim_target_ = clamp(aileron_trim_target_ - kTrimStep, -1, 1); break;
    // Autopilot
    case key::kAutopilotEngage:                                 // engage or disengage
        ap_engaged_ = !ap_engaged_;
        ap_alpha_ = ap_integral_ = 0;
        ap_vertical_speed_ = 0;  // engaged, it levels off and holds the heading it was given
        break;
    case key::kAutopilotOff:                                    // autopilot off
        ap_engaged_ = ap_auto_trim_ = ap_pitch_mode_ = false;
        ap_vertical_speed_ = ap_alpha_ = ap_integral_ = 0;
        break;
    case key::kHeadingHoldTo: ap_heading_ = wrap360(int32_t(argument)); break;  // heading to hold
    case key::kHeadingHoldUp: ap_heading_ = wrap360(ap_heading_ + 1); break;  // turn knob right
    case key::kHeadingHoldDown: ap_heading_ = wrap360(ap_heading_ - 1); break;  // turn knob left
    case key::kClimbFaster:                                     // climb
        ap_vertical_speed_ = std::min(kApMaxVerticalSpeed, ap_vertical_speed_ + kApVerticalSpeedStep);
        break;
    case key::kDescendFaster:                                   // descend
        ap_vertical_speed_ = std::max(-kApMaxVerticalSpeed, ap_vertical_speed_ - kApVerticalSpeedStep);
        break;
    case key::kHoldLevelFlight: ap_vertical_speed_ = 0; break;  // level off
    // horizon: level, hold heading
    case key::kLevelAndTakeHeading: ap_vertical_speed_ = 0; ap_heading_ = heading_now; break;
    case key::kHeadingMode: break;                              // heading mode: the autopilot always holds its heading
    // an altitude reference the panel sends; this model holds vertical speed
    case key::kAltitudeReference: break;
    case key::kHeadingModeOff: break;                           // heading mode off: nothing to switch either
    case key::kPitchModeOn: ap_pitch_mode_ = true; break;
    case key::kPitchModeOff: ap_pitch_mode_ = false; break;
    case key::kAutoTrimToggle: ap_auto_trim_ = !ap_auto_trim_; break;
    // stabilisation on the gyro-induction compass: always so here
    case key::kStabilisationToggle: break;
    // gyro compass agreement: the compass modules keep their own error
    case key::kCompassAgreement: break;
    default: {  // the turboprop switches: a starter held (token A while held), a generator toggled (B)
        const uint32_t starter = event - key::kTurbopropStarter1, generator = event - key::kTurbopropGenerator1;
        if (event >= key::kTurbopropStarter1 && starter <= 18 && starter % 6 == 0)
            turboprop_starters_until_[starter / 6] = time_ + 0.2;
        else if (event >= key::kTurbopropGenerator1 && generator <= 3)
            turboprop_generators_[generator] = turboprop_generators_[generator] ? 0 : 1;
        break;
    }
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
    t.update(token::kIndicatedAirspeed, s.speed * std::sqrt(sigma) / kKnot);  // indicated airspeed, knots
    t.update(token::kVerticalSpeed, vertical_speed_ * 256);                   // vertical speed, m/s x 256
    t.update(token::kSlipBall, clamp(-rudder_ * 90 - (s.on_ground ? 0 : rudder_trim_ * 60), -127, 127));  // ball
    t.update(token::kTurnRate, clamp(turn_rate_ * 250, -1000, 1000));         // turn needle: 4 deg/s full
    t.update(token::kLatitude, kFieldLatitude * kMetresPerDegree + s.y);      // latitude, m north
    t.update(token::kIndicatedAltitude, s.altitude + (pressure_setting_ - 29.92) * 281);  // indicated altitude, m
    t.update(token::kPressureSetting, pressure_setting_);                     // inHg
    t.update(token::kPitch, pitch);                                           // degrees, nose up
    t.update(token::kBank, wrap360(s.bank / kDeg));                           // degrees, right wing down
    t.update(token::kHorizonSideways, 0);
    t.update(token::kMagneticHeading, magnetic);
    t.update(token::kGyroHeading, magnetic);
    const double beacon = std::atan2(kBeaconX - s.x, kBeaconY - s.y) / kDeg;
    t.update(token::kBeaconBearing, wrap360(beacon - s.heading / kDeg));      // relative bearing of the beacon
    const double marker = std::hypot(s.x - kMarkerX, s.y - kMarkerY);
    t.update(token::kMarkerSignal, flag(marker < kMarkerRadius + 0.5 * height));
    t.update(token::kHeightAboveField, height);                               // height above ground, m
    t.update(token::kAltitudesInMetres, 1);                                   // altitudes in metres
    t.update(token::kOutsideAir, kSeaLevelTemperature - kLapseRate * s.altitude);  // outside air, °C
    t.update(token::kLoadFactor, load_factor_ * 620);                         // g x 620
    t.update(token::kLeftBrake, brake_left_ * 8 * 2100);                      // brake pressure, kgf/cm² x 2100
    t.update(token::kRightBrake, brake_right_ * 8 * 2100);
    // Engine
    t.update(token::kEngineRpm, s.rpm);
    t.update(token::kManifoldPressure, manifold_mm_ * kPsfPerMmHg);
    t.update(token::kEngineHeat, power_hp_ * kHeatPerHp);
    t.update(token::kOilPressure, oil_pressure_ * kPsfPerKgfCm2);
    t.update(token::kFuelPressure, fuel_pressure_ * kPsfPerKgfCm2);
    t.update(token::kEngineCutOff, flag(engine_cut_off_));
    t.update(token::kLeftMagneto, flag(magnetos_ >= 2));
    t.update(token::kRightMagneto, flag(magnetos_ % 2 == 1));
    t.update(token::kLeftTanks, s.fuel_left / 3.78541);                       // gallons
    t.update(token::kRightTanks, s.fuel_right / 3.78541);
    // Switches and lights
    t.update(token::kPitotHeat, flag(pitot_heat_));
    t.update(token::kLandingLights, flag(landing_light_));
    t.update(token::kTaxiLights, flag(taxi_light_));
    t.update(token::kNavigationLights, flag(nav_lights_));
    t.update(token::kHostPowerSwitchA, flag(power_a_));
    t.update(token::kHostPowerSwitchB, flag(power_b_));
    // Flaps and trims
    t.update(token::kFlaps, flaps_);
    t.update(token::kElevatorTrim, elevator_trim_);
    t.update(token::kElevatorTrimFraction, elevator_trim_ / kLeverFull);
    t.update(token::kAileronTrim, aileron_trim_);
    t.update(token::kRudderTrim, rudder_trim_);
    // Autopilot
    t.update(token::kAutopilotEngaged, flag(ap_engaged_));
    t.update(token::kAutopilotPitchMode, flag(ap_pitch_mode_));
    t.update(token::kAutoTrim, flag(ap_auto_trim_));
    t.update(token::kHeldVerticalSpeed, ap_vertical_speed_ * kApVerticalSpeedUnits);  // cm/s: one step is 50
    // the load trim would take
    t.update(token::kElevatorTrimLoad, ap_engaged_ && !ap_auto_trim_ ? ap_alpha_ * 100 : 0);
    // The turboprop switches' tokens
    for (int n = 0; n < 4; ++n) {
        t.update(token::kTurbopropStarter1 + 10 * n, flag(time_ < turboprop_starters_until_[n]));
        t.update(token::kTurbopropGenerator1 + 10 * n, turboprop_generators_[n]);
    }
}

}  // namespace host
