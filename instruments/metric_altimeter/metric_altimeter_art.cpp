// Artwork of the metric altimeter: the bezel with its setting knob, the pressure card, the metres
// and feet faces with their card window, the two indices and the two hands. Faces and card are
// drawn from the hands' and the card's own calibration tables.
#include "dial_art.h"
#include "metric_altimeter_tables.h"
#include "resource_pack_writer.h"

#include <cmath>
#include <string>

namespace artwork {

using namespace metric_altimeter;
using namespace dial;

namespace {

constexpr double kCx = kDialCentre.x, kCy = kDialCentre.y;
constexpr double kFaceRadius = 138;
constexpr double kWindowWidth = 46, kWindowHeight = 28;

double long_scale_angle(double v) { return table_angle(kLongTable, entries(kLongTable), kDialCentre, v); }
double card_angle(double mm) { return table_angle(kCardTable, entries(kCardTable), kDialCentre, mm); }

void draw_bezel(ResourcePack &pack) {
    Canvas c(kBezelSize.x, kBezelSize.y);
    cairo_t *cr = c.cr();
    // The setting knob below the dial, knurled, with the arrows its halves stand for.
    double kx = kKnobLeft + kKnobHalfWidth, ky = kKnobTop + kKnobHeight / 2.0;
    use(cr, kBezelGrey);
    cairo_rectangle(cr, kx - 12, kCy + 140, 24, ky - kCy - 140);
    cairo_fill(cr);
    disc(c, kx, ky, 36, kBezelLight);
    for (int i = 0; i < 36; ++i) tick(c, kx, ky, i * 10.0, 29, 36, 2, kBezelGrey);
    disc(c, kx, ky, 22, kBezelGrey);
    text_at(c, kx - 11, ky, "-", 14);
    text_at(c, kx + 11, ky, "+", 14);
    disc(c, kCx, kCy, 149, kBezelGrey);
    bezel_ring(c, kCx, kCy, 149, kFaceRadius);
    disc(c, kCx, kCy, kFaceRadius, kFaceBlack);
    pack.add_bitmap(kBezelBitmap, c);
}

// The card turns so that the setting in mm of mercury stands in the window below the dial centre.
// A mark for q is drawn where the card's turn for q brings it into the window, and its numeral is
// drawn turned back by that turn, so that it reads upright there.
void draw_card(ResourcePack &pack) {
    Canvas c(kCardSize.x, kCardSize.y);
    cairo_t *cr = c.cr();
    const double px = kCardPivot.x, py = kCardPivot.y;
    // Only the ring that passes the window needs to be seen.
    disc(c, px, py, kCardWindowRadius + 20, {0.80, 0.78, 0.70});
    disc(c, px, py, kCardWindowRadius - 20, {0.10, 0.10, 0.11});
    const Rgb ink{0.12, 0.12, 0.12};
    const double drawn = direction(kCardPivot, kCardReference);  // the card lies as drawn at this angle
    for (int mm = 700; mm < 820; ++mm) {
        double turn = card_angle(mm) - drawn;
        double at = kCardWindowAngle - turn;  // the mark's place on the card
        const double outer = kCardWindowRadius + 12;
        tick(c, px, py, at, outer - (mm % 10 == 0 ? 6 : mm % 5 == 0 ? 4 : 2), outer, mm % 5 == 0 ? 1.6 : 1, ink);
        if (mm % 10 != 0) continue;
        double x = px + std::cos(radians(at)) * (kCardWindowRadius - 4), y = py + std::sin(radians(at)) * (kCardWindowRadius - 4);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, radians(-turn));
        text_at(c, 0, 0, std::to_string(mm), 11, ink);
        cairo_restore(cr);
    }
    pack.add_bitmap(kCardBitmap, c);
}

void draw_face(ResourcePack &pack, uint32_t number, const char *unit) {
    Canvas c(kBezelSize.x, kBezelSize.y);
    cairo_t *cr = c.cr();
    // The face covers the card but for its window, which is left transparent.
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, kCx, kCy, kFaceRadius, 0, 2 * M_PI);
    double wx = kCx + std::cos(radians(kCardWindowAngle)) * kCardWindowRadius;
    double wy = kCy + std::sin(radians(kCardWindowAngle)) * kCardWindowRadius;
    cairo_rectangle(cr, wx - kWindowWidth / 2, wy - kWindowHeight / 2, kWindowWidth, kWindowHeight);
    use(cr, kFaceBlack);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    use(cr, kBezelLight);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, wx - kWindowWidth / 2, wy - kWindowHeight / 2, kWindowWidth, kWindowHeight);
    cairo_stroke(cr);
    // The card's index: a small white triangle over the window.
    use(cr, kMarkWhite);
    cairo_move_to(cr, wx - 4, wy - kWindowHeight / 2 - 6);
    cairo_line_to(cr, wx + 4, wy - kWindowHeight / 2 - 6);
    cairo_line_to(cr, wx, wy - kWindowHeight / 2 - 1);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The long hand's scale: a mark every 10 units, a long one every 50, numerals every 100
    // (hundreds on the long hand, thousands on the short hand).
    for (int v = 0; v < kLongHandTurn; v += 10) {
        double a = long_scale_angle(v);
        bool hundred = v % 100 == 0, fifty = v % 50 == 0;
        tick(c, kCx, kCy, a, kFaceRadius - (hundred ? 16 : fifty ? 11 : 7), kFaceRadius - 1, hundred ? 3 : fifty ? 2 : 1);
        if (hundred) numeral(c, kCx, kCy, a, kFaceRadius - 32, std::to_string(v / 100), 22);
    }
    text_at(c, kCx, kCy - 45, unit, 14, kLumeYellow);
    text_at(c, kCx, kCy + 34, "BD-10", 11);
    pack.add_bitmap(number, c);
}

// An index: a triangle at the far end of its bitmap pointing in towards the pivot.
void draw_index(ResourcePack &pack, uint32_t number, PIXPOINT size, double apex) {
    Canvas c(size.x, size.y);
    cairo_t *cr = c.cr();
    use(cr, {0.95, 0.55, 0.15});
    cairo_move_to(cr, size.x - 0.5, 1);
    cairo_line_to(cr, size.x - 0.5, size.y - 1);
    cairo_line_to(cr, apex, size.y / 2.0);
    cairo_close_path(cr);
    cairo_fill(cr);
    pack.add_bitmap(number, c);
}

void draw_hand(ResourcePack &pack, uint32_t number, PIXPOINT size, PIXPOINT pivot, PIXPOINT reference,
               double half) {
    Canvas c(size.x, size.y);
    needle_bar(c, pivot.x, pivot.y, pivot.x - 10, reference.x - pivot.x - 0.5, half, kNeedleWhite);
    disc(c, pivot.x, pivot.y, 7, kBezelGrey);
    disc(c, pivot.x, pivot.y, 3, kBezelLight);
    pack.add_bitmap(number, c);
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    draw_bezel(pack);
    draw_card(pack);
    draw_face(pack, kFaceBitmap, "M");
    draw_face(pack, kFaceBitmap + 3, "FT");
    draw_index(pack, kMetreIndexBitmap, kMetreIndexSize, kMetreIndexSize.x - 14);
    draw_index(pack, kKilometreIndexBitmap, kKilometreIndexSize, kKilometreIndexSize.x - 14);
    draw_hand(pack, kShortHandBitmap, kShortHandSize, kShortHandPivot, kShortHandReference, 7);
    draw_hand(pack, kLongHandBitmap, kLongHandSize, kLongHandPivot, kLongHandReference, 4);
}

}  // namespace artwork
