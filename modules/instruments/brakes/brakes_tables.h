// brakes_tables.h - the dual brake-pressure indicator's constants, shared by the gauge and its
// artwork.
#pragma once

#include "framework/element_records.h"
#include "framework/host_numbers.h"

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

constexpr uint32_t kLeftBrakeToken = gauge::token::kLeftBrake;
constexpr uint32_t kRightBrakeToken = gauge::token::kRightBrake;
constexpr int32_t kMaxDegreesPerUpdate = 6;

// kgf/cm2, clockwise from the lower left through the top to the lower right.
inline constexpr NONLINEARITY kNeedleTable[] = {
    {{28, 118}, 0}, {{32, 28}, 4}, {{122, 33}, 8}, {{117, 122}, 12},
};

constexpr double kKgfPerTokenUnit = 0.0004761904761904762;  // 1 / 2100

// Below the drawn gauge, so no click on the picture reaches it: an area that would crank the engine.
constexpr uint32_t kUnreachableEvent = gauge::key::kCrankEngine;
constexpr gauge::MouseBox kUnreachableArea{100, 285, 50, 80};

}  // namespace brakes
