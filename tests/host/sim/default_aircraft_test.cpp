// The built-in aircraft behind the full default panel, flown through the real modules: the cold
// start with the panel's own switches, the take-off run, level flight on the autopilot, fuel burn,
// flaps and trims, and the engine stopped by mixture and magnetos. Figures are worked out from the
// model's stated constants.
#include "default_aircraft.h"
#include "host_fixture.h"

#include <cmath>

namespace {

using host::Control;
using host::DefaultAircraft;

// The model's constants the checks are worked out from (the host's README states them).
constexpr double kMass = 5250, kWingArea = 71.5, kCL0 = 0.25, kCLPerDegree = 0.085, kGroundPitch = 10;
constexpr double kFieldElevation = 150, kIdleRpm = 550, kTankCapacity = 600;
constexpr double kFuelBurnIdle = 40, kFuelBurnPerHp = 0.2, kFlapTravel = 12, kElevatorTrimRate = 600;

class DefaultAircraftFlight : public HostFixture {
protected:
    void SetUp() override {
        trace.keep_for_checks(false);
        run("aircraft default\npanel " PANEL_SOURCE_DIR "/panels/default.cfg\nframe 2\n");
    }
    DefaultAircraft &aircraft() { return dynamic_cast<DefaultAircraft &>(host.aircraft()); }
    const DefaultAircraft::State &state() { return aircraft().state(); }
    double seconds(int frames) const { return frames / 18.0; }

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
};

TEST_F(DefaultAircraftFlight, ColdEngineStartsWithThePanelsOwnSwitchesAndIdles) {
    EXPECT_FALSE(state().running);
    EXPECT_EQ(host.tokens().get(564), 1) << "the engine starts cut off";
    start_engine();
    EXPECT_TRUE(state().running);
    EXPECT_NEAR(host.tokens().get(390), kIdleRpm, 20);
    EXPECT_EQ(host.tokens().get(564), 0);
    EXPECT_GT(host.tokens().get(418) * 0.0004882, 3) << "oil pressure in kgf/cm²";
}

TEST_F(DefaultAircraftFlight, FullThrottleLiftsOffInAShortRoll) {
    start_engine();
    run("throttle 1\npropeller 1\ncontrol elevator 0.5\n");
    const double y0 = state().y;
    const int frames = frames_until([&] { return !state().on_ground; }, 18 * 60);
    ASSERT_GT(frames, 0) << "never lifted off";
    const double roll = state().y - y0, time = seconds(frames);
    EXPECT_GE(roll, 100);
    EXPECT_LE(roll, 400);
    EXPECT_GE(time, 5);
    EXPECT_LE(time, 25);
    // At lift-off the lift of the tail-down attitude carries the weight.
    const double rho = 1.225 * std::pow(1 - 2.2558e-5 * kFieldElevation, 4.256);
    const double v_lift_off = std::sqrt(2 * kMass * 9.80665 / (rho * kWingArea * (kCL0 + kCLPerDegree * kGroundPitch)));
    EXPECT_NEAR(state().speed, v_lift_off, 0.02 * v_lift_off);
    EXPECT_LT(state().speed * 3.6, 225) << "well below the middle of the airspeed scale";
}

TEST_F(DefaultAircraftFlight, AutopilotHoldsHeadingAndAltitudeInCruise) {
    start_engine();
    run("throttle 1\npropeller 1\ncontrol elevator 0.5\nframe 1800\n");  // a climb of 100 s
    ASSERT_GT(state().altitude - kFieldElevation, 80);
    // Cruise power; the autopilot's power switch and engage button, on the autopilot panel.
    run("throttle 0.7\npropeller 0.8\ncontrol elevator 0\n"
        "click Wen.Kiru.Autopilot 106 265\nframe\nclick Wen.Kiru.Autopilot 178 276\nframe 360\n");
    ASSERT_EQ(host.tokens().get(103), 1) << "engaged";
    const double heading = host.tokens().get(81), altitude = state().altitude;
    double worst_heading = 0, worst_altitude = 0;
    for (int n = 0; n < 18 * 60; ++n) {
        host.frame();
        worst_heading = std::max(worst_heading, std::fabs(std::remainder(host.tokens().get(81) - heading, 360.0)));
        worst_altitude = std::max(worst_altitude, std::fabs(state().altitude - altitude));
    }
    EXPECT_LT(worst_heading, 2);
    EXPECT_LT(worst_altitude, 30);
    // Engine figures in their normal ranges.
    EXPECT_GT(host.tokens().get(390), 1600);
    EXPECT_LT(host.tokens().get(390), 2200);
}

TEST_F(DefaultAircraftFlight, FuelFallsAtTheEnginesBurn) {
    start_engine();
    const double before = state().fuel_left + state().fuel_right;
    EXPECT_LT(before, 2 * kTankCapacity);  // the start used a little
    run("frame 1800\n");                   // 100 s at idle
    const double burnt = before - (state().fuel_left + state().fuel_right);
    // At idle the engine gives a few tens of horsepower: 40 l/h plus 0.2 l/h each.
    EXPECT_GT(burnt, kFuelBurnIdle * 100 / 3600);
    EXPECT_LT(burnt, (kFuelBurnIdle + kFuelBurnPerHp * 100) * 100 / 3600);
    EXPECT_GT(host.tokens().get(304) + host.tokens().get(303), 0);
}

TEST_F(DefaultAircraftFlight, FlapsAndTrimsMoveAtTheirTravelRates) {
    run("control flaps 1\n");
    const int down = frames_until([&] { return host.tokens().get(329) >= 16384; }, 18 * 30);
    EXPECT_NEAR(seconds(down), kFlapTravel, 0.2);
    // The flap button raises them a step; the elevator trim switch moves the trim, not at once.
    run("click FlapsKey 10 10\nframe 1\n");
    EXPECT_LT(host.tokens().get(329), 16384);
    run("click AZS_Pult 45 10\nframe 2\nclick ElevatorTrimKey 14 30\nframe\n");
    EXPECT_NEAR(host.tokens().get(318), kElevatorTrimRate / 18, 1e-9) << "one frame of travel";
    run("frame 18\n");
    EXPECT_EQ(host.tokens().get(318), 66) << "the switch's step";
}

// Lean cut-off with the mixture lever; the magneto switch to 0.
TEST_F(DefaultAircraftFlight, CuttingTheMixtureStopsTheEngine) {
    start_engine();
    ASSERT_TRUE(state().running);
    run("press Throttle 10 10\nframe 120\nrelease\nframe 40\n");
    EXPECT_FALSE(state().running);
    EXPECT_LT(host.tokens().get(390), 200);
}

TEST_F(DefaultAircraftFlight, TheMagnetosOffStopTheEngine) {
    start_engine();
    ASSERT_TRUE(state().running);
    run("click Magneto_switch 10 100\nclick Magneto_switch 10 100\nclick Magneto_switch 10 100\nframe 40\n");
    EXPECT_EQ(host.tokens().get(399) + host.tokens().get(400), 0);
    EXPECT_FALSE(state().running);
}

}  // namespace
