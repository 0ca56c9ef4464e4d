// The built-in aircraft's autopilot, worked from its own panel ("Wen.Kiru.Autopilot"): engaged
// from steady cruise it holds height, vertical speed and attitude without a swing, its
// auto-trim runs at the trim motor's rate, and its climb and descent switches climb and descend.
#include "default_aircraft_flight.h"

#include <algorithm>

namespace {

using host::Control;

constexpr double kTrimMotorPerFrame = 600.0 / 18;  // token 318 units: the motor's 600 a second

class Autopilot : public DefaultAircraftFixture {
protected:
    // Up to 500 m, cruise power, a minute's steady flight at 180 km/h; then the autopilot's
    // power switch and engage button.
    void engage_in_cruise(bool auto_trim) {
        take_off_and_climb_to(350);
        levers(0.7, 0.8);
        fly(18 * 60, [&] { hold_speed(180); });
        run("click Wen.Kiru.Autopilot 106 265\nframe\n");
        if (auto_trim) run("click Wen.Kiru.Autopilot 35 265\nframe\n");
        run("click Wen.Kiru.Autopilot 178 276\nframe\n");
        ASSERT_EQ(host.tokens().get(103), 1) << "engaged";
        ASSERT_EQ(host.tokens().get(114), auto_trim ? 1 : 0) << "auto-trim";
    }
    // The left descent/climb switch held for `frames`: its lower half climbs, its upper descends.
    void hold_switch(bool climb, int frames) {
        run(std::string(climb ? "press Wen.Kiru.Autopilot 47 121\n" : "press Wen.Kiru.Autopilot 47 91\n") +
            "frame " + std::to_string(frames) + "\nrelease\nframe\n");
    }
    void holds_level_flight(bool auto_trim);
};

void Autopilot::holds_level_flight(bool auto_trim) {
    engage_in_cruise(auto_trim);
    const double altitude = state().altitude, heading = host.tokens().get(81), attitude = pitch();
    double worst_height = 0, worst_vs = 0, worst_pitch = 0, worst_heading = 0, worst_trim_step = 0;
    double late_vs_low = 1e9, late_vs_high = -1e9;
    double trim = host.tokens().get(318);
    for (int n = 0; n < 18 * 180; ++n) {
        host.frame();
        worst_height = std::max(worst_height, std::fabs(state().altitude - altitude));
        worst_vs = std::max(worst_vs, std::fabs(vertical_speed()));
        worst_pitch = std::max(worst_pitch, std::fabs(pitch() - attitude));
        worst_heading = std::max(worst_heading, std::fabs(std::remainder(host.tokens().get(81) - heading, 360.0)));
        worst_trim_step = std::max(worst_trim_step, std::fabs(host.tokens().get(318) - trim));
        trim = host.tokens().get(318);
        if (n >= 18 * 120) late_vs_low = std::min(late_vs_low, vertical_speed()), late_vs_high = std::max(late_vs_high, vertical_speed());
    }
    const char *how = auto_trim ? " with auto-trim" : "";
    figure(std::string("autopilot height swing") + how, worst_height, "m");
    figure(std::string("autopilot vertical-speed swing") + how, worst_vs, "m/s");
    figure(std::string("autopilot pitch swing") + how, worst_pitch, "degrees");
    figure(std::string("autopilot cruise speed") + how, ias_kmh(), "km/h");
    EXPECT_LT(worst_height, 15);
    EXPECT_LT(worst_vs, 1);
    EXPECT_LT(worst_pitch, 5);
    EXPECT_LT(worst_heading, 2);
    EXPECT_LT(late_vs_high - late_vs_low, 0.2) << "no sustained oscillation in the third minute";
    EXPECT_LE(worst_trim_step, kTrimMotorPerFrame + 1e-9) << "the trim moves at its motor's rate";
    if (auto_trim) {
        EXPECT_NE(host.tokens().get(318), 0) << "the trim took the load";
        EXPECT_LT(std::fabs(host.tokens().get(309)), 1e-9);
    }
}

TEST_F(Autopilot, EngagedInCruiseHoldsHeightAndAttitudeWithoutASwing) { holds_level_flight(false); }

TEST_F(Autopilot, WithAutoTrimTheTrimTakesTheLoadAtItsMotorsRate) { holds_level_flight(true); }

TEST_F(Autopilot, TheClimbAndDescentSwitchesClimbAndDescendUntilTheHorizonButton) {
    engage_in_cruise(false);
    const double start = height();
    hold_switch(true, 54);  // three seconds
    EXPECT_GT(host.tokens().get(120), 40) << "the held climb outlasts the panel's level-off rule";
    EXPECT_EQ(number("icon Wen.Kiru.Autopilot 9"), 2) << "the lever shows the climb";
    run("frame 540\n");
    figure("autopilot climb after the switch held 3 s", vertical_speed(), "m/s");
    EXPECT_GT(vertical_speed(), 2);
    EXPECT_GT(height() - start, 50);
    hold_switch(false, 54);
    EXPECT_LT(host.tokens().get(120), -40);
    EXPECT_EQ(number("icon Wen.Kiru.Autopilot 9"), 1) << "the lever shows the descent";
    run("frame 540\n");
    EXPECT_LT(vertical_speed(), -2);
    // The horizon button: level flight again.
    run("click Wen.Kiru.Autopilot 183 352\nframe 540\n");
    EXPECT_EQ(host.tokens().get(120), 0);
    EXPECT_LT(std::fabs(vertical_speed()), 1);
}

// The hold's response to a climb of 1 m/s set with the switch just after engaging in steady
// cruise: how soon it reaches it, how far past it it swings and how soon it stays within a tenth
// of it, counted from the press. A hold whose gains are off (too weak a correction, too little
// damping, too strong an integral) is slow or swings, though it climbs in the end.
TEST_F(Autopilot, AClimbSetWithTheSwitchIsCapturedPromptlyWithoutOvershootAndSettles) {
    engage_in_cruise(false);
    run("press Wen.Kiru.Autopilot 47 121\n");
    int n = frames_until([&] { return host.tokens().get(120) >= 100; }, 18 * 5);
    ASSERT_GT(n, 0) << "the switch never set 1 m/s";
    run("release\n");
    ASSERT_EQ(host.tokens().get(120), 100) << "two steps: one past the level-off band";
    int capture = -1, settled = 0;
    double most = 0;
    for (; n <= 18 * 30; ++n) {
        host.frame();
        const double vs = vertical_speed();
        if (capture < 0 && vs >= 0.9) capture = n;
        most = std::max(most, vs);
        if (std::fabs(vs - 1) > 0.1) settled = n;
    }
    figure("autopilot time to 90% of a 1 m/s climb", seconds(capture), "s");
    figure("autopilot overshoot of a 1 m/s climb", most - 1, "m/s");
    figure("autopilot settling within 10% of a 1 m/s climb", seconds(settled), "s");
    ASSERT_GT(capture, 0) << "never reached 90% of it";
    EXPECT_LT(seconds(capture), 2.8);
    EXPECT_LT(most - 1, 0.06);
    EXPECT_LT(seconds(settled), 4);
}

}  // namespace
