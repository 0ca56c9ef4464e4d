// Artwork of the radio-compass indicator: the dial with its bezel, and the needle.
#include "ark_tables.h"
#include "dial_art.h"
#include "resource_pack_writer.h"

#include <string>

namespace artwork {

using namespace ark;
using namespace dial;

namespace {

void draw_dial(ResourcePack &pack) {
    Canvas c(kDialSize, kDialSize);
    const double cx = kDialCentre.x, cy = kDialCentre.y;
    // The dial centre sits below and right of the picture's centre; the bezel fills what it can.
    const double outer = kDialSize - cy - 0.5, face = outer - 6;
    corner_screws(c, 7, 4);
    bezel_ring(c, cx, cy, outer, face);
    disc(c, cx, cy, face, kFaceBlack);
    // Every 10 degrees a short mark, every 30 a long one with its number in tens of degrees.
    for (int bearing = 0; bearing < 360; bearing += 5) {
        double a = needle_screen_angle(bearing);
        if (bearing % 30 == 0) {
            tick(c, cx, cy, a, face - 9, face - 1, 2);
            numeral(c, cx, cy, a, face - 17, std::to_string(bearing / 10), 10);
        } else {
            tick(c, cx, cy, a, face - (bearing % 10 == 0 ? 6 : 4), face - 1, 1);
        }
    }
    text_at(c, cx, cy + 20, "APK", 8, kLumeYellow);
    pack.add_bitmap(kDialBitmap, c);
}

void draw_needle(ResourcePack &pack) {
    Canvas c(kNeedleSize.x, kNeedleSize.y);
    cairo_t *cr = c.cr();
    const double y = kNeedlePivot.y, tail = kNeedlePivot.x, tip = kNeedleReference.x + 1;
    use(cr, kNeedleWhite);
    // Shaft from the tail to the arrow head, then the head at the right end.
    cairo_rectangle(cr, tail - 1, y - 1, tip - 10 - tail + 1, 2);
    cairo_fill(cr);
    cairo_move_to(cr, tip - 11, y - 3);
    cairo_line_to(cr, tip, y);
    cairo_line_to(cr, tip - 11, y + 3);
    cairo_close_path(cr);
    cairo_fill(cr);
    pack.add_bitmap(kNeedleBitmap, c);
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    draw_dial(pack);
    draw_needle(pack);
}

}  // namespace artwork
