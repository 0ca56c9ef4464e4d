// The default panel through an evening, read from its pictures as a pilot sees them: noon, dusk,
// a night with every light off, the UV lamps, the night lighting with the host's panel lamps,
// and a dead bus at night. The pictures are kept as snapshots/night-<case>-window-<id>.png in the
// test's working folder for a person to look at, and their mean brightness printed as figures.
#include "host_fixture.h"
#include "render/element_drawing.h"
#include "render/png_file.h"
#include "render/renderer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The default panel, engine started with the panel's own switches (the demonstration flight's
// cold start), the УФО breaker and the lamp switch off.
const std::string kStartedPanel = std::string("aircraft default\npanel ") + PANEL_SOURCE_DIR +
                                  "/panels/default.cfg\n"
                                  "time 11:50:00\nframe 2\n"
                                  "click AZS_Pult 45 10\nclick AZS_Pult 15 10\nclick AZS_Pult 75 10\n"
                                  "click AZS_Pult 105 10\nclick AZS_Pult 135 10\nclick AZS_Pult 165 10\n"
                                  "click AZS_Pult 195 10\nclick AZS_Pult 225 10\n"
                                  "click AZS_Panel 68 10\nclick AZS_Panel 98 10\nclick AZS_Panel 128 10\n"
                                  "click AZS_Panel 158 10\nclick PO500_KEY 8 10\nclick AZS_zapusk 8 10\n"
                                  "click Magneto_switch 150 100\nclick Magneto_switch 150 100\n"
                                  "click Magneto_switch 150 100\nclick FuelSelector 35 5\nframe 2\n"
                                  "press Starter 0 8\nframe 140\nrelease\npress Starter 20 8\nframe 60\nrelease\n"
                                  "frame 90\nexpect token 390 600 ~0.3\n";
const char *const kUfoBreaker = "click AZS_Panel 38 10\n";
const char *const kLampSwitch = "click UFO_Lamp 20 20\n";
const char *const kBatteryAndGenerator = "click AZS_Pult 45 10\nclick AZS_Pult 15 10\n";

struct Rgb {
    int r, g, b;
    double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
    // The colour of luminous paint, and of nothing else on the panel but the green lamps.
    bool green() const { return g > 1.4 * r && g > 1.4 * b; }
};

class NightPictures : public HostFixture {
protected:
    NightPictures() { renderer.set_plate(true); }  // as the viewer and the served page show it

    // Windows 0 (the main panel) and 1 (the autopilot, the large airspeed indicator, the drift
    // set) after `lines` and a second of frames, kept as snapshots.
    void show(const std::string &name, const std::string &lines) {
        run(lines + "frame 18\n");
        std::filesystem::create_directories("snapshots");
        for (int id : {0, 1}) {
            const host::WindowRenderer &w = renderer.window(id);
            renderer.render(*host.window(id));
            host::write_png("snapshots/night-" + name + "-window-" + std::to_string(id) + ".png", w.pixels(), w.width(),
                            w.height());
            std::printf("figure: %s, window %d: mean brightness %.1f of 255\n", name.c_str(), id, mean(id));
        }
    }
    Rgb at(int window, int x, int y) {
        const uint32_t p = renderer.window(window).pixel(x, y);
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    }
    double mean(int window) {
        const host::WindowRenderer &w = renderer.window(window);
        double sum = 0;
        for (int y = 0; y < w.height(); ++y)
            for (int x = 0; x < w.width(); ++x) sum += at(window, x, y).luminance();
        return sum / (double(w.width()) * w.height());
    }

    // Under the UV lamps: the paint's brightness (the median of the glowing green) against the
    // brightest of everything else on the main panel, lit lamps aside (they light themselves).
    struct PaintReading {
        double paint, brightest_other;
        int other_x, other_y;
    };
    PaintReading paint_against_the_rest() {
        std::vector<host::Box> lamps;
        for (const char *g : {"Generator", "PO_500_ErorLight", "RV_WarnLamp", "TrimLamp", "Fuel_Warning", "OMI", "UFO_Lamp"})
            lamps.push_back(host::gauge_box(*host.find_gauge(g)));
        auto in_a_lamp = [&](int x, int y) {
            return std::any_of(lamps.begin(), lamps.end(), [&](const host::Box &b) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; });
        };
        const host::WindowRenderer &w = renderer.window(0);
        std::vector<double> paint;
        PaintReading r{0, 0, 0, 0};
        for (int y = 0; y < w.height(); ++y)
            for (int x = 0; x < w.width(); ++x) {
                if (in_a_lamp(x, y)) continue;
                const Rgb p = at(0, x, y);
                if (p.green()) {
                    if (p.luminance() > 100) paint.push_back(p.luminance());
                } else if (p.luminance() > r.brightest_other) {
                    r = {0, p.luminance(), x, y};
                }
            }
        if (!paint.empty()) {
            std::nth_element(paint.begin(), paint.begin() + long(paint.size() / 2), paint.end());
            r.paint = paint[paint.size() / 2];
        }
        std::printf("figure: the paint %.0f, the brightest of the rest %.0f (at %d,%d), of 255\n", r.paint,
                    r.brightest_other, r.other_x, r.other_y);
        return r;
    }

    host::Renderer renderer;
};

TEST_F(NightPictures, TheEveningDarkensThePanelTheUvLampsLightItsPaintAndTheLampsTheRest) {
    run(kStartedPanel);
    show("noon", "time 12:00:00\n");
    const double noon[2] = {mean(0), mean(1)};

    show("dusk", "time 18:30:00\n");
    for (int id : {0, 1}) {
        EXPECT_LT(mean(id), 0.75 * noon[id]) << "window " << id << " at dusk";
        EXPECT_GT(mean(id), 0.25 * noon[id]) << "window " << id << " at dusk";
    }

    // 23:00, every light off: at most a quarter as bright as at noon, window 1 too (it has no
    // night pictures of its own).
    show("23h-lights-off", "time 23:00:00\n");
    const double dark[2] = {mean(0), mean(1)};
    for (int id : {0, 1}) EXPECT_LE(dark[id], noon[id] / 4) << "window " << id;
    EXPECT_FALSE(host.panel_lamps_on());

    // The UV lamps (the УФО breaker on): the paint glows on the dark faces, nothing outshines it.
    show("uv-lamps", kUfoBreaker);
    PaintReading uv = paint_against_the_rest();
    EXPECT_GT(uv.paint, 150);
    EXPECT_LT(uv.brightest_other, uv.paint) << "at " << uv.other_x << "," << uv.other_y;
    EXPECT_FALSE(host.panel_lamps_on());

    // The lamp switch too: the night pictures, and the host's panel lamps on the pictures that
    // have none (window 1's instruments become readable), the paint still the brightest.
    show("night-lighting", kLampSwitch);
    EXPECT_TRUE(host.panel_lamps_on());
    PaintReading lit = paint_against_the_rest();
    EXPECT_GT(lit.paint, 150);
    EXPECT_LT(lit.brightest_other, lit.paint) << "at " << lit.other_x << "," << lit.other_y;
    EXPECT_GT(mean(1), 3 * dark[1]);
    EXPECT_LT(mean(1), noon[1] / 2);

    // The bus dead (battery and generator off), lamp switch still on: no lamps, no paint, dark.
    show("bus-dead", kBatteryAndGenerator);
    EXPECT_FALSE(host.panel_lamps_on());
    for (int id : {0, 1}) EXPECT_LE(mean(id), noon[id] / 4) << "window " << id;
    EXPECT_LT(paint_against_the_rest().paint, 1) << "paint glowing with the bus dead";
}

}  // namespace
