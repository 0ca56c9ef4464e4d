// The built-in aircraft against the real type's figures, flown through the panel's own
// controls as a pilot would: take-off runs, climb, glide, stall, the landing run, the engine's
// burn, boost, mixture and magnetos. Each test prints its figures ("figure: ...") for the table
// in the host's README.
#include "default_aircraft_flight.h"

#include <algorithm>
#include <vector>

namespace {

using host::Control;

class Figures : public DefaultAircraftFixture {
protected:
    struct TakeOff;
    struct Stall;
    void take_off(const TakeOff &t);
    void stall(const Stall &t);
};

struct Figures::TakeOff {
    const char *name;
    double flaps;
    double lowest_kmh, highest_kmh;  // lift-off speed
    double shortest_m, longest_m;    // run from brake release
};

void Figures::take_off(const TakeOff &t) {
    {
        start_engine();
        control(Control::Flaps, t.flaps);
        control(Control::Elevator, 0.5);
        run("frame 250\n");  // the flaps down
        const double y0 = state().y;
        levers(1, 1);
        int lift_offs = 0;
        double lift_off_kmh = 0, run_m = 0;
        bool was_on_ground = true;
        fly(18 * 60, [&] {
            if (was_on_ground && !state().on_ground) {
                if (++lift_offs == 1) lift_off_kmh = ias_kmh(), run_m = state().y - y0;
            }
            was_on_ground = state().on_ground;
        });
        figure(std::string("lift-off ") + t.name, lift_off_kmh, "km/h");
        figure(std::string("take-off run ") + t.name, run_m, "m");
        EXPECT_EQ(lift_offs, 1) << "one clean lift-off";
        EXPECT_GE(lift_off_kmh, t.lowest_kmh);
        EXPECT_LE(lift_off_kmh, t.highest_kmh);
        EXPECT_GE(run_m, t.shortest_m);
        EXPECT_LE(run_m, t.longest_m);
        EXPECT_GT(height(), 30) << "climbing away";
    }
}

TEST_F(Figures, TakeOffFlapsUpLiftsOffOnceAtTheRealTypesSpeedAndDistance) {
    take_off({"flaps up", 0, 105, 115, 250, 300});
}

TEST_F(Figures, TakeOffWithFlapsLiftsOffOnceAtTheRealTypesSpeedAndDistance) {
    take_off({"full flaps", 1, 80, 85, 170, 200});
}

// With the stick and trim centred the tail comes up as speed builds and the aircraft flies off
// at the attitude it then keeps.
TEST_F(Figures, AStickNeutralTakeOffLeavesTheGroundOnce) {
    start_engine();
    levers(1, 1);
    int lift_offs = 0;
    bool was_on_ground = true;
    fly(18 * 90, [&] {
        lift_offs += was_on_ground && !state().on_ground;
        was_on_ground = state().on_ground;
    });
    EXPECT_EQ(lift_offs, 1);
    EXPECT_GT(height(), 30);
}

// Idle power, brakes off: the propeller's static thrust at idle is a few hundred newtons.
TEST_F(Figures, AtIdleWithTheBrakesOffTheAircraftCreepsNoFasterThanAWalk) {
    start_engine();
    const double y0 = state().y;
    run("frame 360\n");
    figure("idle creep in 20 s", state().y - y0, "m");
    EXPECT_LT(state().y - y0, 20);
    EXPECT_LT(state().speed, 1.5) << "m/s";
}

// The run-up before take-off: full brakes hold the aircraft at take-off power; half brakes do
// not (the thrust passes the grip they give), and once rolling it gathers speed.
TEST_F(Figures, FullBrakesHoldTheAircraftAtTakeOffPower) {
    start_engine();
    control(Control::Brakes, 1);
    levers(1, 1);
    const double y0 = state().y;
    run("frame 360\n");
    figure("run-up on full brakes, 20 s at take-off power", state().y - y0, "m");
    figure("power in the run-up", state().power_hp, "hp");
    EXPECT_NEAR(state().power_hp, 1000, 30) << "take-off power";
    EXPECT_EQ(state().y, y0) << "held";
    EXPECT_EQ(state().speed, 0);
    control(Control::Brakes, 0.5);
    run("frame 90\n");
    EXPECT_GT(state().y - y0, 10) << "half brakes do not hold it";
    control(Control::Brakes, 0);
}

TEST_F(Figures, ClimbsAtNominalPowerAtTheRealTypesRate) {
    take_off_and_climb_to(300);
    // Nominal power: 2100 rev/min, 900 mm Hg; the stick holding 140 km/h.
    levers((900.0 - 300) / 750, 0.9);
    fly(18 * 120, [&] { hold_speed(140); });
    const double h0 = height();
    fly(18 * 30, [&] { hold_speed(140); });
    const double climb = (height() - h0) / 30;
    figure("climb at 140 km/h, nominal power", climb, "m/s");
    figure("nominal power", state().power_hp, "hp");
    EXPECT_NEAR(ias_kmh(), 140, 5);
    EXPECT_GE(climb, 3);
    EXPECT_LE(climb, 4);
}

TEST_F(Figures, GlidesAtIdleEightToTenToOne) {
    take_off_and_climb_to(800);
    levers(0, 1);
    fly(18 * 40, [&] { hold_speed(135); });
    const double x0 = state().x, y0 = state().y, h0 = height();
    fly(18 * 40, [&] { hold_speed(135); });
    const double ratio = std::hypot(state().x - x0, state().y - y0) / (h0 - height());
    figure("glide at idle, 135 km/h", ratio, ": 1");
    EXPECT_GE(ratio, 8);
    EXPECT_LE(ratio, 10);
}

struct Figures::Stall {
    const char *name;
    double flaps, lowest_kmh, highest_kmh;
};

// Power off, the stick brought back slowly to the stop at neutral trim: the speed falls to the
// stall, the nose drops and the aircraft sinks; the stick forward recovers.
void Figures::stall(const Stall &t) {
    {
        take_off_and_climb_to(1000);
        levers(0, 1);
        control(Control::Flaps, t.flaps);
        fly(18 * 30, [&] { hold_speed(150); });
        // The slowest speed is the stall; the attitude and sink are watched for five seconds after.
        double slowest = 1e9, pitch_at_stall = 0, lowest_pitch = 90, sink = 0;
        int since_stall = 0;
        double stick = stick_;
        fly(18 * 90, [&] {
            stick = std::min(1.0, stick + 0.03 / 18);
            control(Control::Elevator, stick);
            if (ias_kmh() < slowest) slowest = ias_kmh(), pitch_at_stall = pitch(), lowest_pitch = 90, sink = 0, since_stall = 0;
            if (++since_stall < 18 * 5) lowest_pitch = std::min(lowest_pitch, pitch()), sink = std::min(sink, vertical_speed());
        });
        ASSERT_EQ(stick, 1.0);
        const double nose_drop = pitch_at_stall - lowest_pitch;
        figure(std::string("stall ") + t.name, slowest, "km/h");
        figure(std::string("nose drop at the stall ") + t.name, nose_drop, "degrees");
        figure(std::string("sink at the stall ") + t.name, sink, "m/s");
        EXPECT_GE(slowest, t.lowest_kmh);
        EXPECT_LE(slowest, t.highest_kmh);
        EXPECT_GT(nose_drop, 5) << "degrees below the attitude at the stall";
        EXPECT_LT(sink, -4) << "m/s";
        control(Control::Elevator, 0);
        const double h = height();
        run("frame 360\n");
        EXPECT_GT(ias_kmh(), 1.2 * slowest) << "recovered with the stick forward";
        EXPECT_LT(state().alpha, 10);
        EXPECT_GT(vertical_speed(), sink);
        EXPECT_GT(height(), h - 200);
    }
}

TEST_F(Figures, StallsFlapsUpWithFullBackStickAtTheRealTypesSpeedAndRecovers) { stall({"flaps up", 0, 85, 95}); }

TEST_F(Figures, StallsWithFullFlapsAtTheRealTypesSpeedAndRecovers) { stall({"full flaps", 1, 65, 75}); }

// The landing run: on the wheels at 85 km/h, power off, full brakes, stick back.
TEST_F(Figures, TheLandingRunWithFullBrakesIsTheRealTypes) {
    start_engine();
    control(Control::Elevator, -0.5);  // the tail up, so it keeps the ground
    levers(1, 1);
    ASSERT_GT(frames_until([&] { return ias_kmh() >= 85; }, 18 * 60), 0);
    ASSERT_TRUE(state().on_ground);
    levers(0, 1);
    control(Control::Elevator, 1);
    control(Control::Brakes, 1);
    const double y0 = state().y, v0 = state().speed;
    const int frames = frames_until([&] { return state().speed < 0.1; }, 18 * 60);
    const double run_m = state().y - y0;
    figure("landing run, full brakes from 85 km/h", run_m, "m");
    figure("braking deceleration", v0 / seconds(frames), "m/s²");
    EXPECT_GE(run_m, 170);
    EXPECT_LE(run_m, 225);
    EXPECT_NEAR(v0 / seconds(frames), 1.5, 0.3);
    EXPECT_TRUE(state().on_ground);
}

TEST_F(Figures, TakeOffPowerBurnsWhatTheRealEngineBurns) {
    start_engine();
    levers(1, 1);
    control(Control::Elevator, 0.5);
    run("frame 360\n");
    const double before = state().fuel_left + state().fuel_right;
    run("frame 1080\n");
    const double burn = (before - state().fuel_left - state().fuel_right) * 60;
    figure("burn at take-off power", burn, "l/h");
    figure("take-off power", state().power_hp, "hp");
    figure("specific consumption at take-off power", burn * 0.72 / state().power_hp, "kg/hp/h");
    EXPECT_NEAR(state().power_hp, 1000, 20);
    EXPECT_GE(burn, 450);
    EXPECT_LE(burn, 520);
}

// The supercharger holds full-throttle boost to 1500 m; above it the manifold pressure falls.
TEST_F(Figures, FullThrottleBoostHoldsToTheRatedAltitude) {
    start_engine();
    levers(1, 1);
    control(Control::Elevator, 0.5);
    run("frame 180\n");
    const double ground = manifold_mm();
    ASSERT_GT(frames_until([&] { return height() + 150 > 1000; }, 18 * 600), 0);
    const double at_1000 = manifold_mm();
    ASSERT_GT(frames_until([&] { return height() + 150 > 2500; }, 18 * 900), 0);
    const double at_2500 = manifold_mm();
    figure("full-throttle boost at 1000 m", at_1000, "mm Hg");
    figure("full-throttle boost at 2500 m", at_2500, "mm Hg");
    EXPECT_NEAR(ground, 1050, 5);
    EXPECT_NEAR(at_1000, 1050, 5);
    EXPECT_LT(at_2500, 950);
    EXPECT_GT(at_2500, 850);
}

// On the ground with the brakes on, a part throttle: the mixture lever and one magneto.
TEST_F(Figures, MixtureAndMagnetosChangeThePowerAsTheRealEngines) {
    start_engine();
    control(Control::Brakes, 1);
    levers(0.3, 1);
    run("frame 180\n");
    const double rich = rpm();
    run("press Throttle 10 10\nframe 10\nrelease\nframe 180\n");  // ten clicks leaner: best power
    const double best = rpm();
    run("press Throttle 10 10\nframe 55\nrelease\nframe 90\n");  // lean, rough
    std::vector<double> lean;
    fly(18 * 5, [&] { lean.push_back(rpm()); });
    const auto [low, high] = std::minmax_element(lean.begin(), lean.end());
    run("press Throttle 10 70\nframe 90\nrelease\nframe 180\n");  // back to full rich
    ASSERT_NEAR(rpm(), rich, 1);
    run("click Magneto_switch 10 100\nframe 90\n");  // one magneto
    const double one_magneto = rpm();
    figure("rpm at full rich", rich, "rev/min");
    figure("rpm at best power mixture", best, "rev/min");
    figure("rpm lean, lowest", *low, "rev/min");
    figure("rpm lean, highest", *high, "rev/min");
    figure("magneto drop", rich - one_magneto, "rev/min");
    EXPECT_GT(best, rich) << "best power a little leaner than full rich";
    EXPECT_LT(best, rich + 30);
    EXPECT_LT(*high, rich - 100) << "lean: weak";
    EXPECT_GT(*high - *low, 30) << "lean: rough";
    EXPECT_TRUE(state().running);
    EXPECT_GE(rich - one_magneto, 40);
    EXPECT_LE(rich - one_magneto, 80);
}

// Cruise at about 60% power on the autopilot, cowl flaps 0.6 open and the oil cooler 0.4, read
// on the panel's own instruments once the temperatures have settled (the cylinder heads take
// the best part of an hour).
TEST_F(Figures, CruisesAtSixtyPercentPowerAtTheRealTypesSpeedBurnTemperaturesAndPressures) {
    take_off_and_climb_to(350);
    // Every breaker of the two breaker panels but the battery's, already on: the instruments.
    for (int x : {15, 75, 105, 135, 165, 195, 225}) run("click AZS_Pult " + std::to_string(x) + " 10\n");
    for (int x : {68, 98, 128, 158}) run("click AZS_Panel " + std::to_string(x) + " 10\n");
    run("press Cowl_key 14 -10\nframe 29\nrelease\npress Oil_Cowl_key 14 -10\nframe 19\nrelease\n");
    levers(0.7, 0.65);  // 825 mm Hg, 1850 rev/min
    fly(18 * 60, [&] { hold_speed(180); });
    run("click Wen.Kiru.Autopilot 106 265\nframe\nclick Wen.Kiru.Autopilot 35 265\nframe\n"
        "click Wen.Kiru.Autopilot 178 276\nframe 54000\n");  // 50 minutes
    const double before = state().fuel_left + state().fuel_right;
    run("frame 5400\n");
    const double burn = (before - state().fuel_left - state().fuel_right) * 12;
    const double oil = (number("value emi 4") + 150) / 0.8, heads = (number("value CylTemp 6") - 135) / 0.3;
    const double oil_pressure = (number("value emi 6") - 120) / 8, fuel_pressure = (60 - number("value emi 8")) / 120;
    figure("cruise power", state().power_hp, "hp");
    figure("cruise speed", ias_kmh(), "km/h");
    figure("cruise burn", burn, "l/h");
    figure("cruise oil temperature", oil, "°C");
    figure("cruise cylinder-head temperature", heads, "°C");
    figure("cruise oil pressure", oil_pressure, "kgf/cm²");
    figure("cruise fuel pressure", fuel_pressure, "kgf/cm²");
    EXPECT_NEAR(state().power_hp, 600, 60);
    EXPECT_GE(ias_kmh(), 180);
    EXPECT_LE(ias_kmh(), 190);
    EXPECT_GE(burn, 160);
    EXPECT_LE(burn, 220);
    EXPECT_GE(oil, 60);
    EXPECT_LE(oil, 75);
    EXPECT_GE(heads, 165);
    EXPECT_LE(heads, 215);
    EXPECT_GE(oil_pressure, 4);
    EXPECT_LE(oil_pressure, 5);
    EXPECT_GE(fuel_pressure, 0.2);
    EXPECT_LE(fuel_pressure, 0.25);
}

}  // namespace
