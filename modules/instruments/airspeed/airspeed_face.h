// airspeed_face.h - the layout of the airspeed indicator's dial faces, shared by the artwork and
// its tests: where the marks lie and which values each face labels.
#pragma once

#include "instruments/airspeed/airspeed_tables.h"

namespace airspeed {

constexpr double kFaceRadius = 66;          // the black face, inside the bezel's ring
constexpr double kMarkOuterRadius = 62;     // every mark reaches in from here
constexpr double kMajorMarkLength = 9;      // labelled values
constexpr double kMediumMarkLength = 6.5;   // other multiples of 50
constexpr double kMinorMarkLength = 4;      // every 10 units
constexpr double kNumeralRadius = 50.5;     // the numerals' side nearest the marks

// Table value (km/h of face 0) per unit of each face, from the needle callback's factors per knot.
// Face 0 is graded in km/h (and writes tens of km/h); 400 kn lie at the table's 800, and so do
// 500 mph: the mph face's factor of 1.841252 per knot is 1.6 per mile per hour.
constexpr double kMetresPerStatuteMile = 1609.344;
constexpr double kTablePerKmh = 1.0;
constexpr double kTablePerKnot = kKnotsFaceFactor;
constexpr double kTablePerMph = kMphFaceFactor * kMetresPerStatuteMile / kMetresPerNauticalMile;

}  // namespace airspeed
