// breaker_levers.h - a breaker's lever: three icons at one place, its day, night and luminous
// copies, each in three states (0 down, 1 seen end-on, 2 up) driven by one callback.
#pragma once

#include "framework/element_records.h"
#include "main_panel/pictures.h"

#include <array>

namespace main_panel {

using namespace gauge;

struct BreakerLever {
    ELEMENT_ICON_RECORD day, night, luminous;

    std::array<gauge::LayeredElement, 3> layered() {
        return {{{&day.header, gauge::Layer::day}, {&night.header, gauge::Layer::night},
                 {&luminous.header, gauge::Layer::luminous}}};
    }

    // The lever family of the small breakers.
    static constexpr BreakerLever small(GAUGEHDR *gauge, PIXPOINT at, VALUE_CALLBACK_700 lever, uint32_t source = 0) {
        return of(gauge, at, lever, source, pictures::kLever, pictures::kLeverNight, pictures::kLeverLuminous);
    }
    // The main breakers' family: breaker i of "AZS_Pult".
    static constexpr BreakerLever pult(GAUGEHDR *gauge, int i, VALUE_CALLBACK_700 lever) {
        return of(gauge, {pictures::kAzsPultPitch * i, 0}, lever, 0, pictures::kPultLever, pictures::kPultLeverNight,
                  pictures::kPultLeverLuminous);
    }
    static constexpr BreakerLever of(GAUGEHDR *gauge, PIXPOINT at, VALUE_CALLBACK_700 lever, uint32_t source,
                                     uint32_t day, uint32_t night, uint32_t luminous) {
        return {icon(gauge, day, at, draw::kDay, 3, lever, source),
                icon(gauge, night, at, draw::kNight, 3, lever, source),
                icon(gauge, luminous, at, draw::kNight, 3, lever, source)};
    }
};

}  // namespace main_panel
