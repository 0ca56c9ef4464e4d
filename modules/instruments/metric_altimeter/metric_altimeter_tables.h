// metric_altimeter_tables.h - the metric altimeter's constants, shared by the gauge and its
// artwork.
#pragma once

#include "framework/gauge_declarations.h"
#include "framework/host_numbers.h"

namespace metric_altimeter {

constexpr uint32_t kBezelBitmap = 0x1000;
constexpr uint32_t kCardBitmap = 0x2000;
constexpr uint32_t kFaceBitmap = 0x3000;  // metres face; the feet face at 0x3003
constexpr uint32_t kMetreIndexBitmap = 0x4000;
constexpr uint32_t kKilometreIndexBitmap = 0x5000;
constexpr uint32_t kLongHandBitmap = 0x6000;
constexpr uint32_t kShortHandBitmap = 0x7000;

constexpr PIXPOINT kBezelSize{300, 365};
constexpr PIXPOINT kDialCentre{150, 150};  // every needle turns about it

constexpr PIXPOINT kCardSize{256, 256};
constexpr PIXPOINT kCardPivot{128, 128};
constexpr PIXPOINT kCardReference{255, 128};
constexpr PIXPOINT kMetreIndexSize{137, 20};
constexpr PIXPOINT kMetreIndexPivot{3, 10};
constexpr PIXPOINT kMetreIndexReference{130, 10};
constexpr PIXPOINT kKilometreIndexSize{84, 20};
constexpr PIXPOINT kKilometreIndexPivot{0, 10};
constexpr PIXPOINT kKilometreIndexReference{150, 10};
constexpr PIXPOINT kShortHandSize{130, 29};
constexpr PIXPOINT kShortHandPivot{50, 15};
constexpr PIXPOINT kShortHandReference{130, 15};
constexpr PIXPOINT kLongHandSize{174, 30};
constexpr PIXPOINT kLongHandPivot{50, 15};
constexpr PIXPOINT kLongHandReference{170, 15};

// The setting knob below the dial: its left half winds the pressure down, its right half up.
constexpr int kKnobLeft = 100, kKnobTop = 285, kKnobHalfWidth = 50, kKnobHeight = 80;
// A click on the dial centre toggles the face between metres and feet.
constexpr int kToggleLeft = 100, kToggleTop = 100, kToggleSize = 100;
constexpr uint32_t kPressureDownEvent = gauge::key::kPressureSettingDown;
constexpr uint32_t kPressureUpEvent = gauge::key::kPressureSettingUp;

constexpr uint32_t kPressureToken = gauge::token::kPressureSetting;  // inches of mercury
constexpr uint32_t kAltitudeToken = gauge::token::kIndicatedAltitude;  // in the host's unit
constexpr uint32_t kUnitsToken = gauge::token::kAltitudesInMetres;  // 0: the altitude arrives in feet; else metres

// The pressure card in millimetres of mercury, one turn per 120.
inline constexpr NONLINEARITY kCardTable[] = {
    {{150, 258}, 700}, {{42, 150}, 730}, {{150, 42}, 760}, {{258, 150}, 790}, {{150, 258}, 820},
};
// Metre index and long hand: one turn per 1000, 0 at the top.
inline constexpr NONLINEARITY kLongTable[] = {
    {{280, 150}, -750}, {{150, 280}, -500}, {{20, 150}, -250}, {{150, 20}, 0},
    {{280, 150}, 250},  {{150, 280}, 500},  {{20, 150}, 750},  {{150, 20}, 1000},
};
// Kilometre index: one turn per 1000 of a tenth of the offset.
inline constexpr NONLINEARITY kKilometreIndexTable[] = {
    {{150, 280}, -500}, {{20, 150}, -250}, {{150, 20}, 0}, {{280, 150}, 250}, {{150, 280}, 500},
};
// Short hand: one turn per 10000.
inline constexpr NONLINEARITY kShortTable[] = {
    {{20, 150}, -2500}, {{150, 20}, 0}, {{280, 150}, 2500}, {{150, 280}, 5000}, {{20, 150}, 7500}, {{150, 20}, 10000},
};

constexpr double kMillimetresPerInch = 25.4;
constexpr double kStandardPressure = 760.0;     // mm of mercury
constexpr double kMetresPerMillimetre = 11.0726;  // of mercury, near the ground
constexpr double kKilometreIndexFactor = 1.10726;
constexpr double kCardMax = 900.0;
constexpr double kCardMin = 700.0;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kFeetPerMetre = 3.28084;
constexpr int kLongHandTurn = 1000;
constexpr int kLongHandFloor = -750;

// The window in the face through which the card is read, centred straight below the dial centre,
// and the screen angle of its index.
constexpr double kCardWindowAngle = 90.0;
constexpr double kCardWindowRadius = 70.0;

}  // namespace metric_altimeter
