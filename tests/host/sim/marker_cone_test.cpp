// The marker beacon of the built-in aircraft: a cone standing on the marker 1000 m south of the
// runway's start, 300 m in radius at the ground and widening by half a metre for every metre of
// height. The signal (token 354) is on inside it and off outside, whichever side the aircraft
// comes from; the panel's marker lamp "OMI" lights and sounds its tone while it is on.
#include "sim/default_aircraft.h"
#include "host_fixture.h"

#include <cmath>

namespace {

constexpr double kMarkerX = 0, kMarkerY = -1000;  // m east and north of the runway's start
constexpr double kDeg = 3.14159265358979 / 180;

class MarkerCone : public HostFixture {
protected:
    void SetUp() override { run("aircraft default\n"); }
    host::DefaultAircraft &aircraft() { return dynamic_cast<host::DefaultAircraft &>(host.aircraft()); }

    // The aircraft `distance` metres from the marker towards `bearing` (degrees from north),
    // `height` metres up, for one frame; the marker signal it then receives.
    double signal_at(double height, double bearing, double distance) {
        const double x = kMarkerX + distance * std::sin(bearing * kDeg), y = kMarkerY + distance * std::cos(bearing * kDeg);
        aircraft().place(x, y, height);
        host.frame();
        // Placed at rest, the aircraft moves a few centimetres in the frame: far less than the
        // quarter metre the cases below lie from the cone's edge.
        const auto &s = aircraft().state();
        EXPECT_LT(std::hypot(s.x - x, s.y - y), 0.1) << "moved too far to tell the cone's edge";
        EXPECT_NEAR(s.altitude - 150, height, 0.1) << "moved too far to tell the cone's edge";
        return host.tokens().get(354);
    }
};

TEST_F(MarkerCone, TheSignalIsOnJustInsideTheConeAndOffJustOutsideAtEveryHeight) {
    struct Case {
        double height;  // m above the field
        double radius;  // m: the cone's at that height
        double bearing; // degrees from north, as seen from the marker
    };
    const Case cases[] = {
        {0, 300, 0}, {40, 320, 90}, {200, 400, 180}, {600, 600, 270}, {1500, 1050, 45}, {3000, 1800, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " m, bearing " << c.bearing);
        EXPECT_EQ(signal_at(c.height, c.bearing, c.radius - 0.25), 1) << "just inside";
        EXPECT_EQ(signal_at(c.height, c.bearing, c.radius + 0.25), 0) << "just outside";
        EXPECT_EQ(signal_at(c.height, c.bearing + 180, c.radius - 0.25), 1) << "just inside, across the marker";
    }
    // Over the marker itself at any height, and nowhere near it over the field.
    EXPECT_EQ(signal_at(0, 0, 0), 1);
    EXPECT_EQ(signal_at(2000, 0, 0), 1);
    EXPECT_EQ(signal_at(300, 0, 2000), 0) << "above the runway's far side";
}

// What the pilot sees: the lamp lit with its tone over the marker, dark beyond the cone.
TEST_F(MarkerCone, TheMarkerLampLightsAndSoundsOnlyInsideTheCone) {
    run("place Orv_Zefa_V1_0!AZS_Pult 0 0\nplace Orv_Zefa_V1_0!AZS_Panel 0 50\n"
        "place Orv_Zefa_V1_0!Generator 0 110\nplace Orv_Zefa_V1_0!OMI 120 110\nframe\n"
        "click AZS_Pult 45 10\nclick AZS_Panel 128 10\nframe 2\n");  // battery and marker receiver on
    signal_at(500, 90, 590);
    EXPECT_EQ(number("icon OMI 2"), -1) << "outside, 40 m beyond the cone's 550 m";
    signal_at(500, 90, 510);
    EXPECT_EQ(number("icon OMI 2"), 0) << "inside";
    run("frame\nexpect sound Orv_Zefa_V1_0 play 10672 loop\n");
}

}  // namespace
