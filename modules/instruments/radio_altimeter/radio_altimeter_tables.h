// radio_altimeter_tables.h - the RV-UM radio altimeter's constants, shared by the gauge and its
// artwork.
#pragma once

#include "framework/gauge_declarations.h"
#include "framework/host_numbers.h"

namespace radio_altimeter {

constexpr uint32_t kBezelBitmap = 0x1000;
constexpr uint32_t kFaceBitmap = 0x1100;
constexpr uint32_t kNeedleBitmap = 0x1200;
constexpr int kDialSize = 150;
constexpr PIXPOINT kDialCentre{75, 75};
constexpr PIXPOINT kNeedleSize{85, 49};
constexpr PIXPOINT kNeedlePivot{25, 25};
constexpr PIXPOINT kNeedleReference{85, 25};

constexpr uint32_t kHeightToken = gauge::token::kHeightAboveField;  // height above ground, metres
constexpr uint32_t kBankToken = gauge::token::kBank;                // degrees, 0 to 360
constexpr uint32_t kPitchToken = gauge::token::kPitch;              // degrees

// Metres on the dial: 0 at the lower left, a long stretch to 100 over the top, the rest crowded
// towards the right.
inline constexpr NONLINEARITY kNeedleTable[] = {
    {{16, 101}, 0},   {{10, 74}, 10},   {{14, 53}, 20},   {{22, 37}, 30},   {{32, 26}, 40},
    {{44, 18}, 50},   {{55, 13}, 60},   {{66, 11}, 70},   {{75, 10}, 80},   {{84, 11}, 90},
    {{91, 12}, 100},  {{117, 26}, 150}, {{130, 41}, 200}, {{136, 55}, 250}, {{139, 66}, 300},
    {{138, 83}, 400}, {{135, 87}, 500}, {{131, 106}, 600},
};

// Beyond this window of bank the beam no longer meets the ground: the needle goes off scale.
constexpr double kBankWindowLow = 89.0;
constexpr double kBankWindowHigh = 271.0;
constexpr double kRadiansPerDegree = 0.017452006980802792;  // 1 / 57.3, as the instrument computes
constexpr double kCosineFloor = 0.01;
constexpr double kNeedleMax = 600.0;
constexpr double kNeedleMin = 0.0;

}  // namespace radio_altimeter
