// Artwork of the radio altimeter: bezel, the 0 to 600 metre face drawn from the needle's own
// calibration table, and the needle with its hub.
#include "dial_art.h"
#include "radio_altimeter_tables.h"
#include "resource_pack_writer.h"

#include <string>

namespace artwork {

using namespace radio_altimeter;
using namespace dial;

namespace {

constexpr double kCx = kDialCentre.x, kCy = kDialCentre.y;
constexpr double kFaceRadius = 64;

double angle_of(double metres) { return table_angle(kNeedleTable, kNeedleTableSize, kDialCentre, metres); }

void draw_bezel(ResourcePack &pack) {
    Canvas c(kDialSize, kDialSize);
    use(c.cr(), kBezelGrey);
    cairo_rectangle(c.cr(), 0, 0, kDialSize, kDialSize);
    cairo_fill(c.cr());
    corner_screws(c, 9, 5);
    bezel_ring(c, kCx, kCy, 73, kFaceRadius);
    disc(c, kCx, kCy, kFaceRadius, kFaceBlack);
    pack.add_bitmap(kBezelBitmap, c);
}

void draw_face(ResourcePack &pack) {
    Canvas c(kDialSize, kDialSize);
    disc(c, kCx, kCy, kFaceRadius, kFaceBlack);
    // Fine marks every 5 m up to 100, every 25 m to 300 and every 50 m beyond, where the scale
    // is crowded; a long mark at every calibrated value.
    for (double m = 0; m <= kNeedleMax; m += m < 100 ? 5 : m < 300 ? 25 : 50)
        tick(c, kCx, kCy, angle_of(m), kFaceRadius - 5, kFaceRadius - 1, 1);
    SpacedLabels labels{14, {}};
    for (const NONLINEARITY &mark : kNeedleTable) {
        tick(c, kCx, kCy, angle_of(mark.value), kFaceRadius - 10, kFaceRadius - 1, 2);
    }
    // Numerals where there is room, the scale's ends and round figures first.
    for (double m : {0.0, 600.0, 100.0, 200.0, 300.0, 20.0, 40.0, 60.0, 80.0, 150.0, 400.0, 50.0, 250.0, 500.0}) {
        double a = angle_of(m);
        if (labels.room_at(a)) numeral(c, kCx, kCy, a, kFaceRadius - 19, std::to_string(int(m)), 7.5);
    }
    text_at(c, kCx, kCy + 22, "PB-YM", 8, kLumeYellow);
    text_at(c, kCx, kCy + 33, "M", 8);
    pack.add_bitmap(kFaceBitmap, c);
}

void draw_needle(ResourcePack &pack) {
    Canvas c(kNeedleSize.x, kNeedleSize.y);
    const double px = kNeedlePivot.x, py = kNeedlePivot.y;
    needle_bar(c, px, py, 14, kNeedleReference.x - px - 1, 2.5, kNeedleWhite);
    disc(c, px, py, 9, kBezelGrey);
    disc(c, px, py, 4, kBezelLight);
    pack.add_bitmap(kNeedleBitmap, c);
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    draw_bezel(pack);
    draw_face(pack);
    draw_needle(pack);
}

}  // namespace artwork
