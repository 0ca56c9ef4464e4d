// declared_bitmaps.h - checks that a placed gauge draws every bitmap its elements declare, at the
// number, pixel size and depth the instrument's description gives.
#pragma once

#include "host_fixture.h"
#include "core/module_library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct DeclaredBitmap {
    size_t element;     // index in visiting order
    int state;          // icon state; 0 for every other element
    uint32_t resource;  // the number the state draws
    int width, height;
    int bits;           // 8 or 24
};

inline void expect_declared_bitmaps(host::Host &host, const std::string &gauge_name,
                                    const std::vector<DeclaredBitmap> &declared) {
    host::GaugeInstance *g = host.find_gauge(gauge_name);
    ASSERT_NE(g, nullptr) << gauge_name;
    size_t images = 0;
    for (const host::ElementState &e : g->elements) images += e.images.size();
    EXPECT_EQ(images, declared.size()) << gauge_name << ": every picture the gauge draws is listed";
    for (const DeclaredBitmap &d : declared) {
        SCOPED_TRACE(gauge_name + " element " + std::to_string(d.element) + " state " + std::to_string(d.state));
        ASSERT_LT(d.element, g->elements.size());
        const host::ElementState &e = g->elements[d.element];
        ASSERT_LT(size_t(d.state), e.images.size());
        auto picture = g->module->bitmap(d.resource);
        ASSERT_NE(picture, nullptr) << "no bitmap " << d.resource;
        EXPECT_EQ(e.images[size_t(d.state)], picture) << "draws another number than " << d.resource;
        EXPECT_EQ(picture->width, d.width);
        EXPECT_EQ(picture->height, d.height);
        EXPECT_EQ(picture->bits_per_pixel, d.bits);
    }
}

// True when some pixel of the bitmap is drawn (not the transparent black).
inline bool has_visible_pixels(const host::Bitmap &b) {
    for (uint32_t p : b.pixels)
        if (p >> 24) return true;
    return false;
}

// The brightest colour channel (0 to 1) among the pixels within `reach` of (x, y); 0 off the picture
// and where it is transparent.
inline double brightest_near(const host::Bitmap &b, double x, double y, int reach = 1) {
    double best = 0;
    int cx = int(x), cy = int(y);
    for (int py = cy - reach; py <= cy + reach; ++py)
        for (int px = cx - reach; px <= cx + reach; ++px) {
            if (px < 0 || py < 0 || px >= b.width || py >= b.height) continue;
            uint32_t p = b.pixels[size_t(py) * size_t(b.width) + size_t(px)];
            for (int shift : {0, 8, 16}) best = std::max(best, ((p >> shift) & 0xFF) / 255.0);
        }
    return best;
}

// The point `radius` pixels from the centre of the needle's position pixel in the direction of a
// needle angle (degrees clockwise from three o'clock), as the host reports it.
struct Point {
    double x, y;
};
inline Point along(PIXPOINT position, double degrees, double radius) {
    double a = degrees * M_PI / 180.0;
    return {position.x + 0.5 + std::cos(a) * radius, position.y + 0.5 + std::sin(a) * radius};
}
