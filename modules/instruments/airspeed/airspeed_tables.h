// airspeed_tables.h - the airspeed indicator's constant tables, shared by the gauge and its artwork.
#pragma once

#include "framework/element_records.h"

namespace airspeed {

constexpr uint32_t kBezelBitmap = 0x1000;
constexpr uint32_t kFaceBitmap = 0x1100;  // states 0, 1, 2 at 0x1100, 0x1103, 0x1106
// The faces, in the order a click on the dial steps through them.
constexpr double kKmhFace = 0, kKnotsFace = 1, kMphFace = 2;
constexpr uint32_t kFaceCount = 3;
constexpr gauge::MouseBox kFaceStepArea{25, 25, 100, 100};
constexpr uint32_t kNeedleBitmap = 0x1200;
constexpr int kDialSize = 150;
constexpr PIXPOINT kNeedleSize{87, 9};
constexpr PIXPOINT kNeedlePivot{27, 5};
constexpr PIXPOINT kNeedleReference{59, 5};
constexpr PIXPOINT kDialCentre{75, 75};

// Kilometres per hour of the km/h face: 0 at the top of the dial, 800 just left of the top.
inline constexpr NONLINEARITY kNeedleTable[] = {
    {{75, 15}, 0},    {{117, 27}, 50},  {{137, 59}, 100}, {{137, 92}, 150},
    {{122, 118}, 200}, {{100, 133}, 250}, {{75, 139}, 300}, {{32, 123}, 400},
    {{13, 89}, 500},  {{14, 56}, 600},  {{29, 32}, 700},  {{47, 18}, 800},
};

// 1.852 km/h per knot, applied as the exact ratio 1852 / 1000 so that whole knots give the
// kilometres per hour a person would write (100 kn is 185.2 km/h, not 185.20000000000002).
constexpr double kMetresPerNauticalMile = 1852.0;
constexpr double kMetresPerKilometre = 1000.0;
constexpr double kKnotsFaceFactor = 2.0;        // the knots face's 400 lies at the table's 800
constexpr double kMphFaceFactor = 1.841252;     // the mph face's 500 lies at the table's 800
constexpr double kNeedleMax = 800.0;
constexpr double kNeedleMin = 0.0;

}  // namespace airspeed
