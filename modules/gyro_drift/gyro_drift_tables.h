// gyro_drift_tables.h - the knob's picture and place, shared by the declarations and the artwork.
#pragma once

#include "framework/gauge_declarations.h"

#include <cstdint>

namespace gyro_drift {

inline constexpr uint32_t kBackgroundBitmap = 0x1000;
inline constexpr PIXPOINT kBackgroundSize{105, 105};
// The clickable square of the knob, in background pixels.
inline constexpr PIXPOINT kKnobAt{29, 29};
inline constexpr int kKnobSide = 50;
inline constexpr int kKnobGroupSide = 79;  // the group around it, from the same corner

}  // namespace gyro_drift
