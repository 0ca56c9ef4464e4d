// Artwork of the engine temperatures: the cylinder-head thermometer's two scales, and the air and
// carburettor thermometers' dial, graded from the needles' own rules and tables.
#include "main_panel/dial_parts_art.h"
#include "main_panel/engine_temperature_scales.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

namespace artwork {

using namespace main_panel::pictures;
using namespace main_panel::scales;

namespace {

using namespace dial_parts;

void cylinder_head(ResourcePack &pack) {
    const Dial left = range_dial(kCylTempLeftPivot, -50, cylinder_head_left_degrees(-50), 300,
                                 cylinder_head_left_degrees(300));
    const Dial right = range_dial(kCylTempRightPivot, -50, cylinder_head_right_degrees(-50), 300,
                                  cylinder_head_right_degrees(300));
    const Grading g{.minor = values(-50, 300, 25, 50), .major = values(-50, 300, 50), .labelled = values(0, 300, 100),
                    .outer = 58, .numeral_radius = 40, .numeral_size = 10,
                    .label = [](double v) { return whole(v / 100); }};
    auto scales = [=](Canvas &c) {
        grade(c, left, g);
        grade(c, right, g);
        draw_band(c, left, {.from = 250, .to = 300, .inner_radius = 54, .outer_radius = 58, .ink = {kRed, false}});
        draw_band(c, right, {.from = 250, .to = 300, .inner_radius = 54, .outer_radius = 58, .ink = {kRed, false}});
    };
    dial(pack, kCylTempFace, kCylTempFaceNight, kCylTempMarks, kCylTempSize,
         [](Canvas &c) {
             fill_rectangle(c, kPlateInk, 0, 0, kCylTempSize.width, kCylTempSize.height);
             draw_face(c, {75.5, 75.5}, 72);
             text(c, "ГОЛОВКИ ЦИЛ.", {75.5, 131}, 8, kWhiteInk);
             text(c, "°C×100", {75.5, 141}, 8, kWhiteInk);
         },
         scales);
    needles(pack, kCylTempNeedle, kCylTempNeedleNight, kCylTempNeedleLuminous, kCylTempNeedleSize,
            pointer(kCylTempNeedlePivot, kCylTempNeedleSize));
    bezel_ring(pack, kCylTempGlass, kCylTempGlassNight, 0, kCylTempSize, {75.5, 75.5}, 72);
}

void air_thermometers(ResourcePack &pack) {
    const Dial d = table_dial(kAirTempTable, kAirTempPivot);
    const Grading g{.minor = values(-70, 150, 10, 50), .major = values(-50, 150, 50), .labelled = values(-50, 150, 50),
                    .outer = 70, .numeral_radius = 48, .numeral_size = 10};
    dial(pack, kAirTempFace, kAirTempFaceNight, kAirTempMarks, kAirTempSize,
         [](Canvas &c) {
             round_face(kAirTempSize, {75, 75}, 72)(c);
             text(c, "°C", {75, 124}, 11, kWhiteInk);  // below the pivot, out of the needle's sweep
         },
         [d, g](Canvas &c) { grade(c, d, g); });
    needles(pack, kAirTempNeedle, kAirTempNeedleNight, kAirTempNeedleLuminous, kAirTempNeedleSize,
            pointer(kAirTempNeedlePivot, kAirTempNeedleSize));
    bezel_ring(pack, kAirTempGlass, kAirTempGlassNight, 0, kAirTempSize, {75, 75}, 72);
}

}  // namespace

void describe_engine_temperature_artwork(ResourcePack &pack) {
    cylinder_head(pack);
    air_thermometers(pack);
}

}  // namespace artwork
