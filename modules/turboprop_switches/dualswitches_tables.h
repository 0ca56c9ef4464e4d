// dualswitches_tables.h - the four start/generator lever switches' numbers, shared by the gauges
// and their artwork. Engine n (1 to 4) differs from engine 1 only by these numbers.
#pragma once

#include "framework/gauge_declarations.h"
#include "framework/host_numbers.h"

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

// Engine n's tokens and events, from engine 1's in the host's list: the tokens 10 apart, the
// starter events 6 apart, the generator events 1 apart.
constexpr EngineNumbers engine(int n, const char *gauge_name, uint32_t base_bitmap, uint32_t lever_bitmap) {
    const uint32_t i = uint32_t(n - 1);
    return {gauge_name,
            base_bitmap,
            lever_bitmap,
            gauge::token::kTurbopropStarter1 + 10 * i,
            gauge::token::kTurbopropGenerator1 + 10 * i,
            gauge::key::kTurbopropStarter1 + 6 * i,
            gauge::key::kTurbopropGenerator1 + i};
}
inline constexpr EngineNumbers kEngine[kEngines] = {
    engine(1, "gen-starter1", 0x1050, 0x1100),
    engine(2, "gen-starter2", 0x1150, 0x1200),
    engine(3, "gen-starter3", 0x1250, 0x1300),
    engine(4, "gen-starter4", 0x1350, 0x1400),
};

enum LeverState { kLeverDown = 0, kLeverMiddle = 1, kLeverUp = 2 };
constexpr int kLeverStates = 3;
constexpr uint32_t kLeverSwitchType = 3;  // the version-700 icon switching type the lever declares

// The two halves' mouse boxes: wider than the picture, so each spans its whole width.
constexpr int kHalfWidth = 54;
constexpr int kHalfHeight = 39;
constexpr int kLowerHalfTop = 40;
constexpr uint32_t kLowerHelpId = 43903;
constexpr uint32_t kUpperHelpId = 43877;

}  // namespace dualswitches
