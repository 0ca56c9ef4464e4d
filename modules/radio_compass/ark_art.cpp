// Artwork of the radio-compass indicator: the dial with its bezel, and the needle.
#include "artwork/artwork.h"
#include "radio_compass/ark_tables.h"

#include <string>

namespace artwork {

using namespace ark;

namespace {

const Point kCentre = centre_of(kDialCentre);
// The dial centre lies below and right of the picture's centre; the ring fills what it can.
constexpr double kRingOuterRadius = kDialSize - kDialCentre.y - 1.5;
constexpr double kFaceRadius = kRingOuterRadius - 6;
constexpr double kMarkOuterRadius = kFaceRadius - 1.5;

void draw_dial(Canvas &c) {
    // The square plate with its screws, then the ring round the off-centre dial (its own plate
    // is a speck hidden under the ring).
    draw_bezel(c, {.centre = {kDialSize / 2.0, kDialSize / 2.0}, .width = kDialSize, .height = kDialSize,
                   .corner_radius = 10, .ring_outer_radius = 0, .ring_inner_radius = 0, .screw_radius = 4,
                   .screw_inset = 7});
    draw_bezel(c, {.centre = kCentre, .width = 2, .height = 2, .corner_radius = 1,
                   .ring_outer_radius = kRingOuterRadius, .ring_inner_radius = kFaceRadius, .screw_radius = 0});
    draw_face(c, kCentre, kFaceRadius);
    // Bearings count clockwise from the top, where the needle points for 0.
    Dial dial = range_dial(kDialCentre, 0, needle_screen_angle(0), 360, needle_screen_angle(360));
    draw_marks(c, dial, {.at = values(0, 330, 30), .outer_radius = kMarkOuterRadius, .length = 8, .width = 2.2});
    draw_marks(c, dial, {.at = values(0, 350, 10, 30), .outer_radius = kMarkOuterRadius, .length = 5, .width = 1.3});
    draw_marks(c, dial, {.at = values(0, 355, 5, 10), .outer_radius = kMarkOuterRadius, .length = 3, .width = 1});
    draw_numerals(c, dial, {.at = values(0, 330, 30), .radius = kMarkOuterRadius - 11, .size = 11,
                            .text = [](double v) { return std::to_string(int(v) / 10); }});
    draw_label(c, {.text = "АРК", .at = {kCentre.x, kCentre.y + 18}, .size = 9, .font = Font::CondensedBold,
                   .ink = {kYellow, false}});
}

// Drawn pointing right: a shaft from the tail at the pivot to an arrow head at the right end.
void draw_arrow_needle(Canvas &c) {
    if (!c.use(kWhiteInk)) return;
    cairo_t *cr = c.cr();
    const double y = centre_of(kNeedlePivot).y, tail = kNeedlePivot.x - 0.5, tip = kNeedleReference.x + 1;
    cairo_rectangle(cr, tail, y - 1, tip - 10 - tail, 2);
    cairo_fill(cr);
    cairo_move_to(cr, tip - 11, y - 3);
    cairo_line_to(cr, tip, y);
    cairo_line_to(cr, tip - 11, y + 3);
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    pack.add_picture(kDialBitmap, kDialSize, kDialSize, draw_dial);
    pack.add_picture(kNeedleBitmap, kNeedleSize.x, kNeedleSize.y, draw_arrow_needle);
}

}  // namespace artwork
