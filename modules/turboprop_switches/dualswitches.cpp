// Tuk.turboprop.dualswitches: four start/generator lever switches, one per turboprop engine.
// The upper half of each switch works its engine's starter (repeating while held), the lower
// half its generator; the lever shows up while the starter runs, in the middle while only the
// generator is on, down otherwise. The module keeps no state: the host's tokens are the state.

#include "framework/element_records.h"
#include "framework/standard_routines.h"
#include "turboprop_switches/dualswitches_tables.h"

namespace {

using namespace dualswitches;
using namespace gauge;

// The module's shared standard routines always name the first gauge, as in every version-700
// module; the host runs each gauge's own elements and mouse list.
extern GAUGEHDR switch_header[kEngines];

// Engine N's own records and callbacks (N counts from 0).
template <int N>
struct EngineSwitch {
    static constexpr const EngineNumbers &numbers = kEngine[N];

    static inline MODULE_VAR starter{numbers.starter_token};
    static inline MODULE_VAR generator{numbers.generator_token};

    static double lever_callback(ELEMENT_HEADER *) {
        gauge::panels()->lookup_var(&starter);
        gauge::panels()->lookup_var(&generator);
        if (starter.value > 0) return kLeverUp;  // the starter takes precedence
        if (generator.value > 0) return kLeverMiddle;
        return kLeverDown;
    }

    static int32_t starter_handler(PIXPOINT *, uint32_t) {
        gauge::panels()->trigger_key_event(numbers.starter_event, 0);
        return 1;
    }

    static int32_t generator_handler(PIXPOINT *, uint32_t) {
        gauge::panels()->trigger_key_event(numbers.generator_event, 0);
        return 1;
    }

    static inline MOUSERECT mouse[] = {
        mouse_parent(),
        mouse_group(0, kLowerHalfTop, kHalfWidth, kHalfHeight, kLowerHelpId),
        mouse_area(0, 0, kHalfWidth, kHalfHeight, CURSOR_HAND, kClick, generator_handler),
        mouse_end_parent(),
        mouse_group(0, 0, kHalfWidth, kHalfHeight, kUpperHelpId),
        mouse_area(0, 0, kHalfWidth, kHalfHeight, CURSOR_UPARROW, kHeldClick, starter_handler),
        mouse_end_parent(),
        mouse_end_parent(),
        mouse_end(),
    };

    static constinit inline ELEMENT_STATIC_IMAGE_RECORD base =
        static_image(&switch_header[N], numbers.base_bitmap, {0, 0}, DRAW_TRANSPARENT | DRAW_BRIGHT);
    static constinit inline ELEMENT_ICON_RECORD lever = with_switch_type(
        icon(&switch_header[N], numbers.lever_bitmap, {0, 0}, draw::kDay, kLeverStates, lever_callback,
             numbers.starter_token),
        kLeverSwitchType);
    static inline ElementChain chain{base, lever};

    static constexpr GAUGEHDR header() {
        return gauge::header_700<&switch_header[0]>(numbers.gauge_name, chain.list(), 100, mouse);
    }
};

GAUGEHDR switch_header[kEngines] = {
    EngineSwitch<0>::header(),
    EngineSwitch<1>::header(),
    EngineSwitch<2>::header(),
    EngineSwitch<3>::header(),
};

}  // namespace

DEFINE_GAUGE_MODULE(&switch_header[0], &switch_header[1], &switch_header[2], &switch_header[3])
