// pictures.h - the main panel's bitmap numbers, picture sizes and the positions the pictures are
// drawn for, shared by the gauges and their artwork. A picture's night and luminous copies
// carry their own numbers; sizes are in background pixels.
#pragma once

#include "framework/element_records.h"

namespace main_panel::pictures {

using gauge::MouseBox;  // where a gauge takes clicks

struct Size {
    int width, height;
};

// ---- Lighting and panel windows
inline constexpr uint32_t kPanelNight = 0x1000;         // the whole main panel at night
inline constexpr Size kPanelSize{1024, 768};
inline constexpr MouseBox kUvLampSwitchArea{0, 668, 50, 100};  // the ultraviolet lamp's switch on the panel
inline constexpr uint32_t kLeftPanelNight = 0x1100;
inline constexpr Size kLeftPanelSize{100, 250};
inline constexpr uint32_t kUfoHousing = 0x23A0, kUfoHousingNight = 0x23A5;
inline constexpr uint32_t kUfoWindow = 0x23B0, kUfoWindowNight = 0x23C0;  // 2 states: off, on
inline constexpr Size kUfoSize{58, 72};
inline constexpr MouseBox kUfoSwitchArea{7, 8, 44, 57};
inline constexpr uint32_t kWindowButton = 0x34C0;       // an all-black square
inline constexpr Size kWindowButtonSize{45, 45};
inline constexpr MouseBox kWindowButtonArea{0, 0, kWindowButtonSize.width, kWindowButtonSize.height};

// ---- Breakers: levers in three states (down, end-on, up) at base + state
inline constexpr uint32_t kLever = 0x2310, kLeverNight = 0x2320, kLeverLuminous = 0x2330;
inline constexpr Size kLeverSize{16, 34};
inline constexpr uint32_t kPultLever = 0x2350, kPultLeverNight = 0x2360, kPultLeverLuminous = 0x2370;
inline constexpr Size kPultLeverSize{28, 27};  // shared with the cowl-flap and elevator trim switches
// The cowl-flap and elevator trim switches take clicks above and below their lever's middle.
inline constexpr MouseBox kPultSwitchUpperHalf{0, -20, 28, 40}, kPultSwitchLowerHalf{0, 20, 28, 40};
inline constexpr uint32_t kAzsPanelPlate = 0x2210;
inline constexpr Size kAzsPanelSize{166, 52};
inline constexpr int kAzsPanelPitch = 30;
inline constexpr uint32_t kAzsPultPlate = 0x2340;
inline constexpr Size kAzsPultSize{240, 44};
inline constexpr int kAzsPultPitch = 30;
inline constexpr uint32_t kAzsLightsPlate = 0x2220;
inline constexpr Size kAzsLightsSize{16, 200};
inline constexpr int kAzsLightsRows[3] = {0, 68, 133};
inline constexpr int kAzsLightsAreaRows[3] = {0, 68, 136};  // where each lever takes clicks
// A small lever takes clicks over its picture; "AZS_Panel" has one every kAzsPanelPitch pixels.
constexpr PIXPOINT azs_panel_lever(int i) { return {kAzsPanelPitch * i, 0}; }
constexpr MouseBox lever_area(PIXPOINT lever) { return {lever.x, lever.y, kLeverSize.width, kLeverSize.height}; }
inline constexpr MouseBox kAzsPultFirstArea{5, 0, 20, 27};  // the others every kAzsPultPitch pixels
// The four small switches right of the starter: each its own plate with its panel label under the
// lever, which stands at kSingleBreakerLever.
inline constexpr uint32_t kStartBreakerPlate = 0x2215, kWindowHeatPlate = 0x2216, kInverterPlate = 0x2217,
                          kTestKeyPlate = 0x2218;
inline constexpr Size kSingleBreakerSize{28, 48};
inline constexpr PIXPOINT kSingleBreakerLever{6, 0};
inline constexpr MouseBox kSingleBreakerArea{0, 0, kSingleBreakerSize.width, kSingleBreakerSize.height};
inline constexpr MouseBox kTestKeyArea{1, -10, 26, 54};

// ---- Electrical power
inline constexpr uint32_t kLampLens = 0x2940, kLampLensNight = 0x2960, kLampLit = 0x2980;      // red
inline constexpr uint32_t kWhiteLens = 0x2945, kWhiteLensNight = 0x2965, kWhiteLit = 0x2985;  // white
inline constexpr Size kLampSize{60, 64};  // shared with the radio-altimeter warning lamp
inline constexpr MouseBox kRechargeSpot{0, 0, 2, 2};  // "Generator"'s corner: a full battery at a click
inline constexpr Size kMarkerLampSize{56, 62};
inline constexpr MouseBox kMarkerLampButton{11, 21, 34, 37};
inline constexpr uint32_t kAmmeterFace = 0x28C0, kAmmeterFaceNight = 0x28C5, kAmmeterMarks = 0x28D0;
inline constexpr uint32_t kAmmeterNeedle = 0x28D5, kAmmeterNeedleLuminous = 0x28E0;
// The starter's ammeter: the same dial, its face named for it ("GenerAmp" has the first).
inline constexpr uint32_t kStarterAmmeterFace = 0x28E5, kStarterAmmeterFaceNight = 0x28EA;
inline constexpr Size kAmmeterSize{100, 100};
inline constexpr PIXPOINT kAmmeterPivot{50, 50}, kAmmeterNeedlePivot{0, 2};
inline constexpr Size kAmmeterNeedleSize{42, 5};
inline constexpr uint32_t kAmperVoltFace = 0x30A0, kAmperVoltFaceNight = 0x30A5, kAmperVoltMarks = 0x30B0;
inline constexpr uint32_t kAmperVoltNeedle = 0x30B5, kAmperVoltNeedleLuminous = 0x30C0;
inline constexpr Size kAmperVoltSize{150, 150};
inline constexpr PIXPOINT kAmperVoltPivot{75, 75}, kAmperVoltNeedlePivot{50, 30};
inline constexpr Size kAmperVoltNeedleSize{115, 60};
inline constexpr MouseBox kAmperVoltButton{39, 114, 33, 33};

// ---- Engine start and ignition
inline constexpr uint32_t kStarterPlate = 0x2690;  // the fuel-gauge switch's
inline constexpr uint32_t kStarterLabelledPlate = 0x2695;  // the starter's: its label under the switch
inline constexpr Size kStarterPlateSize{34, 26};
inline constexpr uint32_t kStarterLever = 0x269A, kStarterLeverNight = 0x26A0, kStarterLeverLuminous = 0x26A5;
inline constexpr Size kStarterSize{34, 16};  // shared with the fuel-gauge switch
inline constexpr MouseBox kFuelKeyLeftArea{0, 0, 11, 16}, kFuelKeyBothArea{11, 0, 12, 16},
    kFuelKeyRightArea{23, 0, 11, 16};
inline constexpr MouseBox kStarterSpinUpHalf{-8, 0, 25, 16}, kStarterEngageHalf{17, 0, 25, 16};
inline constexpr uint32_t kMagnetoFace = 0x32E0, kMagnetoFaceNight = 0x32E5;
inline constexpr uint32_t kMagnetoHandle = 0x32F0, kMagnetoHandleNight = 0x32F5;
inline constexpr Size kMagnetoSize{200, 200};
inline constexpr PIXPOINT kMagnetoPivot{100, 100}, kMagnetoHandlePivot{85, 30};
inline constexpr Size kMagnetoHandleSize{170, 60};
inline constexpr MouseBox kMagnetoLeftSide{0, 0, 80, 200}, kMagnetoRightSide{120, 0, 80, 200};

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
inline constexpr MouseBox kStopCockArea{244, 9, 25, 80};
inline constexpr MouseBox kMixtureLeanerArea{0, 0, 40, 40}, kMixtureRicherArea{0, 60, 40, 40};
inline constexpr MouseBox kCarbHeatLessArea{193, 60, 40, 40}, kCarbHeatMoreArea{193, 0, 40, 40};

// ---- Engine temperature instruments
inline constexpr uint32_t kCylTempFace = 0x27A0, kCylTempFaceNight = 0x27A5, kCylTempMarks = 0x27B0;
inline constexpr uint32_t kCylTempNeedle = 0x27B5, kCylTempNeedleNight = 0x27C0, kCylTempNeedleLuminous = 0x27C5;
inline constexpr uint32_t kCylTempGlass = 0x27D0, kCylTempGlassNight = 0x27D5;
inline constexpr Size kCylTempSize{151, 151}, kCylTempNeedleSize{61, 6};
inline constexpr PIXPOINT kCylTempLeftPivot{13, 75}, kCylTempRightPivot{138, 75}, kCylTempNeedlePivot{0, 3};
inline constexpr uint32_t kAirTempFace = 0x2800, kAirTempFaceNight = 0x2805, kAirTempMarks = 0x2810;
inline constexpr uint32_t kAirTempNeedle = 0x2815, kAirTempNeedleNight = 0x2820, kAirTempNeedleLuminous = 0x2825;
inline constexpr uint32_t kAirTempGlass = 0x2830, kAirTempGlassNight = 0x2835;
inline constexpr Size kAirTempSize{150, 150}, kAirTempNeedleSize{68, 5};
inline constexpr PIXPOINT kAirTempPivot{75, 103}, kAirTempNeedlePivot{0, 2};
inline constexpr NONLINEARITY kAirTempTable[] = {{{10, 67}, -70}, {{18, 55}, -50}, {{45, 35}, 0},
                                                 {{78, 29}, 50},  {{112, 39}, 100}, {{136, 61}, 150}};

// ---- Engine pressure and speed instruments
inline constexpr uint32_t kManPressFace = 0x2400, kManPressFaceNight = 0x2405, kManPressMarks = 0x2410;
inline constexpr uint32_t kManPressNeedle = 0x2415, kManPressNeedleNight = 0x2420, kManPressNeedleLuminous = 0x2425;
inline constexpr Size kManPressSize{152, 152}, kManPressNeedleSize{82, 12};
inline constexpr PIXPOINT kManPressPivot{75, 75}, kManPressNeedlePivot{28, 6};
inline constexpr NONLINEARITY kManPressTable[] = {{{16, 103}, 300}, {{10, 75}, 400},   {{34, 24}, 600},
                                                  {{89, 11}, 800},  {{133, 47}, 1000}, {{134, 104}, 1200},
                                                  {{89, 138}, 1400}, {{34, 126}, 1600}};
inline constexpr uint32_t kTachoFace = 0x2740, kTachoFaceNight = 0x2745, kTachoMarks = 0x2750;
inline constexpr uint32_t kTachoThousands = 0x2755, kTachoThousandsNight = 0x2760, kTachoThousandsLuminous = 0x2765;
inline constexpr uint32_t kTachoHundreds = 0x2770, kTachoHundredsNight = 0x2775, kTachoHundredsLuminous = 0x2780;
inline constexpr Size kTachoSize{150, 150}, kTachoThousandsSize{46, 13}, kTachoHundredsSize{60, 13};
inline constexpr PIXPOINT kTachoPivot{75, 75}, kTachoThousandsPivot{5, 6}, kTachoHundredsPivot{7, 7};
inline constexpr uint32_t kEmiFace = 0x3300, kEmiFaceNight = 0x3305, kEmiScales = 0x3310, kEmiMarks = 0x3315;
inline constexpr uint32_t kEmiOilTempNeedle = 0x3320, kEmiOilTempNeedleLuminous = 0x3325;
inline constexpr uint32_t kEmiPressureNeedle = 0x3330, kEmiPressureNeedleLuminous = 0x3335;
inline constexpr Size kEmiSize{200, 200}, kEmiOilTempNeedleSize{66, 8}, kEmiPressureNeedleSize{49, 6};
inline constexpr PIXPOINT kEmiOilTempPivot{100, 80}, kEmiOilPressurePivot{152, 127}, kEmiFuelPressurePivot{49, 127};
inline constexpr PIXPOINT kEmiOilTempNeedlePivot{0, 4}, kEmiPressureNeedlePivot{0, 3};

// ---- Fuel
inline constexpr uint32_t kFuelFace = 0x26B0, kFuelFaceNight = 0x26B5, kFuelMarks = 0x26C0;
inline constexpr uint32_t kFuelNeedle = 0x26C5, kFuelNeedleNight = 0x26D0, kFuelNeedleLuminous = 0x26D5;
inline constexpr Size kFuelSize{150, 150}, kFuelNeedleSize{50, 4};
inline constexpr PIXPOINT kFuelPivot{75, 91}, kFuelNeedlePivot{0, 2};
inline constexpr NONLINEARITY kFuelTable[] = {{{19, 106}, -0.03}, {{17, 91}, 0},   {{28, 57}, 0.1},
                                              {{48, 40}, 0.2},    {{69, 33}, 0.3}, {{88, 35}, 0.4},
                                              {{114, 49}, 0.6},   {{129, 70}, 0.8}, {{133, 91}, 1}};
inline constexpr uint32_t kFuelWarning = 0x3350, kFuelWarningNight = 0x3355, kFuelWarningLit = 0x3360;
inline constexpr Size kFuelWarningSize{88, 45}, kFuelWarningLampSize{41, 41};
inline constexpr PIXPOINT kFuelWarningLeftLamp{0, 3}, kFuelWarningRightLamp{42, 3};
inline constexpr uint32_t kFuelSelectorFace = 0x3490, kFuelSelectorFaceNight = 0x3495, kFuelSelectorMarks = 0x34A0;
inline constexpr uint32_t kFuelSelectorHandle = 0x34A5, kFuelSelectorHandleNight = 0x34B0,
                          kFuelSelectorHandleLuminous = 0x34B5;
inline constexpr Size kFuelSelectorSize{70, 70}, kFuelSelectorHandleSize{24, 38};  // the tip 24 from the pivot
inline constexpr PIXPOINT kFuelSelectorPivot{35, 35}, kFuelSelectorHandlePivot{12, 12};
inline constexpr MouseBox kFuelSelectorOffArea{14, 54, 42, 16}, kFuelSelectorLeftArea{0, 14, 14, 40},
    kFuelSelectorBothArea{14, 0, 42, 16}, kFuelSelectorRightArea{56, 14, 14, 40};

// ---- Attitude indicator
inline constexpr uint32_t kAgkCase = 0x3000, kAgkCaseNight = 0x3005;
inline constexpr uint32_t kAgkPitchStrip = 0x3010, kAgkPitchStripLuminous = 0x3015;
inline constexpr uint32_t kAgkDisc = 0x3020, kAgkDiscLuminous = 0x3025;
inline constexpr uint32_t kAgkTurnNeedle = 0x3030, kAgkTurnNeedleLuminous = 0x3035;
inline constexpr uint32_t kAgkCagedFlag = 0x3040, kAgkCagedFlagNight = 0x3045;
inline constexpr uint32_t kAgkAircraft = 0x3050, kAgkAircraftLuminous = 0x3055;
inline constexpr uint32_t kAgkFront = 0x3060, kAgkFrontNight = 0x3065, kAgkFrontLuminous = 0x3070;
inline constexpr uint32_t kAgkBall = 0x3075, kAgkBallNight = 0x3080;
inline constexpr Size kAgkSize{307, 299}, kAgkPitchStripSize{150, 580}, kAgkDiscSize{256, 256};
inline constexpr Size kAgkTurnNeedleSize{233, 10}, kAgkCagedFlagSize{93, 31}, kAgkAircraftSize{150, 10};
inline constexpr Size kAgkBallSize{248, 16};
inline constexpr PIXPOINT kAgkHorizonPos{75, 40}, kAgkDiscCentre{146, 146};
inline constexpr float kAgkDiscTextureScale = 1.0f;
inline constexpr double kAgkDiscPixelsPerUnit = 2;  // the disc's offsets: pixels a unit (a degree of pitch)
inline constexpr PIXPOINT kAgkTurnPos{149, 0}, kAgkTurnNeedlePivot{0, 5};
inline constexpr PIXPOINT kAgkBallPos{149, -1}, kAgkBallNeedlePivot{0, 8};
inline constexpr PIXPOINT kAgkCagedFlagPos{100, 40}, kAgkAircraftPos{75, 150};
// The pitch strip shows 90 degrees nose up at its top and 90 down at its bottom, and never moves
// sideways (both ends of its x range at 0).
inline constexpr double kAgkStripPitchAtTop = 90, kAgkStripPitchAtBottom = -90, kAgkStripSideways = 0;
inline constexpr MouseBox kAgkCageKnob{258, 125, 50, 50};
inline constexpr MouseBox kAgkAircraftKnobDown{7, 182, 20, 40}, kAgkAircraftKnobUp{27, 182, 20, 40};
inline constexpr NONLINEARITY kAgkTurnTable[] = {{{82, 250}, -1000}, {{150, 250}, 0}, {{218, 250}, 1000}};
inline constexpr NONLINEARITY kAgkBallTable[] = {{{110, 236}, -127}, {{150, 240}, 0}, {{190, 236}, 127}};

// ---- Compasses
inline constexpr uint32_t kGikCase = 0x2440;
inline constexpr uint32_t kGikCard = 0x2445, kGikCardNight = 0x2450, kGikCardLuminous = 0x2455;
inline constexpr uint32_t kGikFront = 0x2460, kGikFrontNight = 0x2465, kGikFrontLuminous = 0x2470;
inline constexpr uint32_t kGikCourse = 0x2475, kGikCourseNight = 0x2480, kGikCourseLuminous = 0x2485;
inline constexpr uint32_t kGikBearing = 0x2490, kGikBearingNight = 0x2495, kGikBearingLuminous = 0x24A0;
inline constexpr Size kGikSize{150, 150}, kGikCardSize{256, 256}, kGikCourseSize{95, 18}, kGikBearingSize{108, 14};
inline constexpr PIXPOINT kGikPivot{75, 75}, kGikCardCentre{75, 75}, kGikCoursePivot{55, 9}, kGikBearingPivot{54, 7};
inline constexpr MouseBox kGikFaceArea{40, 40, 70, 70};
inline constexpr MouseBox kGikCourseKnobDown{0, 120, 16, 30}, kGikCourseKnobUp{16, 120, 16, 30};
inline constexpr uint32_t kSoglButton = 0x24C0, kSoglButtonNight = 0x24C5, kSoglButtonLuminous = 0x24D0;
inline constexpr Size kSoglSize{105, 103};
inline constexpr MouseBox kSoglButtonArea{17, 14, 73, 73};
inline constexpr uint32_t kGikExtCase = 0x3400;
inline constexpr uint32_t kGikExtCardStrip = 0x3405, kGikExtCardStripLuminous = 0x3410;
inline constexpr uint32_t kGikExtCourseStrip = 0x3415, kGikExtCourseStripLuminous = 0x3420;
inline constexpr uint32_t kGikExtFront = 0x3425, kGikExtFrontNight = 0x3430, kGikExtFrontLuminous = 0x3435;
inline constexpr Size kGikExtSize{200, 80}, kGikExtStripSize{1100, 55};
inline constexpr uint32_t kGpkCase = 0x2850, kGpkCaseNight = 0x2855;
inline constexpr uint32_t kGpkDrum = 0x2860, kGpkDrumLuminous = 0x2865, kGpkDrum2 = 0x2870, kGpkDrum2Luminous = 0x2875;
inline constexpr uint32_t kGpkCagedFlag = 0x2880, kGpkCagedFlagNight = 0x2885;
inline constexpr uint32_t kGpkFront = 0x2890, kGpkFrontNight = 0x2895, kGpkFrontLuminous = 0x28A0;
inline constexpr Size kGpkSize{105, 123}, kGpkDrumSize{1170, 30}, kGpkCagedFlagSize{15, 15};
inline constexpr PIXPOINT kGpkDrumPos{7, 0}, kGpkCagedFlagPos{45, 68};
inline constexpr MouseBox kGpkCageKnob{6, 94, 17, 30}, kGpkScaleSwitch{20, 30, 65, 28};
inline constexpr MouseBox kGpkCardKnobDown{-11, 94, 17, 30}, kGpkCardKnobUp{23, 94, 17, 30};

// ---- Air data and clock
inline constexpr uint32_t kAltFace = 0x2500, kAltFaceNight = 0x2505;
inline constexpr uint32_t kAltBaroScale = 0x2510, kAltBaroScaleNight = 0x2515;
inline constexpr uint32_t kAltDial = 0x2520, kAltDialNight = 0x2525, kAltDialLuminous = 0x2530;
inline constexpr uint32_t kAltThousandsIndex = 0x2535, kAltThousandsIndexLuminous = 0x2540;
inline constexpr uint32_t kAltHundredsIndex = 0x2545, kAltHundredsIndexLuminous = 0x2550;
inline constexpr uint32_t kAltShort = 0x2555, kAltShortNight = 0x2560, kAltShortLuminous = 0x2565;
inline constexpr uint32_t kAltLong = 0x2570, kAltLongNight = 0x2575, kAltLongLuminous = 0x2580;
inline constexpr Size kAltSize{150, 183}, kAltBaroScaleSize{256, 256}, kAltThousandsIndexSize{42, 7};
inline constexpr Size kAltHundredsIndexSize{64, 6}, kAltShortSize{50, 13}, kAltLongSize{85, 10};
inline constexpr PIXPOINT kAltPivot{75, 75}, kAltIndexPivot{74, 75}, kAltBaroCentre{75, 75};
inline constexpr float kAltBaroTextureScale = 2.0f;
inline constexpr PIXPOINT kAltThousandsIndexPivot{0, 3}, kAltHundredsIndexPivot{0, 2}, kAltShortPivot{15, 6},
    kAltLongPivot{27, 5};
inline constexpr MouseBox kAltKnobLeftHalf{55, 140, 20, 30}, kAltKnobRightHalf{75, 140, 20, 30};
inline constexpr uint32_t kAirSpeedFace = 0x25A0, kAirSpeedFaceNight = 0x25A5, kAirSpeedMarks = 0x25B0;
inline constexpr uint32_t kAirSpeedNeedle = 0x25B5, kAirSpeedNeedleNight = 0x25C0, kAirSpeedNeedleLuminous = 0x25C5;
inline constexpr Size kAirSpeedSize{150, 150}, kAirSpeedNeedleSize{86, 9};
inline constexpr PIXPOINT kAirSpeedPivot{75, 75}, kAirSpeedNeedlePivot{27, 4}, kAirSpeedLuminousPivot{27, 3};
inline constexpr NONLINEARITY kAirSpeedTable[] = {
    {{75, 11}, 0},     {{82, 12}, 50},    {{90, 13}, 70},   {{99, 17}, 90},   {{111, 23}, 110},
    {{123, 33}, 130},  {{133, 49}, 150},  {{138, 69}, 170}, {{133, 100}, 200}, {{97, 134}, 250},
    {{47, 131}, 300},  {{15, 94}, 350},   {{20, 44}, 400},  {{59, 13}, 450}};
inline constexpr uint32_t kVarioFace = 0x2600, kVarioFaceNight = 0x2605, kVarioMarks = 0x2610;
inline constexpr uint32_t kVarioNeedle = 0x2615, kVarioNeedleNight = 0x2620, kVarioNeedleLuminous = 0x2625;
inline constexpr Size kVarioSize{150, 172}, kVarioNeedleSize{86, 13};
inline constexpr PIXPOINT kVarioPivot{75, 75}, kVarioNeedlePivot{29, 6};
inline constexpr uint32_t kClockFace = 0x30F0, kClockFaceNight = 0x30F5, kClockDial = 0x3100, kClockMarks = 0x3105;
inline constexpr uint32_t kClockButton = 0x3110, kClockButtonNight = 0x3120;
inline constexpr uint32_t kClockSubShort = 0x3130, kClockSubShortLuminous = 0x3135;
inline constexpr uint32_t kClockSubLong = 0x3140, kClockSubLongLuminous = 0x3145;
inline constexpr uint32_t kClockHour = 0x3150, kClockHourLuminous = 0x3155;
inline constexpr uint32_t kClockMinute = 0x3260, kClockMinuteLuminous = 0x3265;
inline constexpr uint32_t kClockSecond = 0x3270, kClockSecondLuminous = 0x3275;
inline constexpr Size kClockSize{220, 206}, kClockButtonSize{12, 11}, kClockSubShortSize{26, 8};
inline constexpr Size kClockSubLongSize{36, 8}, kClockHourSize{59, 14}, kClockMinuteSize{86, 14}, kClockSecondSize{85, 10};
inline constexpr PIXPOINT kClockCentre{108, 102}, kClockUpperCentre{108, 61}, kClockLowerCentre{108, 145},
    kClockButtonPos{102, 70};
inline constexpr PIXPOINT kClockSubShortPivot{0, 4}, kClockSubLongPivot{4, 4}, kClockHourPivot{0, 7},
    kClockMinutePivot{7, 7}, kClockSecondPivot{5, 5};
inline constexpr MouseBox kClockFlightTimerButton{0, 140, 33, 30}, kClockStopwatchButton{180, 140, 33, 30};

// ---- Radio altimeter
inline constexpr uint32_t kRvFace = 0x2700, kRvFaceNight = 0x2705, kRvMarks = 0x2710;
inline constexpr uint32_t kRvNeedle = 0x2715, kRvNeedleNight = 0x2720, kRvNeedleLuminous = 0x2725;
inline constexpr Size kRvSize{150, 150}, kRvNeedleSize{85, 49};
inline constexpr PIXPOINT kRvPivot{75, 75}, kRvNeedlePivot{25, 25};
inline constexpr NONLINEARITY kRvTable[] = {
    {{19, 109}, -3},  {{16, 101}, 0},   {{10, 74}, 10},   {{14, 53}, 20},   {{22, 37}, 30},
    {{32, 26}, 40},   {{44, 18}, 50},   {{55, 13}, 60},   {{66, 11}, 70},   {{75, 10}, 80},
    {{84, 11}, 90},   {{91, 12}, 100},  {{117, 26}, 150}, {{130, 41}, 200}, {{136, 55}, 250},
    {{139, 66}, 300}, {{138, 83}, 400}, {{135, 87}, 500}, {{131, 106}, 600}};
inline constexpr uint32_t kRvKnobFace = 0x2900, kRvKnobFaceNight = 0x2905, kRvKnobMarks = 0x2910;
inline constexpr uint32_t kRvKnob = 0x2915, kRvKnobNight = 0x2920, kRvKnobLuminous = 0x2925;
inline constexpr Size kRvKnobFaceSize{150, 150}, kRvKnobSize{85, 62};
inline constexpr PIXPOINT kRvKnobPivot{74, 74}, kRvKnobNeedlePivot{37, 33};
inline constexpr MouseBox kRvKnobLeftHalf{10, 20, 65, 100}, kRvKnobRightHalf{75, 20, 65, 100};

// ---- Cowl flaps, trims and flaps
inline constexpr uint32_t kCowlKeyPlate = 0x2345;  // its levers are the main breakers' family
inline constexpr uint32_t kCowlIndicator = 0x3450, kCowlIndicatorNight = 0x3455;
inline constexpr uint32_t kCowlPointer = 0x3460, kCowlPointerNight = 0x3465;
inline constexpr Size kCowlIndicatorSize{42, 96}, kCowlPointerSize{11, 11};
inline constexpr PIXPOINT kCowlPointerPos{8, 86};
inline constexpr uint32_t kFlapsFace = 0x2640, kFlapsFaceNight = 0x2650, kFlapsMarks = 0x2660;
inline constexpr uint32_t kOilFlapsFace = 0x2645, kOilFlapsFaceNight = 0x2655, kOilFlapsMarks = 0x2665;
inline constexpr uint32_t kFlapsNeedle = 0x2670, kFlapsNeedleNight = 0x2675, kFlapsNeedleLuminous = 0x2680;
inline constexpr Size kFlapsSize{150, 150}, kFlapsNeedleSize{93, 15};
inline constexpr PIXPOINT kFlapsPivot{75, 75}, kFlapsNeedlePivot{31, 7};
inline constexpr uint32_t kTrimKeyPlate = 0x3375;
inline constexpr uint32_t kTrimLever = 0x3380, kTrimLeverNight = 0x3390, kTrimLeverLuminous = 0x33A0;
inline constexpr Size kTrimKeySize{28, 27};
inline constexpr MouseBox kTrimKeyLeftHalf{-10, 0, 24, 30}, kTrimKeyRightHalf{14, 0, 24, 30};
inline constexpr uint32_t kTrimLampPlate = 0x33B0, kTrimLampPlateNight = 0x33B5, kTrimLampLit = 0x33C0;
inline constexpr Size kTrimLampSize{20, 87}, kTrimLampLitSize{19, 15};
inline constexpr PIXPOINT kRudderTrimLamp{0, 0}, kElevatorTrimLamp{0, 25}, kAileronTrimLamp{0, 50};
inline constexpr MouseBox kElevatorTrimLampArea{0, 25, 20, 15};
inline constexpr uint32_t kFlapsKeyPlate = 0x3470, kFlapsKeyButton = 0x3475, kFlapsKeyButtonNight = 0x3480;
inline constexpr Size kFlapsKeyPlateSize{26, 69}, kFlapsKeyButtonSize{27, 33};
inline constexpr MouseBox kFlapsKeyButtonArea{2, 0, 22, 22};

}  // namespace main_panel::pictures
