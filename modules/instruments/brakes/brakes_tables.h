// brakes_tables.h - the dual brake-pressure indicator's constants, shared by the gauge and its
// artwork.
#pragma once

#include "framework/gauge_declarations.h"

namespace brakes {

constexpr uint32_t kBezelBitmap = 0x1000;
constexpr uint32_t kFaceBitmap = 0x2000;
constexpr uint32_t kLeftNeedleBitmap = 0x2100;   // red tip
constexpr uint32_t kRightNeedleBitmap = 0x2200;  // white
constexpr int kDialSize = 150;
constexpr PIXPOINT kDialCentre{75, 75};
constexpr PIXPOINT kLeftNeedleSize{94, 17};
constexpr PIXPOINT kRightNeedleSize{94, 16};
constexpr PIXPOINT kNeedlePivot{32, 8};
constexpr PIXPOINT kNeedleReference{60, 8};

constexpr uint32_t kLeftBrakeToken = 0x140;
constexpr uint32_t kRightBrakeToken = 0x141;
constexpr int32_t kMaxDegreesPerUpdate = 6;

// kgf/cm2, clockwise from the lower left through the top to the lower right.
inline constexpr NONLINEARITY kNeedleTable[] = {
    {{28, 118}, 0}, {{32, 28}, 4}, {{122, 33}, 8}, {{117, 122}, 12},
};

constexpr double kKgfPerTokenUnit = 0.0004761904761904762;  // 1 / 2100

// Below the drawn gauge: no click on the picture reaches it.
constexpr uint32_t kUnreachableEvent = 0x102FC;

}  // namespace brakes
