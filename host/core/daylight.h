// daylight.h - the light the panel is seen in: daylight from the sun's height at the aircraft's
// latitude, the date and the time of day, and the host's panel lamps.
//
// The host clock is taken as local solar time at the aircraft: the sun is highest at 12:00.
#pragma once

namespace host {

// What lights a panel window's pictures (host/README.md, "Drawing"). Pictures that light
// themselves (the night-layer or bright drawing flag) keep their own brightness; every other
// picture, the window's background and the panel plate are multiplied, channel by channel, by
// `ambient` plus, while the panel lamps are on, the lamps' flood (kPanelLampFlood).
struct PanelLighting {
    double ambient = 1.0;      // daylight in the cockpit, kNightAmbient..1, in steps of 1/256
    bool panel_lamps = false;  // the host's panel lighting, key events 66056 on and 66057 off
    bool operator==(const PanelLighting &) const = default;
    // Full daylight and no lamps: every picture as drawn.
    bool neutral() const { return ambient >= 1.0 && !panel_lamps; }
};

// The cockpit's light on a moonless night (about a twentieth of the day's): enough to make out
// the panel's shapes, no more.
inline constexpr double kNightAmbient = 13.0 / 256.0;

// The panel lamps' flood, added to the ambient light of each channel: a warm lamp, strong enough
// to read the day pictures by at night, weaker than the luminous paint under the UV lamps.
struct LampFlood {
    double red, green, blue;
};
inline constexpr LampFlood kPanelLampFlood{0.36, 0.28, 0.19};

// The sun's height above the horizon in degrees, at a latitude (degrees, north positive) on a
// day of the year (1 = 1 January) at a local solar time (seconds after midnight).
double sun_elevation_degrees(double latitude_degrees, int day_of_year, double solar_seconds);

// The daylight in the cockpit for a sun's height: 1 from 6 degrees up, falling through the
// dusk (0.6 at sunset, 0.22 at the end of civil twilight, 6 degrees down) to kNightAmbient
// from 12 degrees down; in steps of 1/256, so that a long dusk changes the pictures a step at a
// time rather than every frame.
double cockpit_daylight(double sun_elevation_degrees);

// The day of the year (1 to 365) of a month (1 to 12) and day of a year without 29 February.
int day_of_year(int month, int day);

}  // namespace host
