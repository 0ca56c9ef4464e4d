// elements.h - the element records of the main panel's gauges, declared a row of a table at a
// time, and the chain that links a gauge's elements in table order.
//
// Every gauge of this module is a single chain: element i's next-element list holds element
// i + 1 only. A gauge declares its records in table order and an ElementChain over them; the
// chain fills in the next-element lists when the module is loaded (the records themselves are
// constant, initialised before any code of the module runs).
#pragma once

#include "gauge_declarations.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

namespace main_panel {

constexpr ELEMENT_HEADER element_header(ELEMENT_KIND kind, uint32_t bitmap, PIXPOINT position, uint32_t flags,
                                     GAUGEHDR *gauge, PIXPOINT image_offset = {0, 0}) {
    return ELEMENT_HEADER{.kind = uint32_t(kind), .resource_id = bitmap, .position = position,
                          .image_offset = image_offset, .gauge = gauge, .draw_flags = flags};
}

constexpr ELEMENT_STATIC_IMAGE_RECORD static_image(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, uint32_t flags) {
    return {element_header(ELEMENT_STATIC_IMAGE, bitmap, position, flags, gauge)};
}

// An icon of `states` states; `callback` returns the state (-1 draws nothing). Without a
// callback the source token's value is the state.
constexpr ELEMENT_ICON_RECORD icon(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, uint32_t flags, uint32_t states,
                                VALUE_CALLBACK_700 callback, uint32_t source_token = 0) {
    return ELEMENT_ICON_RECORD{.header = element_header(ELEMENT_ICON, bitmap, position, flags, gauge),
                               .source = {source_token},
                               .callback = {.v700 = callback},
                               .state_count = states};
}

// A needle without a calibration table: the callback returns its angle in degrees clockwise
// from three o'clock (the needle pictures point right).
constexpr ELEMENT_NEEDLE_RECORD needle(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, PIXPOINT pivot, uint32_t flags,
                                    VALUE_CALLBACK_700 callback, int32_t rate_limit, uint32_t source_token = 0) {
    return ELEMENT_NEEDLE_RECORD{.header = element_header(ELEMENT_NEEDLE, bitmap, position, flags, gauge, pivot),
                                 .source = {source_token},
                                 .callback = {.v700 = callback},
                                 .max_degrees_per_update = rate_limit};
}

// A needle turned by a calibration table: the callback (or, without one, the source token)
// gives a scale value.
template <size_t N>
constexpr ELEMENT_NEEDLE_RECORD table_needle(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, PIXPOINT pivot,
                                             uint32_t flags, VALUE_CALLBACK_700 callback, const NONLINEARITY (&table)[N],
                                             int32_t rate_limit, uint32_t source_token = 0,
                                             const FAILURE_RECORD *failures = nullptr) {
    ELEMENT_NEEDLE_RECORD n = needle(gauge, bitmap, position, pivot, flags, callback, rate_limit, source_token);
    n.table = table;
    n.table_size = N;
    n.header.failure = failures;
    return n;
}

constexpr ELEMENT_NEEDLE_RECORD with_failures(ELEMENT_NEEDLE_RECORD n, const FAILURE_RECORD *failures) {
    n.header.failure = failures;
    return n;
}

// A slider moving along both axes by the callbacks' values times the scales.
constexpr ELEMENT_SLIDER_RECORD slider(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, uint32_t flags,
                                       double scale_x, VALUE_CALLBACK_700 callback_x, double scale_y,
                                       VALUE_CALLBACK_700 callback_y) {
    return ELEMENT_SLIDER_RECORD{.header = element_header(ELEMENT_SLIDER, bitmap, position, flags, gauge),
                                 .scale_x = scale_x,
                                 .callback_x = {.v700 = callback_x},
                                 .scale_y = scale_y,
                                 .callback_y = {.v700 = callback_y}};
}

// A window onto a strip, displaced by each axis's value within its range.
struct StripAxis {
    uint32_t source = 0;
    double min = 0, max = 0;
    VALUE_CALLBACK_700 callback = nullptr;
};

constexpr ELEMENT_MOVING_IMAGE_RECORD moving_image(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, uint32_t flags,
                                                   StripAxis x, StripAxis y) {
    return ELEMENT_MOVING_IMAGE_RECORD{.header = element_header(ELEMENT_MOVING_IMAGE, bitmap, position, flags, gauge),
                                       .source_x = {x.source},
                                       .min_x = x.min,
                                       .max_x = x.max,
                                       .callback_x = {.v700 = x.callback},
                                       .source_y = {y.source},
                                       .min_y = y.min,
                                       .max_y = y.max,
                                       .callback_y = {.v700 = y.callback}};
}

// One axis of a sprite: its source token, scale and callback.
struct SpriteAxis {
    uint32_t source = 0;
    double scale = 0;
    VALUE_CALLBACK_700 callback = nullptr;
};

constexpr ELEMENT_SPRITE_RECORD sprite(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, PIXPOINT centre,
                                       uint32_t flags, SpriteAxis x, SpriteAxis y, SpriteAxis rotation,
                                       float texture_scale) {
    return ELEMENT_SPRITE_RECORD{.header = element_header(ELEMENT_SPRITE, bitmap, position, flags, gauge, centre),
                                 .source_x = {x.source},
                                 .scale_x = x.scale,
                                 .callback_x = {.v700 = x.callback},
                                 .source_y = {y.source},
                                 .scale_y = y.scale,
                                 .callback_y = {.v700 = y.callback},
                                 .source_rotation = {rotation.source},
                                 .scale_rotation = rotation.scale,
                                 .callback_rotation = {.v700 = rotation.callback},
                                 .texture_scale_x = texture_scale,
                                 .texture_scale_y = texture_scale};
}

// The value the host filled into an element's source token before calling its callback.
inline double source_value(ELEMENT_HEADER *element) {
    switch (element->kind) {
    case ELEMENT_NEEDLE: return reinterpret_cast<ELEMENT_NEEDLE_RECORD *>(element)->source.value;
    case ELEMENT_ICON: return reinterpret_cast<ELEMENT_ICON_RECORD *>(element)->source.value;
    default: return 0;
    }
}

// A slider that moves vertically only: y = value x scale pixels, the value from the callback or,
// without one, from the source token.
constexpr ELEMENT_SLIDER_RECORD vertical_slider(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, uint32_t flags,
                                             double scale, VALUE_CALLBACK_700 callback, uint32_t source_token = 0) {
    return ELEMENT_SLIDER_RECORD{.header = element_header(ELEMENT_SLIDER, bitmap, position, flags, gauge),
                                 .source_y = {source_token},
                                 .scale_y = scale,
                                 .callback_y = {.v700 = callback}};
}

// A gauge's element chain. Takes element records, or groups of records that have a headers()
// list (such as a breaker's three lever icons), in table order.
class ElementChain {
public:
    template <class... Records>
    explicit ElementChain(Records &...records) {
        static_assert((count_of<Records>() + ...) <= kMaxElements, "a chain longer than any gauge needs");
        ELEMENT_HEADER *elements[kMaxElements] = {};
        size_t count = 0;
        (append(records, elements, count), ...);
        for (size_t i = 0; i + 1 < count; ++i) {
            links_[i][0] = elements[i + 1];
            elements[i]->next_element = links_[i];
        }
        root_[0] = elements[0];
    }
    // The header's element list: the first element, then the end.
    constexpr ELEMENT_HEADER **list() { return root_; }

private:
    static constexpr size_t kMaxElements = 32;

