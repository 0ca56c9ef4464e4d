// Artwork of the airspeed indicator: bezel, three dial faces and the needle.
#include "airspeed_tables.h"
#include "resource_pack_writer.h"

#include <cmath>

namespace artwork {

using namespace airspeed;

namespace {

// The one grey value serves for red, green and blue, from 0 for black to 1 for white.
void fill_circle(Canvas &c, double cx, double cy, double r, double grey) {
    cairo_set_source_rgb(c.cr(), grey, grey, grey);
    cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
    cairo_fill(c.cr());
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    {
        Canvas bezel(kDialSize, kDialSize);
        fill_circle(bezel, 75, 75, 74, 0.25);
        // Painted over the first disc, leaving a lighter rim 6 pixels wide.
        fill_circle(bezel, 75, 75, 68, 0.12);
        pack.add_bitmap(kBezelBitmap, bezel);
    }
    for (int state = 0; state < 3; ++state) {
        Canvas face(kDialSize, kDialSize);
        // The three faces differ in ground alone: grey 0.08, 0.10 and 0.12.
        fill_circle(face, 75, 75, 66, 0.08 + 0.02 * state);
        cairo_set_source_rgb(face.cr(), 0.95, 0.95, 0.95);
        cairo_set_line_width(face.cr(), 2);
        for (const NONLINEARITY &mark : kNeedleTable) {
            // Only the direction of a table point counts; dividing by len puts the mark between
            // radii 56 and 64. A point at (105, 115) has len 50 and gives a line from (108.6,
            // 119.8) to (113.4, 126.2). No point may lie on the centre, where len is 0.
            double dx = mark.point.x - 75.0, dy = mark.point.y - 75.0, len = std::hypot(dx, dy);
            cairo_move_to(face.cr(), 75 + dx / len * 56, 75 + dy / len * 56);
            cairo_line_to(face.cr(), 75 + dx / len * 64, 75 + dy / len * 64);
        }
        cairo_stroke(face.cr());
        // The faces go in at kFaceBitmap, +3 and +6.
        pack.add_bitmap(kFaceBitmap + 3 * state, face);
    }
    {
        Canvas needle(kNeedleSize.x, kNeedleSize.y);
        cairo_set_source_rgb(needle.cr(), 0.95, 0.95, 0.9);
        cairo_rectangle(needle.cr(), 0, 3, kNeedleSize.x - 2, 3);
        cairo_fill(needle.cr());
        pack.add_bitmap(kNeedleBitmap, needle);
    }
}

}  // namespace artwork
