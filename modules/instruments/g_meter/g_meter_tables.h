// g_meter_tables.h - the AM-10 accelerometer's constants, shared by the gauge and its artwork.
#pragma once

#include "framework/gauge_declarations.h"
#include "framework/host_numbers.h"

namespace g_meter {

constexpr uint32_t kDialBitmap = 0x1000;
constexpr uint32_t kCoverBitmap = 0x1100;       // 24-bit, black throughout
constexpr uint32_t kHighPeakBitmap = 0x1200;
constexpr uint32_t kLowPeakBitmap = 0x1300;
constexpr uint32_t kLoadNeedleBitmap = 0x1400;
constexpr int kDialSize = 150;
constexpr PIXPOINT kDialCentre{75, 75};

// All needles are drawn pointing up from a pivot on their bottom edge.
constexpr PIXPOINT kPeakNeedleSize{13, 50};
constexpr PIXPOINT kPeakNeedlePivot{7, 50};
constexpr PIXPOINT kPeakNeedleReference{7, 0};
constexpr PIXPOINT kLoadNeedleSize{14, 55};
constexpr PIXPOINT kLoadNeedlePivot{7, 55};
constexpr PIXPOINT kLoadNeedleReference{7, 0};

// The reset knob at the lower right of the dial.
constexpr int kKnobX = 120, kKnobY = 120, kKnobSize = 28;

constexpr uint32_t kLoadToken = gauge::token::kLoadFactor;
constexpr double kGPerTokenUnit = 0.0016129032258064516;  // 1 / 620
constexpr double kMaxG = 10.3;
constexpr double kMinG = -5.3;
constexpr double kDegreesPerG = 22.5;

// The screen angle (clockwise from three o'clock) of a load factor on the dial: 0 g at the top.
constexpr double screen_angle(double g) { return 270.0 + g * kDegreesPerG; }

}  // namespace g_meter
