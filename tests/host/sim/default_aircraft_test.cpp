// The built-in aircraft behind the full default panel, flown through the real modules: the cold
// start with the panel's own switches, fuel burn, flaps and trims, and the engine stopped by
// mixture and magnetos. The flight figures of the real type are checked in
// default_aircraft_figures_test.cpp, the autopilot in default_autopilot_test.cpp.
#include "default_aircraft_flight.h"

namespace {

constexpr double kIdleRpm = 550, kTankCapacity = 600, kFlapTravel = 12, kElevatorTrimRate = 600;

using DefaultAircraftFlight = DefaultAircraftFixture;

TEST_F(DefaultAircraftFlight, ColdEngineStartsWithThePanelsOwnSwitchesAndIdles) {
    EXPECT_FALSE(state().running);
    EXPECT_EQ(host.tokens().get(564), 1) << "the engine starts cut off";
    start_engine();
    EXPECT_TRUE(state().running);
    EXPECT_NEAR(host.tokens().get(390), kIdleRpm, 20);
    EXPECT_EQ(host.tokens().get(564), 0);
    EXPECT_GT(host.tokens().get(418) * 0.0004882, 3) << "oil pressure in kgf/cm²";
}

TEST_F(DefaultAircraftFlight, FuelFallsAtTheEnginesBurn) {
    start_engine();
    const double before = state().fuel_left + state().fuel_right;
    EXPECT_LT(before, 2 * kTankCapacity);  // the start used a little
    run("frame 1800\n");                   // 100 s at idle
    const double burnt = before - (state().fuel_left + state().fuel_right);
    EXPECT_NEAR(burnt, state().fuel_flow * 100 / 3600, 0.02) << "the tanks fall at the flow the engine burns";
    EXPECT_GT(state().fuel_flow, 5) << "l/h at idle";
    EXPECT_LT(state().fuel_flow, 40);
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

// Lean cut-off with the mixture lever, held: the engine stops.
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

namespace {

// Full power with the cowl and oil-cooler flaps shut: the oil overheats and the panel cuts the
// mixture for two ticks at a time. Each cut is a cough: the rpm dips and picks up again.
TEST_F(DefaultAircraftFlight, AnOverheatCoughDipsTheRpmAndTheEnginePicksUp) {
    take_off_and_climb_to(200);
    trace.keep_for_checks(true);
    keys();
    auto cutting = [&] {
        for (const std::string &k : keys())
            if (k == "65773 0") return true;
        return false;
    };
    int coughs = 0;
    for (int limit = 18 * 1800; coughs < 3 && limit > 0; --limit) {
        host.frame();
        if (!cutting()) continue;
        ++coughs;
        SCOPED_TRACE("cough " + std::to_string(coughs));
        const double before = rpm();
        double lowest = before;
        fly(18, [&] { lowest = std::min(lowest, rpm()); });
        figure("rpm dip in a cough", before - lowest, "rev/min");
        EXPECT_GT(before - lowest, 50) << "the cough shows on the tachometer";
        run("frame 90\n");
        EXPECT_TRUE(state().running);
        EXPECT_NEAR(rpm(), before, 20) << "picked up again";
        keys();
    }
    EXPECT_EQ(coughs, 3) << "the oil never overheated";
}

// On the ground at the field (150 m): the altimeter's knob winds the pressure setting, and the
// reading follows as a pressure altimeter's does, 281 m higher for each inch of mercury wound
// up; each wheel brake reaches its own gauge, 8 kgf/cm² at full pressure (token units x 2100).
TEST_F(DefaultAircraftFlight, TheAltimetersKnobAndEachBrakeReachTheirInstruments) {
    ASSERT_NEAR(host.tokens().get(74), 150, 0.5) << "the field's elevation at the standard setting";
    const struct {
        const char *half;
        double way;  // up or down
    } turns[] = {{"85 150", 1}, {"65 150", -1}, {"65 150", -1}};
    for (const auto &t : turns) {
        SCOPED_TRACE(t.half);
        const double setting = host.tokens().get(76), reading = host.tokens().get(74);
        run(std::string("press Altimeter ") + t.half + "\nframe 30\nrelease\nframe\n");
        const double wound = host.tokens().get(76) - setting;
        EXPECT_GT(wound * t.way, 0.2) << "the right half winds it up, the left half down";
        EXPECT_NEAR(host.tokens().get(74) - reading, wound * 281, 0.5);
    }
    const struct {
        double left, right;
    } brakes[] = {{1, 0}, {0, 1}, {0.5, 0.25}};
    for (const auto &b : brakes) {
        control(host::Control::LeftBrake, b.left);
        control(host::Control::RightBrake, b.right);
        run("frame\n");
        EXPECT_NEAR(host.tokens().get(320) / 2100, 8 * b.left, 1e-9) << b.left << " " << b.right;
        EXPECT_NEAR(host.tokens().get(321) / 2100, 8 * b.right, 1e-9) << b.left << " " << b.right;
    }
}

}  // namespace
