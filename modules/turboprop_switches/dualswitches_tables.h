// dualswitches_tables.h - the four start/generator lever switches' numbers, shared by the gauges
// and their artwork. Engine n (1 to 4) differs from engine 1 only by these numbers.
#pragma once

#include "framework/gauge_declarations.h"

namespace dualswitches {

constexpr int kEngines = 4;
constexpr int kWidth = 37;
constexpr int kHeight = 80;

struct EngineNumbers {
    const char *gauge_name;
    uint32_t base_bitmap;     // the switch base
    uint32_t lever_bitmap;    // lever states down, middle, up at +0, +1, +2
    uint32_t starter_token;   // token A: the engine's starter
    uint32_t generator_token; // token B: the engine's generator
    uint32_t starter_event;
    uint32_t generator_event;
};

// Token A is 563 + 10 (n - 1) and B is A + 2; the starter event is 65932 + 6 (n - 1) and the
// generator event 66363 + (n - 1).
inline constexpr EngineNumbers kEngine[kEngines] = {
    {"gen-starter1", 0x1050, 0x1100, 563, 565, 65932, 66363},
    {"gen-starter2", 0x1150, 0x1200, 573, 575, 65938, 66364},
    {"gen-starter3", 0x1250, 0x1300, 583, 585, 65944, 66365},
    {"gen-starter4", 0x1350, 0x1400, 593, 595, 65950, 66366},
};

enum LeverState { kLeverDown = 0, kLeverMiddle = 1, kLeverUp = 2 };
constexpr int kLeverStates = 3;

// The two halves' mouse boxes: wider than the picture, so each spans its whole width.
constexpr int kHalfWidth = 54;
constexpr int kHalfHeight = 39;
constexpr int kLowerHalfTop = 40;
constexpr uint32_t kLowerHelpId = 43903;
constexpr uint32_t kUpperHelpId = 43877;

}  // namespace dualswitches
