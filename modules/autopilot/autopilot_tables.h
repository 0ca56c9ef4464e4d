// autopilot_tables.h - resource numbers and the places of the panel's parts, shared by the
// gauge's declarations and the artwork that draws them.
#pragma once

#include "framework/element_records.h"

#include <cstdint>

namespace autopilot {

inline constexpr PIXPOINT kPanelSize{368, 379};

// Bitmaps; an icon's state k is its base number + 3k.
inline constexpr uint32_t kPanelBitmap = 0x1000;
inline constexpr uint32_t kEngageButtonBitmap = 0x2000;   // released, pressed in
inline constexpr uint32_t kPowerSwitchBitmap = 0x2100;    // lever down, lever up
inline constexpr uint32_t kReadyLampBitmap = 0x2200;
inline constexpr uint32_t kEngagedLampBitmap = 0x2300;
inline constexpr uint32_t kPushLampBitmap = 0x2400;
inline constexpr uint32_t kPullLampBitmap = 0x2500;
inline constexpr uint32_t kPitchSwitchesBitmap = 0x2600;  // centred, towards descent, towards climb
inline constexpr double kPitchSwitchCentred = 0, kPitchSwitchDescent = 1, kPitchSwitchClimb = 2;
inline constexpr uint32_t kAutoTrimSwitchBitmap = 0x2700;
inline constexpr uint32_t kPitchModeSwitchBitmap = 0x2800;
inline constexpr uint32_t kStabilisationSwitchBitmap = 0x2900;

// Top-left corners of the icons on the panel.
inline constexpr PIXPOINT kEngageButtonAt{155, 241};
inline constexpr PIXPOINT kPowerSwitchAt{89, 251};
inline constexpr PIXPOINT kAutoTrimSwitchAt{18, 251};
inline constexpr PIXPOINT kPitchModeSwitchAt{322, 251};
inline constexpr PIXPOINT kStabilisationSwitchAt{245, 251};
inline constexpr PIXPOINT kReadyLampAt{107, 23};
inline constexpr PIXPOINT kEngagedLampAt{232, 22};
inline constexpr PIXPOINT kPushLampAt{22, 336};
inline constexpr PIXPOINT kPullLampAt{94, 336};
inline constexpr PIXPOINT kLeftPitchSwitchAt{15, 68};
inline constexpr PIXPOINT kRightPitchSwitchAt{296, 68};

// Icon sizes.
inline constexpr PIXPOINT kEngageButtonSize{51, 54};
inline constexpr PIXPOINT kToggleLeverDownSize{32, 45};
inline constexpr PIXPOINT kToggleLeverUpSize{32, 33};
inline constexpr PIXPOINT kPanelLampSize{27, 27};
inline constexpr PIXPOINT kForceLampSize{23, 23};
inline constexpr PIXPOINT kPitchSwitchSize{60, 60};

// Where the panel takes clicks. A pitch switch's and the turn knob's areas lie in a group box of
// their own, the toggle levers' in one each: the host's tooltip (help number) covers the group.
using gauge::MouseBox;
inline constexpr MouseBox kHorizonButtonArea{171, 340, 25, 25};
inline constexpr MouseBox kEngageButtonArea{165, 264, 26, 25};
inline constexpr MouseBox kPowerSwitchArea{91, 254, 30, 22};
inline constexpr MouseBox kStabilisationSwitchArea{247, 254, 26, 25};
inline constexpr MouseBox kAutoTrimSwitchGroup{20, 254, 30, 22}, kPitchModeSwitchGroup{325, 254, 30, 22};
inline constexpr MouseBox kToggleLeverArea{0, 0, 30, 22};  // the whole of its group
inline constexpr MouseBox kLeftPitchSwitchGroup{18, 76, 60, 60}, kRightPitchSwitchGroup{298, 76, 60, 60};
inline constexpr MouseBox kPitchSwitchDescentHalf{16, 0, 26, 30}, kPitchSwitchClimbHalf{16, 30, 26, 30};
inline constexpr MouseBox kTurnKnobGroup{146, 72, 86, 86};
inline constexpr MouseBox kTurnKnobLeftHalf{0, 0, 43, 86}, kTurnKnobRightHalf{43, 0, 86, 86};
inline constexpr uint32_t kPanelHelp = 0xA402, kAutoTrimHelp = 0xA42D, kPitchSwitchHelp = 0xA441,
                          kTurnKnobHelp = 0xA037;

// Controls painted on the panel (their boxes are the mouse areas).
inline constexpr PIXPOINT kTurnKnobCentre{189, 115};
inline constexpr int kTurnKnobRadius = 40;
inline constexpr PIXPOINT kHorizonButtonCentre{183, 352};

}  // namespace autopilot
