// render_fixture_tables.h - a test-only module with one element of each kind the airspeed
// indicator lacks, in plain colours, so that tests can tell from the pixels where each landed.
#pragma once

#include "framework/gauge_declarations.h"

namespace render_fixture {

// Colours, as 0xRRGGBB.
constexpr uint32_t kRed = 0xC01010, kWhite = 0xF0F0F0, kGreen = 0x10C010, kBlue = 0x1010C0, kGrey = 0x404040;
// The moving image's strip: bands of 10 pixels, top to bottom.
constexpr uint32_t kBands[] = {0xE00000, 0x00E000, 0x0000E0, 0xE0E000, 0x00E0E0, 0xE000E0};

// Gauge "Render_Layers", 40 x 40: a red background; over it a 20 x 20 picture at (10, 10) whose
// left half is black and right half white (transparent flag); a green 8 x 8 picture at (30, 30)
// declared hidden; a black 10 x 10 picture at (0, 30) drawn without the transparent flag, hidden
// while failure key kHideBlackFailure is active; a white 6 x 6 picture at (32, 2) that lights
// itself (the night-layer flag).
constexpr uint32_t kLayersBackground = 0x100, kHalfBlack = 0x101, kHiddenGreen = 0x102, kOpaqueBlack = 0x103,
                   kSelfLitWhite = 0x104;
constexpr uint32_t kHideBlackFailure = 23;
constexpr PIXPOINT kSelfLitPosition{32, 2};

// Gauge "Render_Motion", 100 x 100 grey:
// - a sprite (0x201, 20 x 20: left half red, right half blue) at position (30, 30), texture
//   centre (50, 50), so it turns about background pixel (50, 50) and shows through the 10 x 10
//   pixels about it; texture scale 2, 2; x offset token 901 x 2 px, y offset token 902 x 3 px,
//   rotation token 903 x 1 degree;
// - a moving image (0x202, strip 10 x 60 of six bands) at (5, 70): its window reaches the
//   gauge's bottom edge, 10 x 30; y token 904 over 0..3;
// - a slider (0x203, 8 x 8 white) at (80, 5), x token 905 x 1 px.
constexpr uint32_t kMotionBackground = 0x200, kSprite = 0x201, kStrip = 0x202, kSlider = 0x203;
constexpr PIXPOINT kSpritePosition{30, 30}, kSpriteCentre{50, 50}, kSpriteSize{20, 20};
constexpr PIXPOINT kStripPosition{5, 70}, kStripSize{10, 60}, kSliderPosition{80, 5};
constexpr float kTextureScale = 2.0f;
constexpr double kSpriteScaleX = 2, kSpriteScaleY = 3, kStripMaxY = 3;
constexpr uint32_t kTokenX = 901, kTokenY = 902, kTokenRotation = 903, kTokenStrip = 904, kTokenSlider = 905;

// Mouse areas: "Render_Layers" is one whole-gauge area with help id kLayersHelp (a text the host
// has); "Render_Motion" has help id kMotionHelp (one it lacks) and a hand-cursor area that sends
// key event kRepeatEvent on a click and again every frame while the button is held.
constexpr uint32_t kLayersHelp = 0xA000, kMotionHelp = 0x7777, kRepeatEvent = 0x11001;
constexpr PIXPOINT kRepeatArea{60, 80}, kRepeatAreaSize{30, 15};

}  // namespace render_fixture
