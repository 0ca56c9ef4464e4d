// thermometer_tables.h - the example thermometer's numbers, shared by the gauge and its artwork,
// so that the face is drawn from the very table the needle turns by.
#pragma once

#include "framework/gauge_declarations.h"
#include "framework/host_numbers.h"

namespace thermometer {

// Bitmap resource numbers.
constexpr uint32_t kFaceBitmap = 0x100;
constexpr uint32_t kNeedleBitmap = 0x200;
constexpr uint32_t kFrostLampBitmap = 0x300;

constexpr int kDialSize = 120;                 // the face, in background pixels
constexpr PIXPOINT kDialCentre{60, 60};        // where the needle turns
constexpr double kFaceRadius = 54;
constexpr PIXPOINT kNeedleSize{52, 9};         // the needle's bitmap, drawn pointing right
constexpr PIXPOINT kNeedlePivot{8, 4};         // its turning point in the bitmap
constexpr PIXPOINT kNeedleReference{40, 4};    // a second point on its axis, towards the tip
constexpr PIXPOINT kFrostLampAt{50, 78};
constexpr int kFrostLampSize = 20;

// The host's outside air temperature, in degrees Celsius: token 341. The host's tokens and key
// events, with their units, are named in framework/host_numbers.h.
constexpr uint32_t kOutsideAirToken = gauge::token::kOutsideAir;

// Degrees Celsius, clockwise from the lower left through the top to the lower right: each entry
// is the point of the face the needle points at when it shows that value.
inline constexpr NONLINEARITY kScale[] = {
    {{21, 99}, -50}, {{6, 60}, -30}, {{21, 21}, -10}, {{60, 6}, 0}, {{99, 21}, 10}, {{114, 60}, 30}, {{99, 99}, 50},
};
constexpr double kScaleMin = -50, kScaleMax = 50;

// The frost lamp lights below this temperature, or while its test button is held down.
constexpr double kFrostBelow = 2;

}  // namespace thermometer
