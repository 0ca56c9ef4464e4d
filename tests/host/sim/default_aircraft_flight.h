// default_aircraft_flight.h - the full default panel with the built-in aircraft, and a pilot's
// ways of flying it for the tests: the cold start with the panel's own switches, and simple
// hands on the stick that hold an airspeed or let the aircraft settle.
#pragma once

#include "sim/default_aircraft.h"
#include "host_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>

class DefaultAircraftFixture : public HostFixture {
protected:
    void SetUp() override {
        trace.keep_for_checks(false);
        run("aircraft default\npanel " PANEL_SOURCE_DIR "/panels/default.cfg\nframe 2\n");
    }
    host::DefaultAircraft &aircraft() { return dynamic_cast<host::DefaultAircraft &>(host.aircraft()); }
    const host::DefaultAircraft::State &state() { return aircraft().state(); }
    static double seconds(int frames) { return frames / 18.0; }
    // What the instruments are fed, in the pilot's units.
    double ias_kmh() { return host.tokens().get(61) * 1.852; }
    double rpm() { return host.tokens().get(390); }
    double manifold_mm() { return host.tokens().get(391) * 0.359144; }
    double height() { return state().altitude - 150; }
    double vertical_speed() { return host.tokens().get(65) / 256; }
    // The model's own pitch attitude, degrees nose up.
    double pitch() { return state().on_ground ? state().alpha : state().path * 180 / 3.14159265358979 + state().alpha; }
    void control(host::Control c, double v) { aircraft().set_control(c, v); }
    void levers(double throttle, double propeller) {
        host.tokens().update(128, throttle * 16384);
        host.tokens().update(129, propeller * 16384);
    }

    // Battery, start breaker, magnetos on both, selector on both tanks; the flywheel spun up for
    // eight seconds, then engaged.
    void start_engine() {
        run("click AZS_Pult 45 10\nclick AZS_zapusk 8 10\n"
            "click Magneto_switch 150 100\nclick Magneto_switch 150 100\nclick Magneto_switch 150 100\n"
            "click FuelSelector 35 5\nframe 2\n"
            "press Starter 0 8\nframe 140\nrelease\npress Starter 20 8\nframe 60\nrelease\nframe 90\n");
    }
    // Frames until `done` holds, at most `limit`; -1 if it never does.
    template <class Done>
    int frames_until(Done done, int limit) {
        for (int n = 1; n <= limit; ++n) {
            host.frame();
            if (done()) return n;
        }
        return -1;
    }
    // `frames` frames with `each` called before every one.
    template <class Each>
    void fly(int frames, Each each) {
        for (int n = 0; n < frames; ++n) {
            each();
            host.frame();
        }
    }
    // A pilot's hand holding an indicated airspeed with the elevator: back when fast and when
    // gaining speed (so that the phugoid dies out), and slowly trimming out the rest.
    void hold_speed(double kmh) {
        const double speed = ias_kmh(), error = speed - kmh;
        const double trend = (speed - last_speed_) * 18;  // km/h per second
        last_speed_ = speed;
        stick_ = std::clamp(stick_ + 0.002 * error / 18, -1.0, 1.0);
        control(host::Control::Elevator, std::clamp(stick_ + 0.01 * error + 0.03 * trend, -1.0, 1.0));
    }
    // Full throttle and propeller, a little back stick: off the ground and up to `metres`.
    void take_off_and_climb_to(double metres) {
        start_engine();
        levers(1, 1);
        control(host::Control::Elevator, 0.5);
        ASSERT_GT(frames_until([&] { return height() > metres; }, 18 * 600), 0) << "never climbed to " << metres << " m";
        stick_ = 0.5;
        last_speed_ = ias_kmh();
    }
    // One figure of the real type's table, printed so that a run of the suite shows it.
    static void figure(const std::string &what, double value, const char *unit) {
        std::printf("figure: %s: %.4g %s\n", what.c_str(), value, unit);
    }

    double stick_ = 0, last_speed_ = 0;
};
