// Artwork of the example thermometer: the face graded from the needle's own calibration table,
// the needle, and the lit frost lamp. The build runs this description and embeds the pictures in
// the module file; `gauge_Example_Thermometer_artwork OUT.res --preview DIR` also writes them as PNG files.
#include "artwork/artwork.h"
#include "thermometer/thermometer_tables.h"

namespace artwork {

using namespace thermometer;

namespace {

const Point kCentre = centre_of(kDialCentre);
const Point kLampCentre{kFrostLampAt.x + kFrostLampSize / 2.0, kFrostLampAt.y + kFrostLampSize / 2.0};
constexpr double kLampRadius = kFrostLampSize / 2.0 - 1;

void draw_thermometer_face(Canvas &c) {
    // The mounting plate as the panel's own instruments have it: a screw in each corner, a bevelled ring.
    draw_bezel(c, {.centre = kCentre, .width = kDialSize, .height = kDialSize, .corner_radius = 10,
                   .ring_outer_radius = kFaceRadius + 5, .ring_inner_radius = kFaceRadius, .screw_radius = 4.5,
                   .screw_inset = 10});
    draw_face(c, kCentre, kFaceRadius);
    Dial dial = table_dial(kScale, kDialCentre);
    draw_band(c, dial, {.from = -50, .to = 0, .inner_radius = kFaceRadius - 5, .outer_radius = kFaceRadius - 2,
                        .ink = {kGrey, false}});
    draw_marks(c, dial, {.at = {-50, -30, -10, 0, 10, 30, 50}, .outer_radius = kFaceRadius - 2, .length = 8,
                         .width = 2, .ink = kLuminousInk});
    draw_marks(c, dial, {.at = values(-50, 50, 5, 10), .outer_radius = kFaceRadius - 2, .length = 4, .width = 1,
                         .ink = kLuminousInk});
    draw_numerals(c, dial, {.at = {-50, -30, -10, 0, 10, 30, 50}, .radius = kFaceRadius - 13, .size = 10,
                            .ink = kLuminousInk});
    draw_label(c, {.text = "°C", .at = {kCentre.x, kCentre.y - 16}, .size = 10, .font = Font::CondensedBold});
    draw_lamp(c, {.centre = kLampCentre, .radius = kLampRadius, .colour = kWhite, .lit = false});
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    pack.add_picture(kFaceBitmap, kDialSize, kDialSize, draw_thermometer_face);
    pack.add_picture(kNeedleBitmap, kNeedleSize.x, kNeedleSize.y, [](Canvas &c) {
        draw_needle(c, {.pivot = kNeedlePivot, .pointing = Pointing::Right, .length = kNeedleSize.x - kNeedlePivot.x - 1,
                        .tail = kNeedlePivot.x - 1, .width = 3, .tip_width = 1, .tail_width = 4, .hub_radius = 3.5});
    });
    pack.add_picture(kFrostLampBitmap, kFrostLampSize, kFrostLampSize, [](Canvas &c) {
        draw_lamp(c, {.centre = {kFrostLampSize / 2.0, kFrostLampSize / 2.0}, .radius = kLampRadius, .colour = kWhite,
                      .lit = true});
    });
}

}  // namespace artwork
