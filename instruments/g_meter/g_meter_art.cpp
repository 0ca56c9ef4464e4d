// Artwork of the g-meter: the dial (0 at the top, positive loads clockwise, negative
// anticlockwise, the reset knob at the lower right), the all-black cover and the three needles.
#include "dial_art.h"
#include "g_meter_tables.h"
#include "resource_pack_writer.h"

#include <cmath>
#include <string>

namespace artwork {

using namespace g_meter;
using namespace dial;

namespace {

constexpr double kCx = kDialCentre.x, kCy = kDialCentre.y;
constexpr double kFaceRadius = 64;
constexpr double kHighestMark = 8, kLowestMark = -6;  // the two ends meet at the lower left

void draw_dial(ResourcePack &pack) {
    Canvas c(kDialSize, kDialSize);
    use(c.cr(), kBezelGrey);
    cairo_rectangle(c.cr(), 0, 0, kDialSize, kDialSize);
    cairo_fill(c.cr());
    corner_screws(c, 9, 5);
    bezel_ring(c, kCx, kCy, 73, kFaceRadius);
    disc(c, kCx, kCy, kFaceRadius, kFaceBlack);
    for (double g = kLowestMark; g <= kHighestMark; g += 0.5) {
        bool whole = g == std::floor(g);
        tick(c, kCx, kCy, screen_angle(g), kFaceRadius - (whole ? 10 : 5), kFaceRadius - 1, whole ? 2 : 1);
        // Numerals every 2 g, unsigned: the side of the dial tells the sign.
        if (whole && int(g) % 2 == 0)
            numeral(c, kCx, kCy, screen_angle(g), kFaceRadius - 20, std::to_string(std::abs(int(g))), 11);
    }
    // The limits of the instrument, in red.
    tick(c, kCx, kCy, screen_angle(kMaxG), kFaceRadius - 12, kFaceRadius - 1, 2, kNeedleRed);
    tick(c, kCx, kCy, screen_angle(kMinG), kFaceRadius - 12, kFaceRadius - 1, 2, kNeedleRed);
    text_at(c, kCx, kCy + 24, "AM-10", 8, kLumeYellow);
    text_at(c, kCx, kCy - 22, "g", 10);
    // The reset knob, knurled, inside its mouse box.
    double kx = kKnobX + kKnobSize / 2.0, ky = kKnobY + kKnobSize / 2.0;
    disc(c, kx, ky, kKnobSize / 2.0 - 1, kBezelLight);
    for (int i = 0; i < 16; ++i) tick(c, kx, ky, i * 22.5, kKnobSize / 2.0 - 5, kKnobSize / 2.0 - 1, 1, kBezelGrey);
    disc(c, kx, ky, 4, kBezelGrey);
    pack.add_bitmap(kDialBitmap, c);
}

void draw_needle(ResourcePack &pack, uint32_t number, PIXPOINT size, PIXPOINT pivot, Rgb colour) {
    Canvas c(size.x, size.y);
    needle_up(c, pivot.x - 0.5, pivot.y, 0, pivot.y - 1, size.x / 2.0 - 2.5, colour);
    pack.add_bitmap(number, c);
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    draw_dial(pack);
    Canvas cover(kDialSize, kDialSize);  // left black: it covers nothing
    pack.add_bitmap(kCoverBitmap, cover, Depth::Rgb24);
    draw_needle(pack, kHighPeakBitmap, kPeakNeedleSize, kPeakNeedlePivot, kNeedleRed);
    draw_needle(pack, kLowPeakBitmap, kPeakNeedleSize, kPeakNeedlePivot, kNeedleRed);
    draw_needle(pack, kLoadNeedleBitmap, kLoadNeedleSize, kLoadNeedlePivot, kNeedleWhite);
}

}  // namespace artwork
