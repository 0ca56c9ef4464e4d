// Artwork of the brake-pressure indicator: bezel, the 0 to 12 face graded from the needles'
// calibration table, and the two needles.
#include "artwork/artwork.h"
#include "instruments/brakes/brakes_tables.h"

namespace artwork {

using namespace brakes;

namespace {

const Point kCentre = centre_of(kDialCentre);

void draw_face_picture(Canvas &c) {
    Dial dial = table_dial(kNeedleTable, kDialCentre);
    draw_face(c, kCentre, kSmallInstrumentFaceRadius);
    draw_marks(c, dial, {.at = values(0, 12, 1), .outer_radius = kSmallInstrumentMarkRadius, .length = 9, .width = 2.2,
                         .ink = kLuminousInk});
    draw_marks(c, dial, {.at = values(0, 12, 0.5, 1), .outer_radius = kSmallInstrumentMarkRadius, .length = 5,
                         .width = 1.1, .ink = kLuminousInk});
    draw_numerals(c, dial, {.at = values(0, 12, 2), .radius = kSmallInstrumentMarkRadius - 12, .size = 12,
                            .ink = kLuminousInk});
    draw_label(c, {.text = "КГ/СМ²", .at = {kCentre.x, kCentre.y + 26}, .size = 9, .font = Font::Condensed,
                   .ink = {kYellow, false}});
    draw_label(c, {.text = "Л", .at = {kCentre.x - 14, kCentre.y + 40}, .size = 9, .font = Font::CondensedBold,
                   .ink = {kRed, false}});
    draw_label(c, {.text = "П", .at = {kCentre.x + 14, kCentre.y + 40}, .size = 9, .font = Font::CondensedBold});
}

Needle brake_needle(PIXPOINT size, Ink ink) {
    return {.pivot = kNeedlePivot,
            .length = size.x - kNeedlePivot.x - 1.0,
            .tail = kNeedlePivot.x - 4.0,
            .width = 3.5,
            .tip_width = 2,
            .tail_width = 5,
            .hub_radius = size.y / 2.0 - 1,
            .ink = ink,
            .hub_ink = {kDarkGrey, false}};
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    pack.add_picture(kBezelBitmap, kDialSize, kDialSize,
                     [](Canvas &c) { draw_small_instrument_bezel(c, kCentre, kDialSize); });
    pack.add_picture(kFaceBitmap, kDialSize, kDialSize, draw_face_picture);
    // The left brake's needle: white with a red tip, the outer 22 pixels painted over in red.
    pack.add_picture(kLeftNeedleBitmap, kLeftNeedleSize.x, kLeftNeedleSize.y, [](Canvas &c) {
        draw_needle(c, brake_needle(kLeftNeedleSize, kLuminousInk));
        cairo_save(c.cr());
        cairo_rectangle(c.cr(), kLeftNeedleSize.x - 22, 0, 22, kLeftNeedleSize.y);
        cairo_clip(c.cr());
        Needle tip = brake_needle(kLeftNeedleSize, {kRed, false});
        tip.hub_radius = 0;
        draw_needle(c, tip);
        cairo_restore(c.cr());
    });
    pack.add_picture(kRightNeedleBitmap, kRightNeedleSize.x, kRightNeedleSize.y,
                     [](Canvas &c) { draw_needle(c, brake_needle(kRightNeedleSize, kLuminousInk)); });
}

}  // namespace artwork
