// Artwork of the brake-pressure indicator: bezel, the 0 to 12 face drawn from the needles'
// calibration table, and the two needles.
#include "brakes_tables.h"
#include "dial_art.h"
#include "resource_pack_writer.h"

#include <string>

namespace artwork {

using namespace brakes;
using namespace dial;

namespace {

constexpr double kCx = kDialCentre.x, kCy = kDialCentre.y;
constexpr double kFaceRadius = 64;

// Goes through the needles' own calibration table, so a change there moves the ticks and numerals
// with it.
double angle_of(double kgf) { return table_angle(kNeedleTable, kNeedleTableSize, kDialCentre, kgf); }

void draw_bezel(ResourcePack &pack) {
    Canvas c(kDialSize, kDialSize);
    use(c.cr(), kBezelGrey);
    cairo_rectangle(c.cr(), 0, 0, kDialSize, kDialSize);
    cairo_fill(c.cr());
    corner_screws(c, 9, 5);
    // The ring leaves its hole unpainted, so the grey plate would show through without the black
    // disc drawn next.
    bezel_ring(c, kCx, kCy, 73, kFaceRadius);
    disc(c, kCx, kCy, kFaceRadius, kFaceBlack);
    pack.add_bitmap(kBezelBitmap, c);
}

void draw_face(ResourcePack &pack) {
    Canvas c(kDialSize, kDialSize);
    disc(c, kCx, kCy, kFaceRadius, kFaceBlack);
    // Counts in half units to keep the loop in integers. half = 5 is 2.5 and gets a short thin
    // tick; half = 8 is 4 and gets a long one with the numeral "4". Numerals fall on even values,
    // 0 to 12.
    for (int half = 0; half <= 24; ++half) {
        double v = half / 2.0, a = angle_of(v);
        bool whole = half % 2 == 0;
        tick(c, kCx, kCy, a, kFaceRadius - (whole ? 10 : 5), kFaceRadius - 1, whole ? 2 : 1);
        if (half % 4 == 0) numeral(c, kCx, kCy, a, kFaceRadius - 20, std::to_string(half / 2), 11);
    }
    text_at(c, kCx, kCy + 26, "kgf/cm\xC2\xB2", 8, kLumeYellow, false);
    text_at(c, kCx - 14, kCy + 40, "L", 8, kNeedleRed);
    text_at(c, kCx + 14, kCy + 40, "R", 8);
    pack.add_bitmap(kFaceBitmap, c);
}

void draw_needle(ResourcePack &pack, uint32_t number, PIXPOINT size, bool red_tip) {
    Canvas c(size.x, size.y);
    const double px = kNeedlePivot.x, py = kNeedlePivot.y;
    // Measured from the pivot, so the bar ends one pixel short of the bitmap's right edge.
    const double tip = size.x - px - 1;
    needle_bar(c, px, py, px - 4, tip, 2.5, kNeedleWhite);
    if (red_tip) {
        cairo_t *cr = c.cr();
        use(cr, kNeedleRed);
        // Covers the last 20 pixels up to the tip.
        cairo_rectangle(cr, px + tip - 20, py - 2, 20, 4);
        cairo_fill(cr);
    }
    // The hub is drawn last to cover the bar where it crosses the pivot.
    disc(c, px, py, size.y / 2.0 - 1, kBezelGrey);
    disc(c, px, py, 3, kBezelLight);
    pack.add_bitmap(number, c);
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    draw_bezel(pack);
    draw_face(pack);
    // The red tip pairs this needle with the red "L" on the face; the right needle stays white
    // like its "R".
    draw_needle(pack, kLeftNeedleBitmap, kLeftNeedleSize, true);
    draw_needle(pack, kRightNeedleBitmap, kRightNeedleSize, false);
}

}  // namespace artwork
