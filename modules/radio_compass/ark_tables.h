// ark_tables.h - the radio-compass indicator's constants, shared by the gauge and its artwork.
#pragma once

#include "framework/gauge_declarations.h"
#include "framework/host_numbers.h"

namespace ark {

constexpr uint32_t kDialBitmap = 0x1000;
constexpr uint32_t kNeedleBitmap = 0x2000;
constexpr int kDialSize = 128;
constexpr PIXPOINT kDialCentre{66, 70};
constexpr PIXPOINT kNeedleSize{46, 6};
constexpr PIXPOINT kNeedlePivot{1, 3};       // the tail end
constexpr PIXPOINT kNeedleReference{45, 3};  // the tip: the needle is drawn pointing right

constexpr uint32_t kBearingToken = gauge::token::kBeaconBearing;
constexpr uint32_t kHelpId = 0xA000;

// The needle lies pointing right (at the 9 mark) at 0; a bearing of 0 must point it at the top.
constexpr double kBearingToNeedle = -90.0;

// The screen angle (clockwise from three o'clock) at which the needle shows `bearing`.
constexpr double needle_screen_angle(double bearing) { return bearing + kBearingToNeedle; }

}  // namespace ark
