// pictures.h - the main panel's bitmap numbers, picture sizes and the positions the pictures are
// drawn for, shared by the gauges and their artwork. A picture's night and luminous copies
// carry their own numbers; sizes are in background pixels.
#pragma once

#include "gauge_declarations.h"

namespace main_panel::pictures {

struct Size {
    int width, height;
};

// ---- Lighting and panel windows
inline constexpr uint32_t kPanelNight = 0x1000;         // the whole main panel at night
inline constexpr Size kPanelSize{1024, 768};
inline constexpr uint32_t kLeftPanelNight = 0x1100;
inline constexpr Size kLeftPanelSize{100, 250};
inline constexpr uint32_t kUfoHousing = 0x23A0, kUfoHousingNight = 0x23A5;
inline constexpr uint32_t kUfoWindow = 0x23B0, kUfoWindowNight = 0x23C0;  // 2 states: off, on
inline constexpr Size kUfoSize{58, 72};
inline constexpr uint32_t kWindowButton = 0x34C0;       // an all-black square
inline constexpr Size kWindowButtonSize{45, 45};

// ---- Breakers: levers in three states (down, end-on, up) at base + state
inline constexpr uint32_t kLever = 0x2310, kLeverNight = 0x2320, kLeverLuminous = 0x2330;
inline constexpr Size kLeverSize{16, 34};
inline constexpr uint32_t kPultLever = 0x2350, kPultLeverNight = 0x2360, kPultLeverLuminous = 0x2370;
inline constexpr Size kPultLeverSize{30, 27};
inline constexpr uint32_t kAzsPanelPlate = 0x2210;
inline constexpr Size kAzsPanelSize{166, 52};
inline constexpr int kAzsPanelPitch = 30;
inline constexpr uint32_t kAzsPultPlate = 0x2340;
inline constexpr Size kAzsPultSize{240, 44};
inline constexpr int kAzsPultPitch = 30;
inline constexpr uint32_t kAzsLightsPlate = 0x2220;
inline constexpr Size kAzsLightsSize{16, 200};
inline constexpr int kAzsLightsRows[3] = {0, 68, 133};
inline constexpr uint32_t kSingleBreakerPlate = 0x2215;  // "AZS_zapusk", "AZS_glass", "TestKey", "PO500_KEY"
inline constexpr Size kSingleBreakerSize{16, 34};

// ---- Electrical power
inline constexpr uint32_t kLampLens = 0x2940, kLampLensNight = 0x2960, kLampLit = 0x2980;      // red
inline constexpr uint32_t kWhiteLens = 0x2945, kWhiteLensNight = 0x2965, kWhiteLit = 0x2985;  // white
inline constexpr Size kLampSize{30, 30};
inline constexpr Size kMarkerLampSize{56, 62};
inline constexpr uint32_t kAmmeterFace = 0x28C0, kAmmeterFaceNight = 0x28C5, kAmmeterMarks = 0x28D0;
inline constexpr uint32_t kAmmeterNeedle = 0x28D5, kAmmeterNeedleLuminous = 0x28E0;
inline constexpr Size kAmmeterSize{100, 100};
inline constexpr PIXPOINT kAmmeterPivot{50, 50}, kAmmeterNeedlePivot{0, 2};
inline constexpr Size kAmmeterNeedleSize{42, 5};
inline constexpr uint32_t kAmperVoltFace = 0x30A0, kAmperVoltFaceNight = 0x30A5, kAmperVoltMarks = 0x30B0;
inline constexpr uint32_t kAmperVoltNeedle = 0x30B5, kAmperVoltNeedleLuminous = 0x30C0;
inline constexpr Size kAmperVoltSize{150, 150};
inline constexpr PIXPOINT kAmperVoltPivot{75, 75}, kAmperVoltNeedlePivot{50, 30};
inline constexpr Size kAmperVoltNeedleSize{115, 60};

// ---- Engine start and ignition
inline constexpr uint32_t kStarterPlate = 0x2690;
inline constexpr uint32_t kStarterLever = 0x269A, kStarterLeverNight = 0x26A0, kStarterLeverLuminous = 0x26A5;
inline constexpr Size kStarterSize{34, 34};
inline constexpr uint32_t kMagnetoFace = 0x32E0, kMagnetoFaceNight = 0x32E5;
inline constexpr uint32_t kMagnetoHandle = 0x32F0, kMagnetoHandleNight = 0x32F5;
inline constexpr Size kMagnetoSize{200, 200};
inline constexpr PIXPOINT kMagnetoPivot{100, 100}, kMagnetoHandlePivot{85, 30};
inline constexpr Size kMagnetoHandleSize{170, 60};

// ---- Failure panel
inline constexpr uint32_t kErrorPanel = 0x33D0, kErrorPanelNight = 0x33D5, kErrorDot = 0x33E0;
inline constexpr Size kErrorPanelSize{200, 132};
inline constexpr Size kErrorDotSize{14, 14};
inline constexpr int kErrorRows = 6;
inline constexpr PIXPOINT error_dot(int row) { return {8, 9 + 20 * row}; }  // row from 0

// ---- Throttle quadrant
inline constexpr uint32_t kQuadrant = 0x1200;
inline constexpr Size kQuadrantSize{280, 190};
inline constexpr uint32_t kMixtureKnob = 0x1250, kMixtureKnobNight = 0x1550;
inline constexpr uint32_t kThrottleCap = 0x1300, kThrottleCapNight = 0x1600;
inline constexpr uint32_t kThrottleHandle = 0x1350, kThrottleHandleNight = 0x1650;
inline constexpr uint32_t kPropellerHandle = 0x1400, kPropellerHandleNight = 0x1700;
inline constexpr uint32_t kCarbHeatKnob = 0x1450, kCarbHeatKnobNight = 0x1750;
inline constexpr uint32_t kStopCock = 0x1500, kStopCockNight = 0x1800;  // 2 states: closed, open
inline constexpr PIXPOINT kMixturePos{2, 9}, kThrottlePos{14, 61}, kPropellerPos{131, 63}, kCarbHeatPos{193, 58},
    kStopCockPos{235, 1};
inline constexpr Size kKnobSize{36, 28};
inline constexpr Size kThrottleHandleSize{100, 120};
inline constexpr Size kThrottleCapSize{100, 24};
inline constexpr Size kPropellerHandleSize{50, 120};
inline constexpr Size kStopCockSize{40, 96};

}  // namespace main_panel::pictures
