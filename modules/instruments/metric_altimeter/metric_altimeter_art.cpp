// Artwork of the metric altimeter: the bezel with its setting knob, the pressure card, the metres
// and feet faces with their card window, the two indices and the two hands. Faces and card are
// graded from the hands' and the card's own calibration tables.
#include "artwork/artwork.h"
#include "instruments/metric_altimeter/metric_altimeter_tables.h"

#include <string>

namespace artwork {

using namespace metric_altimeter;

namespace {

const Point kCentre = centre_of(kDialCentre);
constexpr double kFaceRadius = 138;
constexpr double kMarkOuterRadius = 136;
constexpr double kWindowWidth = 62, kWindowHeight = 36;
constexpr Colour kCardPaper{0.82, 0.80, 0.72};
constexpr Ink kCardInk{{0.12, 0.12, 0.12}, false};
constexpr Ink kIndexInk{{0.95, 0.55, 0.15}, false};

Point window_centre() { return on_ray(kCentre, kCardWindowAngle, kCardWindowRadius); }

void draw_bezel_picture(Canvas &c) {
    // The setting knob below the dial on its stem; its left half winds down, its right half up.
    const Point knob{kKnobLeft + kKnobHalfWidth, kKnobTop + kKnobHeight / 2.0};
    if (c.use({kPlateBlack, false})) {
        cairo_rectangle(c.cr(), knob.x - 14, kCentre.y + 140, 28, knob.y - kCentre.y - 140);
        cairo_fill(c.cr());
    }
    draw_knob(c, {.centre = knob, .radius = 37, .ridges = 30, .pointer = false, .colour = kDarkGrey});
    draw_label(c, {.text = "−", .at = {knob.x - 13, knob.y}, .size = 16, .font = Font::SansBold});
    draw_label(c, {.text = "+", .at = {knob.x + 13, knob.y}, .size = 16, .font = Font::SansBold});
    draw_bezel(c, {.centre = kCentre, .width = double(kBezelSize.x), .height = double(kBezelSize.x),
                   .corner_radius = 40, .ring_outer_radius = 149, .ring_inner_radius = kFaceRadius,
                   .screw_radius = 0});
}

// The card turns so that the setting in mm of mercury stands in the window below the dial centre.
// The mark for q is drawn where the card's turn for q brings it under the window, and its numeral
// is turned back by that turn, so that it reads upright there.
void draw_card(Canvas &c) {
    const Point pivot = centre_of(kCardPivot);
    draw_face(c, pivot, kCardWindowRadius + 20, kCardPaper);
    draw_face(c, pivot, kCardWindowRadius - 20, kFaceBlack);
    Dial card_table = table_dial(kCardTable, kDialCentre);
    // The card is drawn pointing right (its turn 0); showing q the host turns it by card_table(q).
    Dial on_card{pivot, [&](double q) { return kCardWindowAngle - card_table.angle(q); }};
    const double outer = kCardWindowRadius + 17;
    draw_marks(c, on_card, {.at = values(700, 810, 10), .outer_radius = outer, .length = 7, .width = 1.8,
                            .ink = kCardInk});
    draw_marks(c, on_card, {.at = values(700, 815, 5, 10), .outer_radius = outer, .length = 5, .width = 1.4,
                            .ink = kCardInk});
    draw_marks(c, on_card, {.at = values(700, 819, 1, 5), .outer_radius = outer, .length = 3, .width = 1, .ink = kCardInk});
    for (double q : values(700, 810, 10))
        draw_label(c, {.text = std::to_string(int(q)), .at = on_ray(pivot, on_card.angle(q), kCardWindowRadius - 4),
                       .size = 17, .font = Font::CondensedBold, .ink = kCardInk,
                       .degrees = -card_table.angle(q)});
}

void draw_face_picture(Canvas &c, const char *unit) {
    draw_face(c, kCentre, kFaceRadius);
    // The window onto the card, left transparent, with its frame and index.
    Point w = window_centre();
    cairo_t *cr = c.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, w.x - kWindowWidth / 2, w.y - kWindowHeight / 2, kWindowWidth, kWindowHeight);
    cairo_fill(cr);
    cairo_restore(cr);
    if (c.use({kGrey, false})) {
        cairo_set_line_width(cr, 1.5);
        cairo_rectangle(cr, w.x - kWindowWidth / 2 - 0.75, w.y - kWindowHeight / 2 - 0.75, kWindowWidth + 1.5,
                        kWindowHeight + 1.5);
        cairo_stroke(cr);
    }
    if (c.use(kWhiteInk)) {
        double top = w.y - kWindowHeight / 2 - 1.5;
        cairo_move_to(cr, w.x - 4, top - 6);
        cairo_line_to(cr, w.x + 4, top - 6);
        cairo_line_to(cr, w.x, top);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The long hand's scale: a mark every 10 units, a longer one every 50, numerals every 100
    // (hundreds on the long hand, thousands on the short hand).
    Dial dial = table_dial(kLongTable, kDialCentre);
    draw_marks(c, dial, {.at = values(0, 900, 100), .outer_radius = kMarkOuterRadius, .length = 16, .width = 3.5,
                         .ink = kLuminousInk});
    draw_marks(c, dial, {.at = values(50, 950, 100), .outer_radius = kMarkOuterRadius, .length = 11, .width = 2,
                         .ink = kLuminousInk});
    draw_marks(c, dial, {.at = values(0, 990, 10, 50), .outer_radius = kMarkOuterRadius, .length = 7, .width = 1.2,
                         .ink = kLuminousInk});
    draw_numerals(c, dial, {.at = values(0, 900, 100), .radius = kMarkOuterRadius - 22, .size = 26, .ink = kLuminousInk,
                            .text = [](double v) { return std::to_string(int(v) / 100); }});
    // Both below the hub: the hands stand up at rest and the tails are dark.
    draw_label(c, {.text = unit, .at = {kCentre.x, kCentre.y + 16}, .size = 16, .font = Font::CondensedBold,
                   .ink = {kYellow, false}});
    draw_label(c, {.text = "ВД-10", .at = {kCentre.x, kCentre.y + 37}, .size = 20, .font = Font::CondensedBold});
}

// An index: a triangle at the far end of its bitmap, pointing in towards the pivot.
void draw_index(Canvas &c, PIXPOINT size) {
    if (!c.use(kIndexInk)) return;
    cairo_t *cr = c.cr();
    const double axis = size.y / 2 + 0.5;  // through the centre of the pivot pixel's row
    cairo_move_to(cr, size.x - 0.5, axis - 9);
    cairo_line_to(cr, size.x - 0.5, axis + 9);
    cairo_line_to(cr, size.x - 14, axis);
    cairo_close_path(cr);
    cairo_fill(cr);
}

Needle hand(PIXPOINT pivot, PIXPOINT reference, double width) {
    return {.pivot = pivot,
            .length = reference.x - pivot.x - 1.0,
            .tail = pivot.x - 12.0,
            .width = width,
            .tip_width = width * 0.45,
            .tail_width = width * 0.7,
            .hub_radius = 7,
            .ink = kLuminousInk,
            .hub_ink = {kDarkGrey, false}};
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    pack.add_picture(kBezelBitmap, kBezelSize.x, kBezelSize.y, draw_bezel_picture);
    pack.add_picture(kCardBitmap, kCardSize.x, kCardSize.y, draw_card);
    pack.add_picture(kFaceBitmap, kBezelSize.x, kBezelSize.y, [](Canvas &c) { draw_face_picture(c, "МЕТРЫ"); });
    pack.add_picture(kFaceBitmap + 3, kBezelSize.x, kBezelSize.y, [](Canvas &c) { draw_face_picture(c, "FEET"); });
    pack.add_picture(kMetreIndexBitmap, kMetreIndexSize.x, kMetreIndexSize.y,
                     [](Canvas &c) { draw_index(c, kMetreIndexSize); });
    pack.add_picture(kKilometreIndexBitmap, kKilometreIndexSize.x, kKilometreIndexSize.y,
                     [](Canvas &c) { draw_index(c, kKilometreIndexSize); });
    pack.add_picture(kShortHandBitmap, kShortHandSize.x, kShortHandSize.y,
                     [](Canvas &c) { draw_needle(c, hand(kShortHandPivot, kShortHandReference, 12)); });
    pack.add_picture(kLongHandBitmap, kLongHandSize.x, kLongHandSize.y,
                     [](Canvas &c) { draw_needle(c, hand(kLongHandPivot, kLongHandReference, 7)); });
    // As the default panel shows it, 130 pixels wide, the hands at rest (straight up).
    pack.check_face({"Orv_98_altim_metric", {kBezelBitmap, kFaceBitmap}, 130.0 / kBezelSize.x,
                     {{kCentre, double(kLongHandReference.x - kLongHandPivot.x), {-90}},
                      {kCentre, double(kShortHandReference.x - kShortHandPivot.x), {-90}}}});
}

}  // namespace artwork
