#include "core/daylight.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace host {
namespace {

constexpr double kDegrees = M_PI / 180.0;
constexpr double kAxialTilt = 23.44;  // degrees

}  // namespace

double sun_elevation_degrees(double latitude_degrees, int day_of_year, double solar_seconds) {
    // The sun's declination, from its lowest at the December solstice (about day 355) through
    // the year: within a fraction of a degree of the almanac's, plenty for the cockpit's light.
    double declination = -kAxialTilt * std::cos(2 * M_PI / 365.0 * (day_of_year + 10));
    double hour_angle = 15.0 * (solar_seconds / 3600.0 - 12.0);
    double latitude = std::clamp(latitude_degrees, -90.0, 90.0);
    double s = std::sin(latitude * kDegrees) * std::sin(declination * kDegrees) +
               std::cos(latitude * kDegrees) * std::cos(declination * kDegrees) * std::cos(hour_angle * kDegrees);
    return std::asin(std::clamp(s, -1.0, 1.0)) / kDegrees;
}

double cockpit_daylight(double elevation) {
    // Through the dusk the light falls by the sun's height, point to point.
    struct Point {
        double elevation, light;
    };
    static constexpr Point kDusk[] = {{-12, kNightAmbient}, {-6, 0.22}, {0, 0.6}, {6, 1.0}};
    if (!(elevation > kDusk[0].elevation)) return kNightAmbient;
    double light = 1.0;
    for (size_t i = 1; i < std::size(kDusk); ++i)
        if (elevation < kDusk[i].elevation) {
            const Point &a = kDusk[i - 1], &b = kDusk[i];
            light = a.light + (b.light - a.light) * (elevation - a.elevation) / (b.elevation - a.elevation);
            break;
        }
    return std::clamp(std::round(light * 256.0) / 256.0, kNightAmbient, 1.0);
}

int day_of_year(int month, int day) {
    static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return kBefore[std::clamp(month, 1, 12) - 1] + day;
}

}  // namespace host
