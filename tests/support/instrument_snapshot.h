// instrument_snapshot.h - a placed instrument drawn by the real renderer, looked at pixel by pixel,
// and kept as snapshots/<name>.png in the test's working folder for a person to look at.
#pragma once

#include "host_fixture.h"
#include "render/png_file.h"
#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

class InstrumentSnapshot : public HostFixture {
protected:
    // Draws window 0 and writes it to snapshots/<name>.png.
    void draw(const std::string &name) {
        host::WindowRenderer &w = renderer.window(0);
        renderer.render(*host.window(0));
        std::filesystem::create_directories("snapshots");
        host::write_png("snapshots/" + name + ".png", w.pixels(), w.width(), w.height());
        drawn = &w;
    }

    // The brightest channel (0 to 1) and the colour of a window pixel as drawn.
    double brightness(double x, double y) const {
        uint32_t p = colour(x, y);
        return std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}) / 255.0;
    }
    uint32_t colour(double x, double y) const { return drawn->pixel(int(x), int(y)) & 0xFFFFFF; }
    bool reddish(double x, double y) const {
        uint32_t p = colour(x, y);
        return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 90 && (p & 0xFF) < 90;
    }

    // The window point `radius` from the centre of pixel `pivot`, along a needle angle.
    static std::pair<double, double> ray(PIXPOINT pivot, double degrees, double radius) {
        double a = degrees * M_PI / 180;
        return {pivot.x + 0.5 + std::cos(a) * radius, pivot.y + 0.5 + std::sin(a) * radius};
    }
    double brightness_on_ray(PIXPOINT pivot, double degrees, double radius) const {
        auto [x, y] = ray(pivot, degrees, radius);
        return brightness(x, y);
    }
    // The direction of a background point seen from a needle's position, as the host turns it.
    static double direction(PIXPOINT from, PIXPOINT to) {
        double a = std::atan2(double(to.y - from.y), double(to.x - from.x)) * 180 / M_PI;
        return a < 0 ? a + 360 : a;
    }

    host::Renderer renderer;
    host::WindowRenderer *drawn = nullptr;
};
