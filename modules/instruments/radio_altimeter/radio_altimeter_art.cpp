// Artwork of the radio altimeter: bezel, the 0 to 600 metre face graded from the needle's own
// calibration table, and the needle with its hub.
#include "artwork/artwork.h"
#include "instruments/radio_altimeter/radio_altimeter_tables.h"

#include <string>

namespace artwork {

using namespace radio_altimeter;

namespace {

const Point kCentre = centre_of(kDialCentre);

void draw_face_picture(Canvas &c) {
    Dial dial = table_dial(kNeedleTable, kDialCentre);
    draw_face(c, kCentre, kSmallInstrumentFaceRadius);
    // Fine marks every 5 m to 100, every 25 m to 300 and every 50 m on the crowded end; a long
    // mark at every calibrated value.
    std::vector<double> fine = values(0, 100, 5);
    for (double v : values(125, 300, 25)) fine.push_back(v);
    for (double v : values(350, 600, 50)) fine.push_back(v);
    std::vector<double> calibrated;
    for (const NONLINEARITY &entry : kNeedleTable) calibrated.push_back(entry.value);
    draw_marks(c, dial, {.at = calibrated, .outer_radius = kSmallInstrumentMarkRadius, .length = 8, .width = 2,
                         .ink = kLuminousInk});
    draw_marks(c, dial, {.at = fine, .outer_radius = kSmallInstrumentMarkRadius, .length = 4, .width = 1,
                         .ink = kLuminousInk});
    // Numerals where the scale leaves room for them at the size a panel shows the face (80 and
    // 100 would run together).
    draw_numerals(c, dial, {.at = {0, 20, 40, 60, 100, 150, 200, 300, 400, 600},
                            .radius = kSmallInstrumentMarkRadius - 10, .size = 9, .ink = kLuminousInk});
    draw_label(c, {.text = "РВ-УМ", .at = {kCentre.x, kCentre.y + 22}, .size = 9, .font = Font::CondensedBold,
                   .ink = {kYellow, false}});
    draw_label(c, {.text = "М", .at = {kCentre.x, kCentre.y + 34}, .size = 9});
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    pack.add_picture(kBezelBitmap, kDialSize, kDialSize,
                     [](Canvas &c) { draw_small_instrument_bezel(c, kCentre, kDialSize); });
    pack.add_picture(kFaceBitmap, kDialSize, kDialSize, draw_face_picture);
    pack.add_picture(kNeedleBitmap, kNeedleSize.x, kNeedleSize.y, [](Canvas &c) {
        draw_needle(c, {.pivot = kNeedlePivot,
                        .length = kNeedleReference.x - kNeedlePivot.x - 1.0,
                        .tail = 16,
                        .width = 4,
                        .tip_width = 1.6,
                        .tail_width = 5,
                        .hub_radius = 9,
                        .ink = kLuminousInk,
                        .hub_ink = {kDarkGrey, false}});
    });
    // As the default panel shows it, 100 pixels wide, the needle at rest and at the scale's end.
    const Dial dial = table_dial(kNeedleTable, kDialCentre);
    pack.check_face({"Orv_2K_RadioAlt_RVUM_V1.1", {kBezelBitmap, kFaceBitmap}, 100.0 / kDialSize,
                     {{kCentre, kNeedleReference.x - kNeedlePivot.x - 1.0, {dial.angle(0), dial.angle(600)}}}});
}

}  // namespace artwork
