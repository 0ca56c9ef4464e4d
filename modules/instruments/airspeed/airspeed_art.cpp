// Artwork of the airspeed indicator: bezel, three dial faces and the needle. The faces are graded
// from the needle's own calibration table, so the needle at a value points at its mark.
#include "artwork/artwork.h"
#include "instruments/airspeed/airspeed_face.h"
#include "instruments/airspeed/airspeed_tables.h"

#include <string>
#include <vector>

namespace artwork {

using namespace airspeed;

namespace {

const Point kCentre = centre_of(kDialCentre);

struct FaceScale {
    double table_per_unit;        // table km/h per face unit
    double top;                   // the last value on the face
    std::vector<double> labelled; // values with a long mark and a numeral
    std::vector<double> minor;    // short marks; where the scale is compressed they thin out
    double numeral_divisor;       // the km/h face writes tens
    double numeral_size;
    const char *unit;
    const char *multiplier;       // written under the unit, or nullptr
};

bool contains(const std::vector<double> &list, double v) {
    for (double x : list)
        if (x == v) return true;
    return false;
}

std::vector<double> join(std::vector<double> a, const std::vector<double> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void draw_airspeed_face(Canvas &canvas, const FaceScale &face) {
    Dial dial = table_dial(kNeedleTable, kDialCentre, face.table_per_unit);
    draw_face(canvas, kCentre, kFaceRadius);

    double first = face.labelled.front();
    std::vector<double> medium;
    for (double v : values(first, face.top, 50))
        if (!contains(face.labelled, v)) medium.push_back(v);
    draw_marks(canvas, dial, {.at = face.labelled, .outer_radius = kMarkOuterRadius, .length = kMajorMarkLength,
                              .width = 2.4, .ink = kLuminousInk});
    draw_marks(canvas, dial, {.at = medium, .outer_radius = kMarkOuterRadius, .length = kMediumMarkLength,
                              .width = 1.7, .ink = kLuminousInk});
    draw_marks(canvas, dial, {.at = face.minor, .outer_radius = kMarkOuterRadius,
                              .length = kMinorMarkLength, .width = 1.1, .ink = kLuminousInk});
    draw_numerals(canvas, dial,
                  {.at = face.labelled, .radius = kNumeralRadius, .size = face.numeral_size,
                   .font = Font::CondensedBold, .ink = kLuminousInk,
                   .text = [&](double v) { return std::to_string(long(v / face.numeral_divisor + 0.5)); }});

    // The unit and its multiplier either side of the needle at rest (pointing straight up), so
    // that it never hides them; a unit alone below the hub.
    if (face.multiplier) {
        draw_label(canvas, {.text = face.unit, .at = {kCentre.x - 5, 62}, .size = 10, .font = Font::CondensedBold,
                            .anchor = Anchor::Right});
        draw_label(canvas, {.text = face.multiplier, .at = {kCentre.x + 5, 62}, .size = 10,
                            .font = Font::CondensedBold, .anchor = Anchor::Left});
    } else {
        draw_label(canvas, {.text = face.unit, .at = {kCentre.x, kCentre.y + 22}, .size = 10, .font = Font::CondensedBold});
    }
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    pack.add_picture(kBezelBitmap, kDialSize, kDialSize, [](Canvas &c) {
        draw_bezel(c, {.centre = kCentre, .width = kDialSize, .height = kDialSize, .corner_radius = 12,
                       .ring_outer_radius = kFaceRadius + 6, .ring_inner_radius = kFaceRadius,
                       .screw_radius = 5, .screw_inset = 11});
    });

    const FaceScale faces[] = {
        // 5 to 80 in tens of km/h: a numeral at each calibration entry from 50 km/h.
        {kTablePerKmh, 800, {50, 100, 150, 200, 250, 300, 400, 500, 600, 700, 800},
         join(values(50, 300, 10, 50), values(300, 800, 25, 50)), 10, 11, "КМ/Ч", "×10"},
        {kTablePerKnot, 400, {0, 50, 100, 150, 200, 250, 300, 350, 400}, values(0, 400, 10, 50), 1, 10, "KNOTS",
         nullptr},
        // A numeral at 450 mph would crowd the 500 where the scale is closest.
        {kTablePerMph, 500, {0, 50, 100, 150, 200, 250, 300, 400, 500},
         join(values(0, 300, 10, 50), values(300, 500, 25, 50)), 1, 10, "MPH", nullptr},
    };
    for (int state = 0; state < 3; ++state)
        pack.add_picture(kFaceBitmap + 3 * state, kDialSize, kDialSize,
                         [&](Canvas &c) { draw_airspeed_face(c, faces[state]); });

    pack.add_picture(kNeedleBitmap, kNeedleSize.x, kNeedleSize.y, [](Canvas &c) {
        // The pivot pixel's centre lies 5.5 below the top and 3.5 above the bottom edge.
        draw_needle(c, {.pivot = kNeedlePivot,
                        .pointing = Pointing::Right,
                        .length = kNeedleSize.x - kNeedlePivot.x - 0.7,
                        .tail = kNeedlePivot.x - 0.5,
                        .width = 3.4,
                        .tip_width = 1.8,
                        .tail_width = 4.5,
                        .hub_radius = 3.4,
                        .ink = kLuminousInk,
                        .hub_ink = {kDarkGrey, false}});
    });
}

}  // namespace artwork
