// Artwork of the g-meter: the dial (0 at the top, positive loads clockwise, negative
// anticlockwise, the reset knob at the lower right), the all-black cover and the three needles.
#include "artwork/artwork.h"
#include "instruments/g_meter/g_meter_tables.h"

#include <cmath>
#include <string>

namespace artwork {

using namespace g_meter;

namespace {

const Point kCentre = centre_of(kDialCentre);
constexpr double kHighestMark = 8, kLowestMark = -6;  // the scale's two ends meet at the lower left

void draw_dial(Canvas &c) {
    draw_small_instrument_bezel(c, kCentre, kDialSize);
    draw_face(c, kCentre, kSmallInstrumentFaceRadius);
    // The needles' own rule: 22.5 degrees per g clockwise from the top.
    Dial dial = range_dial(kDialCentre, kLowestMark, screen_angle(kLowestMark), kHighestMark, screen_angle(kHighestMark));
    draw_marks(c, dial, {.at = values(kLowestMark, kHighestMark, 1), .outer_radius = kSmallInstrumentMarkRadius,
                         .length = 9, .width = 2.2, .ink = kLuminousInk});
    draw_marks(c, dial, {.at = values(kLowestMark, kHighestMark, 0.5, 1), .outer_radius = kSmallInstrumentMarkRadius,
                         .length = 5, .width = 1.1, .ink = kLuminousInk});
    // Numerals every 2 g, negative loads with their minus sign.
    draw_numerals(c, dial, {.at = values(kLowestMark, kHighestMark, 2), .radius = kSmallInstrumentMarkRadius - 12,
                            .size = 12, .ink = kLuminousInk});
    // The instrument's limits, in red.
    draw_marks(c, dial, {.at = {kMinG, kMaxG}, .outer_radius = kSmallInstrumentMarkRadius, .length = 11, .width = 2.2,
                         .ink = {kRed, false}});
    draw_label(c, {.text = "АМ-10", .at = {kCentre.x, kCentre.y + 24}, .size = 9, .font = Font::CondensedBold,
                   .ink = {kYellow, false}});
    draw_label(c, {.text = "g", .at = {kCentre.x, kCentre.y - 24}, .size = 11, .font = Font::SansBold});
    // The reset knob inside its mouse box, over the plate's corner.
    draw_knob(c, {.centre = {kKnobX + kKnobSize / 2.0, kKnobY + kKnobSize / 2.0}, .radius = kKnobSize / 2.0 - 1,
                  .ridges = 16, .pointer = false, .colour = kGrey});
}

void draw_peak_or_load_needle(Canvas &c, PIXPOINT size, PIXPOINT pivot, Ink ink) {
    draw_needle(c, {.pivot = pivot,
                    .pointing = Pointing::Up,
                    .length = pivot.y + 0.0,
                    .tail = 0,
                    .width = size.x - 5.0,
                    .tip_width = 2,
                    .tail_width = size.x - 5.0,
                    .ink = ink});
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    pack.add_picture(kDialBitmap, kDialSize, kDialSize, draw_dial);
    pack.add_picture(kCoverBitmap, kDialSize, kDialSize, [](Canvas &) {}, Depth::Rgb24);  // black: covers nothing
    pack.add_picture(kHighPeakBitmap, kPeakNeedleSize.x, kPeakNeedleSize.y,
                     [](Canvas &c) { draw_peak_or_load_needle(c, kPeakNeedleSize, kPeakNeedlePivot, {kRed, false}); });
    pack.add_picture(kLowPeakBitmap, kPeakNeedleSize.x, kPeakNeedleSize.y,
                     [](Canvas &c) { draw_peak_or_load_needle(c, kPeakNeedleSize, kPeakNeedlePivot, {kRed, false}); });
    pack.add_picture(kLoadNeedleBitmap, kLoadNeedleSize.x, kLoadNeedleSize.y,
                     [](Canvas &c) { draw_peak_or_load_needle(c, kLoadNeedleSize, kLoadNeedlePivot, kLuminousInk); });
}

}  // namespace artwork
