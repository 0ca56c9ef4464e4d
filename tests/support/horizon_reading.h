// horizon_reading.h - the attitude indicator's horizon read from a rendered window, as a pilot
// reads it: where the sky meets the ground either side of the miniature aircraft.
#pragma once

#include "render/renderer.h"

#include <optional>

namespace horizon_reading {

// "AttAGK_47" placed at (0, 0) at its own size: its horizon turns about this point, and the
// columns read lie this far either side of it, clear of the miniature aircraft's wings.
constexpr double kCentreX = 146.5, kCentreY = 146.5;
constexpr int kSide = 60;

struct Horizon {
    double height;  // where it crosses the middle column, window pixels from the top
    double slope;   // how much its right end rises, pixels per pixel (a right bank is positive)
};

inline bool sky(uint32_t p) {
    const int r = (p >> 16) & 0xFF, b = p & 0xFF;
    return b > r + 50 && b > 128;
}
inline bool ground(uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r > b + 38 && g < 128;
}

// The middle of the last sky pixel and the first ground pixel below it in column x; marks and
// lines between them are skipped.
inline std::optional<double> boundary(const host::WindowRenderer &w, int x) {
    std::optional<int> last_sky;
    for (int y = int(kCentreY - 90); y <= int(kCentreY + 90); ++y) {
        const uint32_t p = w.pixel(x, y);
        if (sky(p))
            last_sky = y;
        else if (ground(p) && last_sky)
            return (*last_sky + y + 1) / 2.0;
    }
    return std::nullopt;
}

// None when either column shows no sky over ground.
inline std::optional<Horizon> read(const host::WindowRenderer &w) {
    auto left = boundary(w, int(kCentreX) - kSide), right = boundary(w, int(kCentreX) + kSide);
    if (!left || !right) return std::nullopt;
    return Horizon{(*left + *right) / 2, (*left - *right) / (2.0 * kSide)};
}

}  // namespace horizon_reading
