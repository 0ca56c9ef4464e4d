// dial_probe.h - reads where a mark lies on a drawn dial, from its pixels.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

namespace dial_probe {

// The brightness-weighted direction (degrees clockwise from three o'clock, in [0, 360)) of the
// pixels whose centres lie between radii r1 and r2 from (cx, cy) and within `window` degrees of
// `near`; nullopt when that region is dark. `brightness(x, y)` reads a pixel, 0 to 255.
inline std::optional<double> mark_direction(int width, int height, const std::function<int(int, int)> &brightness,
                                            double cx, double cy, double r1, double r2, double near,
                                            double window) {
    double sx = 0, sy = 0, total = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy);
            if (r < r1 || r > r2) continue;
            double a = std::atan2(dy, dx) * 180 / M_PI;
            double off = std::remainder(a - near, 360.0);
            if (std::fabs(off) > window) continue;
            double w = brightness(x, y);
            sx += w * dx / r;
            sy += w * dy / r;
            total += w;
        }
    if (total < 255) return std::nullopt;
    double a = std::atan2(sy, sx) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

// The difference of two directions, in (-180, 180].
inline double angle_between(double a, double b) { return std::remainder(a - b, 360.0); }

}  // namespace dial_probe
