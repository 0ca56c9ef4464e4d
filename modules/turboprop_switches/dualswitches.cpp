// Tuk.turboprop.dualswitches: four start/generator lever switches, one per turboprop engine.
// The upper half of each switch works its engine's starter (repeating while held), the lower
// half its generator; the lever shows up while the starter runs, in the middle while only the
// generator is on, down otherwise. The module keeps no state: the host's tokens are the state.

#include "dualswitches_tables.h"
#include "standard_routines.h"

namespace {

using namespace dualswitches;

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
        {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, 0},
        {MOUSE_RECT_PARENT, 0, kLowerHalfTop, kHalfWidth, kHalfHeight, CURSOR_NONE, kLowerHelpId, 0, 0, nullptr, 0},
        {MOUSE_RECT_CHILD, 0, 0, kHalfWidth, kHalfHeight, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, generator_handler, 0},
        {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
        {MOUSE_RECT_PARENT, 0, 0, kHalfWidth, kHalfHeight, CURSOR_NONE, kUpperHelpId, 0, 0, nullptr, 0},
        {MOUSE_RECT_CHILD, 0, 0, kHalfWidth, kHalfHeight, CURSOR_UPARROW, 0, MOUSE_LEFTSINGLE | MOUSE_REPEAT, 0,
         starter_handler, 0},
        {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
        {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
        {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    };

    static inline ELEMENT_ICON_RECORD lever = {
        .header = {.kind = ELEMENT_ICON, .resource_id = numbers.lever_bitmap, .gauge = &switch_header[N],
                   .draw_flags = 0x3},
        .source = {numbers.starter_token},
        .callback = {.v700 = lever_callback},
        .state_count = kLeverStates,
        .switch_type = 3,
        .scale = 0,
        .offset = 0,
    };
    static inline ELEMENT_HEADER *lever_list[] = {&lever.header, nullptr};

    static inline ELEMENT_STATIC_IMAGE_RECORD base = {
        .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = numbers.base_bitmap, .gauge = &switch_header[N],
                   .next_element = lever_list, .draw_flags = 0x11},
    };
    static inline ELEMENT_HEADER *elements[] = {&base.header, nullptr};

    static constexpr GAUGEHDR header() {
        return gauge::header_700<&switch_header[0]>(numbers.gauge_name, elements, 100, mouse);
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