    template <class Record>
    static constexpr size_t count_of() {
        if constexpr (requires(Record &r) { r.header; })
            return 1;
        else
            return std::tuple_size_v<decltype(std::declval<Record &>().headers())>;
    }

    template <class Record>
    static void append(Record &record, ELEMENT_HEADER **elements, size_t &count) {
        if constexpr (requires { record.header; })
            elements[count++] = &record.header;
        else
            for (ELEMENT_HEADER *h : record.headers()) elements[count++] = h;
    }

    ELEMENT_HEADER *links_[kMaxElements][2] = {};
    ELEMENT_HEADER *root_[2] = {};
};

// Mouse-list rows: the whole-gauge parent, one area, and the closing records.
inline constexpr MOUSERECT mouse_parent(uint32_t help_id = 0) {
    return {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, help_id, 0, 0, nullptr, 0};
}
inline constexpr MOUSERECT mouse_area(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor, uint32_t flags,
                                      MOUSE_HANDLER handler) {
    return {MOUSE_RECT_CHILD, x, y, w, h, cursor, 0, flags, 0, handler, 0};
}
inline constexpr MOUSERECT mouse_key_area(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor, uint32_t flags,
                                          uint32_t event) {
    return {MOUSE_RECT_CHILD, x, y, w, h, cursor, 0, flags, event, nullptr, 0};
}
inline constexpr MOUSERECT mouse_end_parent() { return {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0}; }
inline constexpr MOUSERECT mouse_end() { return {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0}; }

inline constexpr uint32_t kClick = MOUSE_LEFTSINGLE;
inline constexpr uint32_t kHeldClick = MOUSE_LEFTSINGLE | MOUSE_REPEAT;

}  // namespace main_panel
