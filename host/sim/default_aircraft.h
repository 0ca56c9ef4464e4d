// default_aircraft.h - the built-in model of the biplane behind the panel: engine, flight,
// navigation aids and autopilot, stepped once per host frame, a pure function of its inputs.
//
// It answers every key event the modules send and writes every token they read, in the units
// each module uses (the host's README lists them). Its constants are in
// default_aircraft_constants.h, each with its unit; the engine, the airframe and the autopilot
// are stepped in files of their own.
#pragma once

#include "core/aircraft.h"

namespace host {

class DefaultAircraft final : public AircraftModel {
public:
    DefaultAircraft();
    const char *name() const override { return "default"; }
    void step(TokenStore &tokens) override;
    void key_event(TokenStore &tokens, uint32_t event, uint32_t argument) override;
    bool set_control(Control control, double value) override;
    double control(Control control) const override;

    // For tests and the viewer's title: where the aircraft is.
    struct State {
        double x = 0, y = 0;          // m east and north of the runway's start
        double altitude = 0;          // m above sea level
        double speed = 0;             // true airspeed, m/s
        double path = 0;              // flight-path angle, rad
        double heading = 0;           // true, rad
        double bank = 0;              // rad, right wing down positive
        double alpha = 0;             // angle of attack, degrees
        bool on_ground = true;
        double rpm = 0;
        bool running = false;
        double power_hp = 0;          // shaft power
        double fuel_flow = 0;         // l/h
        double fuel_left = 0, fuel_right = 0;  // litres
    };
    const State &state() const { return s_; }
    // What the panel commands, for a model that passes the commands on.
    double mixture() const { return mixture_; }
    bool cranking() const { return time_ < crank_until_; }
    bool carb_heat() const { return carb_heat_; }
    double autopilot_heading() const { return ap_heading_; }
    // Positions set elsewhere (FlightGear's, when the panel joins it in flight), taken at once.
    void set_magnetos(int magnetos) { magnetos_ = magnetos < 0 ? 0 : magnetos > 3 ? 3 : magnetos; }
    void set_elevator_trim(double value);  // token 318 units
    void set_aileron_trim(double value);   // -1..1
    void set_rudder_trim(double value);    // -1..1
    void set_pressure_setting(double inhg) { pressure_setting_ = inhg; }
    void set_autopilot_heading(double degrees) { ap_heading_ = degrees; }
    // Puts the aircraft `height` metres above the field at x, y (m east and north of the
    // runway's start), at rest: on its wheels at height 0, else in the air with no speed. For
    // tests of what depends on where it is (the marker's cone, the beacon's bearing).
    void place(double x, double y, double height);

private:
    void substep(TokenStore &tokens, double dt);
    void step_engine(TokenStore &tokens, double dt);
    void step_flight(TokenStore &tokens, double dt);
    void step_autopilot(double dt, double &aileron, double &alpha_adjust);
    void step_actuators(double dt);
    double propeller_thrust(double rho);
    void publish(TokenStore &tokens) const;

    State s_;
    // Controls
    double elevator_ = 0, aileron_ = 0, rudder_ = 0, brake_left_ = 0, brake_right_ = 0, flap_lever_ = 0;
    // Engine inputs the modules command
    double mixture_ = 1;              // 0..1 (key event 65773)
    bool carb_heat_ = false;
    int magnetos_ = 0;                // 0 off, 1 right, 2 left, 3 both
    double crank_until_ = -1;         // s: the starter turns the engine until then
    int feed_ = 0;                    // 0 off, 1 left tanks, 2 right tanks
    double carburettor_fuel_ = 0;     // s of running left in the float chamber
    double starved_ = 0;              // s the engine has turned with too lean a mixture to fire
    double fuel_flow_ = 0;            // l/h
    double thrust_ = 0;               // N, the propeller's at the last step
    bool stalled_ = false;            // the wing's flow has broken away
    double time_ = 0;                 // s since the model started
    double power_hp_ = 0, manifold_mm_ = 760, fuel_pressure_ = 0, oil_pressure_ = 0, load_factor_ = 1;
    double turn_rate_ = 0;            // deg/s
    double vertical_speed_ = 0;       // m/s
    // Actuators: flaps 0..16384, trims in their token units
    double flaps_ = 0, flap_target_ = 0;
    double elevator_trim_ = 0, elevator_trim_target_ = 0;      // token 318 units
    double aileron_trim_ = 0, aileron_trim_target_ = 0;        // -1..1
    double rudder_trim_ = 0, rudder_trim_target_ = 0;
    // Autopilot
    bool ap_engaged_ = false, ap_auto_trim_ = false, ap_pitch_mode_ = false;
    double ap_heading_ = 0;           // degrees magnetic
    double ap_vertical_speed_ = 0;    // m/s
    double ap_integral_ = 0;          // degrees: the pitch hold's integral part (its steady load)
    double ap_alpha_ = 0;             // degrees of angle of attack the pitch hold asks in all
    double ap_last_pitch_ = 0;        // degrees, for the pitch rate
    // Host switches the modules toggle
    bool pitot_heat_ = false, landing_light_ = false, taxi_light_ = false, nav_lights_ = false;
    bool power_a_ = false, power_b_ = false, panel_lights_ = false;
    bool engine_cut_off_ = true;
    double pressure_setting_ = 29.92;  // inHg
    double turboprop_generators_[4] = {0, 0, 0, 0};
    double turboprop_starters_until_[4] = {-1, -1, -1, -1};
};

}  // namespace host
