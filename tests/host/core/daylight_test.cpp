// The cockpit's daylight: the sun's height by latitude, date and time, a dusk that lasts, and
// the host's clock and panel lamps that feed it.
#include "core/daylight.h"
#include "core/host.h"
#include "core/sim_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace host;

constexpr double kField = 55.75;  // the built-in aircraft's field, degrees north

TEST(Daylight, TheSunStandsWhereTheAlmanacPutsIt) {
    struct Case {
        double latitude;
        int day;
        double hours;
        double elevation;  // degrees, within a degree
    } cases[] = {
        {0, day_of_year(3, 21), 12, 90},            // the equator at an equinox's noon
        {0, day_of_year(3, 21), 18, 0},             // ... and sunset
        {kField, day_of_year(6, 21), 12, 57.7},     // the field at midsummer noon: 90 - 55.75 + 23.44
        {kField, day_of_year(12, 21), 12, 10.8},    // ... and midwinter
        {kField, day_of_year(6, 21), 0, -10.8},     // a white night: the sun never far below
        {kField, day_of_year(9, 15), 23, -30.6},    // the clock's first day, 23:00
        {-kField, day_of_year(12, 21), 12, 57.7},   // the southern summer
    };
    for (const Case &c : cases)
        EXPECT_NEAR(sun_elevation_degrees(c.latitude, c.day, c.hours * 3600), c.elevation, 1.0)
            << c.latitude << " degrees, day " << c.day << ", " << c.hours << " h";
}

TEST(Daylight, FullByDayNightBelowTwelveDegreesAndFallingStepByStepBetween) {
    EXPECT_EQ(cockpit_daylight(30), 1.0);
    EXPECT_EQ(cockpit_daylight(6), 1.0);
    EXPECT_NEAR(cockpit_daylight(0), 0.6, 1.0 / 256);
    EXPECT_NEAR(cockpit_daylight(-6), 0.22, 1.0 / 256);
    EXPECT_EQ(cockpit_daylight(-12), kNightAmbient);
    EXPECT_EQ(cockpit_daylight(-60), kNightAmbient);
    double last = 1;
    for (double e = 6; e >= -12; e -= 0.1) {
        double light = cockpit_daylight(e);
        EXPECT_LE(light, last) << e;
        EXPECT_EQ(light * 256, std::round(light * 256)) << "not a step of 1/256 at " << e;
        last = light;
    }
}

TEST(Daylight, AtTheFieldTheDuskLastsWellOverAnHour) {
    // From the first dimming to night, on the clock's first day.
    double first_dim = -1, night = -1;
    for (double t = 12 * 3600; t < 24 * 3600; t += 60) {
        double light = cockpit_daylight(sun_elevation_degrees(kField, SimClock::kStartDay, t));
        if (first_dim < 0 && light < 1) first_dim = t;
        if (night < 0 && light == kNightAmbient) night = t;
    }
    ASSERT_GT(first_dim, 0);
    ASSERT_GT(night, first_dim);
    EXPECT_GT(night - first_dim, 1.5 * 3600);
    EXPECT_LT(night, 23 * 3600);  // and 23:00 is night
}

TEST(Daylight, TheHostLightsByItsClockItsDateTheLatitudeAndItsPanelLamps) {
    Trace trace;
    Host host{trace};
    host.tokens().pin(71, kField * 111320);
    EXPECT_EQ(host.lighting(), (PanelLighting{1.0, false}));
    host.clock().set_time_of_day(23 * 3600, host.tokens());
    EXPECT_EQ(host.lighting().ambient, kNightAmbient);
    // Midsummer at the field: 23:00 is still dusk.
    host.clock().set_day_of_year(day_of_year(6, 21));
    EXPECT_GT(host.lighting().ambient, kNightAmbient);
    // The date moves on at midnight.
    host.clock().set_time_of_day(23 * 3600 + 59 * 60 + 59, host.tokens());
    for (int i = 0; i < 18; ++i) host.frame();
    EXPECT_EQ(host.clock().day_of_year(), day_of_year(6, 22));
    // The host's panel lighting: on and off by its two key events.
    host.service_key_event(66056, 0);
    EXPECT_TRUE(host.lighting().panel_lamps);
    host.service_key_event(66057, 0);
    EXPECT_FALSE(host.lighting().panel_lamps);
}

}  // namespace
