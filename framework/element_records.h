// element_records.h - a gauge's element records declared a row of a table at a time, for either
// header generation, and the chain that links them in table order with each element's lighting
// layer.
//
// Every gauge built with these helpers is a single chain: element i's next-element list holds
// element i + 1 only. A gauge declares its records in table order and an ElementChain over them;
// the chain fills in the next-element lists when the module is loaded (the records themselves
// are constant, initialised before any code of the module runs). A value callback may be of
// either generation: a version-610 one gets the source token, a version-700 one the element.
#pragma once

#include "framework/gauge_declarations.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace gauge {

// ---- Drawing flags, as modules declare them

namespace draw {
inline constexpr uint32_t kDay = DRAW_TRANSPARENT | DRAW_DAY;      // a daylight picture
inline constexpr uint32_t kNight = kDay | DRAW_NIGHT;              // a night or luminous copy
inline constexpr uint32_t kDaySmooth = kDay | DRAW_SMOOTH;         // a turned daylight picture
inline constexpr uint32_t kNightSmooth = kNight | DRAW_SMOOTH;     // a turned night or luminous copy
}  // namespace draw

// A value callback of either generation, or none.
struct Callback {
    VALUE_CALLBACK value{};
    constexpr Callback() = default;
    constexpr Callback(std::nullptr_t) {}
    constexpr Callback(VALUE_CALLBACK_610 f) : value{.v610 = f} {}
    constexpr Callback(VALUE_CALLBACK_700 f) : value{.v700 = f} {}
};

// ---- Records

constexpr ELEMENT_HEADER element_header(ELEMENT_KIND kind, uint32_t bitmap, PIXPOINT position, uint32_t flags,
                                        GAUGEHDR *gauge, PIXPOINT image_offset = {0, 0}) {
    return ELEMENT_HEADER{.kind = uint32_t(kind), .resource_id = bitmap, .position = position,
                          .image_offset = image_offset, .gauge = gauge, .draw_flags = flags};
}

constexpr ELEMENT_STATIC_IMAGE_RECORD static_image(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position,
                                                   uint32_t flags) {
    return {element_header(ELEMENT_STATIC_IMAGE, bitmap, position, flags, gauge)};
}

// An icon of `states` states; `callback` returns the state (-1 draws nothing). Without a
// callback the source token's value is the state.
constexpr ELEMENT_ICON_RECORD icon(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, uint32_t flags,
                                   uint32_t states, Callback callback, uint32_t source_token = 0) {
    return ELEMENT_ICON_RECORD{.header = element_header(ELEMENT_ICON, bitmap, position, flags, gauge),
                               .source = {source_token},
                               .callback = callback.value,
                               .state_count = states};
}

// A version-700 icon's switching type.
constexpr ELEMENT_ICON_RECORD with_switch_type(ELEMENT_ICON_RECORD i, uint32_t switch_type) {
    i.switch_type = switch_type;
    return i;
}

// A needle without a calibration table: the callback returns its angle in degrees clockwise
// from the direction its picture is drawn in (version 700: three o'clock; version 610: from the
// pivot towards the reference point, see with_reference).
constexpr ELEMENT_NEEDLE_RECORD needle(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, PIXPOINT pivot,
                                       uint32_t flags, Callback callback, int32_t rate_limit,
                                       uint32_t source_token = 0) {
    return ELEMENT_NEEDLE_RECORD{.header = element_header(ELEMENT_NEEDLE, bitmap, position, flags, gauge, pivot),
                                 .source = {source_token},
                                 .callback = callback.value,
                                 .max_degrees_per_update = rate_limit};
}

// A needle turned by a calibration table: the callback (or, without one, the source token)
// gives a scale value.
template <size_t N>
constexpr ELEMENT_NEEDLE_RECORD table_needle(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, PIXPOINT pivot,
                                             uint32_t flags, Callback callback, const NONLINEARITY (&table)[N],
                                             int32_t rate_limit, uint32_t source_token = 0,
                                             const FAILURE_RECORD *failures = nullptr) {
    ELEMENT_NEEDLE_RECORD n = needle(gauge, bitmap, position, pivot, flags, callback, rate_limit, source_token);
    n.table = table;
    n.table_size = N;
    n.header.failure = failures;
    return n;
}

// Any record with a failure list.
template <class Record>
constexpr Record with_failures(Record r, const FAILURE_RECORD *failures) {
    r.header.failure = failures;
    return r;
}

// A record whose children are drawn after it: a tree instead of a chain, for a gauge that
// declares one (an ElementChain links its records itself).
template <class Record>
constexpr Record with_children(Record r, ELEMENT_HEADER **children) {
    r.header.next_element = children;
    return r;
}

// A version-610 needle's second point on its axis, from the pivot towards the tip: the
// direction its picture is drawn in.
constexpr ELEMENT_NEEDLE_RECORD with_reference(ELEMENT_NEEDLE_RECORD n, PIXPOINT reference) {
    n.reference = reference;
    return n;
}

// A slider moving along both axes by the callbacks' (or source tokens') values times the scales.
struct SliderAxis {
    uint32_t source = 0;
    double scale = 0;
    Callback callback = {};
};

constexpr ELEMENT_SLIDER_RECORD slider(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, uint32_t flags,
                                       SliderAxis x, SliderAxis y) {
    return ELEMENT_SLIDER_RECORD{.header = element_header(ELEMENT_SLIDER, bitmap, position, flags, gauge),
                                 .source_x = {x.source},
                                 .scale_x = x.scale,
                                 .callback_x = x.callback.value,
                                 .source_y = {y.source},
                                 .scale_y = y.scale,
                                 .callback_y = y.callback.value};
}

// A slider that moves vertically only: y = value x scale pixels, the value from the callback or,
// without one, from the source token.
constexpr ELEMENT_SLIDER_RECORD vertical_slider(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, uint32_t flags,
                                                double scale, Callback callback, uint32_t source_token = 0) {
    return slider(gauge, bitmap, position, flags, {}, {source_token, scale, callback});
}

// A window onto a strip, displaced by each axis's value within its range.
struct StripAxis {
    uint32_t source = 0;
    double min = 0, max = 0;
    Callback callback = {};
};

constexpr ELEMENT_MOVING_IMAGE_RECORD moving_image(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position,
                                                   uint32_t flags, StripAxis x, StripAxis y) {
    return ELEMENT_MOVING_IMAGE_RECORD{.header = element_header(ELEMENT_MOVING_IMAGE, bitmap, position, flags, gauge),
                                       .source_x = {x.source},
                                       .min_x = x.min,
                                       .max_x = x.max,
                                       .callback_x = x.callback.value,
                                       .source_y = {y.source},
                                       .min_y = y.min,
                                       .max_y = y.max,
                                       .callback_y = y.callback.value};
}

// The scale of an axis whose callback returns the pixels or degrees themselves.
inline constexpr double kAsReturned = 1;

// One axis of a sprite: its source token, scale and callback.
struct SpriteAxis {
    uint32_t source = 0;
    double scale = 0;
    Callback callback = {};
};

constexpr ELEMENT_SPRITE_RECORD sprite(GAUGEHDR *gauge, uint32_t bitmap, PIXPOINT position, PIXPOINT centre,
                                       uint32_t flags, SpriteAxis x, SpriteAxis y, SpriteAxis rotation,
                                       float texture_scale) {
    return ELEMENT_SPRITE_RECORD{.header = element_header(ELEMENT_SPRITE, bitmap, position, flags, gauge, centre),
                                 .source_x = {x.source},
                                 .scale_x = x.scale,
                                 .callback_x = x.callback.value,
                                 .source_y = {y.source},
                                 .scale_y = y.scale,
                                 .callback_y = y.callback.value,
                                 .source_rotation = {rotation.source},
                                 .scale_rotation = rotation.scale,
                                 .callback_rotation = rotation.callback.value,
                                 .texture_scale_x = texture_scale,
                                 .texture_scale_y = texture_scale};
}

// The value the host filled into a version-700 element's source token before calling its
// callback.
inline double source_value(ELEMENT_HEADER *element) {
    switch (element->kind) {
    case ELEMENT_NEEDLE: return reinterpret_cast<ELEMENT_NEEDLE_RECORD *>(element)->source.value;
    case ELEMENT_ICON: return reinterpret_cast<ELEMENT_ICON_RECORD *>(element)->source.value;
    default: return 0;
    }
}

// ---- Lighting layers

// Which lighting a picture belongs to: always shown, or one of the day, night and luminous
// copies that the module shows and hides by its lighting.
enum class Layer : uint8_t { always, day, night, luminous };

template <class Record>
struct OnLayer {
    Record &record;
    Layer layer;
};

namespace layer {
template <class Record>
constexpr OnLayer<Record> day(Record &r) { return {r, Layer::day}; }
template <class Record>
constexpr OnLayer<Record> night(Record &r) { return {r, Layer::night}; }
template <class Record>
constexpr OnLayer<Record> luminous(Record &r) { return {r, Layer::luminous}; }
}  // namespace layer

// One element of a group of records (such as a breaker's three lever icons) with its layer.
struct LayeredElement {
    ELEMENT_HEADER *element;
    Layer layer;
};

// ---- Dials lit three ways

// A needle in three copies at one place: by day, by night, and luminous (under the UV lamps).
struct LitNeedle {
    ELEMENT_NEEDLE_RECORD day, night, luminous;
};

// The three copies from a needle builder of (bitmap, drawing flags): each turned smoothly, the
// night and luminous ones drawn as night pictures.
template <class Build>
constexpr LitNeedle lit_needle(Build build, uint32_t day, uint32_t night, uint32_t luminous) {
    return {build(day, draw::kDaySmooth), build(night, draw::kNightSmooth), build(luminous, draw::kNightSmooth)};
}

// A round instrument lit three ways: its face by day and by night, its luminous marks over
// either, then each needle's day, night and luminous copies; in that table order.
template <size_t Needles>
struct LitDial {
    ELEMENT_STATIC_IMAGE_RECORD face, face_night;
    ELEMENT_ICON_RECORD marks;
    LitNeedle needles[Needles];

    std::array<LayeredElement, 3 + 3 * Needles> layered() {
        std::array<LayeredElement, 3 + 3 * Needles> rows{
            {{&face.header, Layer::day}, {&face_night.header, Layer::night}, {&marks.header, Layer::luminous}}};
        for (size_t i = 0; i < Needles; ++i) {
            rows[3 + 3 * i] = {&needles[i].day.header, Layer::day};
            rows[4 + 3 * i] = {&needles[i].night.header, Layer::night};
            rows[5 + 3 * i] = {&needles[i].luminous.header, Layer::luminous};
        }
        return rows;
    }
};

// The face's two bitmaps and the marks' fill the gauge from its top-left corner.
template <std::same_as<LitNeedle>... Needles>
constexpr LitDial<sizeof...(Needles)> lit_dial(GAUGEHDR *gauge, uint32_t face, uint32_t face_night, uint32_t marks,
                                               Needles... needles) {
    return {static_image(gauge, face, {0, 0}, draw::kDay), static_image(gauge, face_night, {0, 0}, draw::kNight),
            icon(gauge, marks, {0, 0}, draw::kNight, 1, nullptr), {needles...}};
}

// ---- The chain

// A gauge's element chain. Takes element records (always shown), records on a layer
// (layer::day(r) and the others), or groups of records that list themselves with their layers
// through a layered() array, in table order.
class ElementChain {
public:
    static constexpr size_t kMaxElements = 32;

    template <class... Records>
    explicit ElementChain(Records &&...records) {
        static_assert((count_of<std::remove_cvref_t<Records>>() + ...) <= kMaxElements,
                      "a chain longer than any gauge needs");
        (append(records), ...);
        for (size_t i = 0; i + 1 < count_; ++i) {
            links_[i][0] = elements_[i + 1];
            elements_[i]->next_element = links_[i];
        }
        root_[0] = elements_[0];
        register_chain(this);
    }
    ElementChain(const ElementChain &) = delete;
    ElementChain &operator=(const ElementChain &) = delete;

    // The header's element list: the first element, then the end.
    constexpr ELEMENT_HEADER **list() { return root_; }

    size_t size() const { return count_; }
    ELEMENT_HEADER *element(size_t i) const { return elements_[i]; }
    Layer layer(size_t i) const { return layers_[i]; }

    // The chain a gauge's header was given, if it is one of this module's chains. Asked by every
    // gauge every frame: a binary search over the chains' element lists, kept apart from the
    // chains themselves, so that it touches a few cache lines instead of one per chain.
    static const ElementChain *of(const GAUGEHDR *gauge) {
        if (!gauge) return nullptr;
        const std::vector<Registered> &chains = registry();
        const void *list = gauge->elements;
        auto at = std::lower_bound(chains.begin(), chains.end(), list, [](const Registered &r, const void *l) {
            return std::less<const void *>{}(r.list, l);
        });
        return at != chains.end() && at->list == list ? at->chain : nullptr;
    }

private:
    template <class Record>
    static constexpr size_t count_of() {
        if constexpr (requires(Record &r) { r.header; })
            return 1;
        else if constexpr (requires(Record &r) { r.record; })
            return 1;
        else
            return std::tuple_size_v<decltype(std::declval<Record &>().layered())>;
    }

    template <class Record>
    void append(Record &record) {
        if constexpr (requires { record.header; }) {
            add(&record.header, Layer::always);
        } else if constexpr (requires { record.record.header; }) {
            add(&record.record.header, record.layer);
        } else {
            for (LayeredElement e : record.layered()) add(e.element, e.layer);
        }
    }
    void add(ELEMENT_HEADER *element, Layer layer) {
        elements_[count_] = element;
        layers_[count_] = layer;
        ++count_;
    }

    // The chains of this module, found by the element list their gauge's header was given, in
    // the order of those lists' addresses.
    struct Registered {
        const void *list;
        const ElementChain *chain;
    };
    static std::vector<Registered> &registry() {
        static std::vector<Registered> chains;
        return chains;
    }
    static void register_chain(const ElementChain *chain) {
        std::vector<Registered> &chains = registry();
        const Registered entry{chain->root_, chain};
        chains.insert(std::upper_bound(chains.begin(), chains.end(), entry,
                                       [](const Registered &a, const Registered &b) {
                                           return std::less<const void *>{}(a.list, b.list);
                                       }),
                      entry);
    }

    ELEMENT_HEADER *elements_[kMaxElements] = {};
    Layer layers_[kMaxElements] = {};
    size_t count_ = 0;
    ELEMENT_HEADER *links_[kMaxElements][2] = {};
    ELEMENT_HEADER *root_[2] = {};
};

// ---- Mouse lists

// A box of a mouse list, in the gauge's background pixels: a gauge's tables name each box once.
struct MouseBox {
    int32_t x, y, w, h;
};

// Mouse-list rows: the whole-gauge parent, one area, and the closing records.
inline constexpr MOUSERECT mouse_parent(uint32_t help_id = 0) {
    return {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, help_id, 0, 0, nullptr, 0};
}
// A parent over part of the gauge: its children's boxes are relative to it.
inline constexpr MOUSERECT mouse_group(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t help_id = 0) {
    return {MOUSE_RECT_PARENT, x, y, w, h, CURSOR_NONE, help_id, 0, 0, nullptr, 0};
}
inline constexpr MOUSERECT mouse_area(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor, uint32_t flags,
                                      MOUSE_HANDLER handler) {
    return {MOUSE_RECT_CHILD, x, y, w, h, cursor, 0, flags, 0, handler, 0};
}
inline constexpr MOUSERECT mouse_key_area(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor, uint32_t flags,
                                          uint32_t event) {
    return {MOUSE_RECT_CHILD, x, y, w, h, cursor, 0, flags, event, nullptr, 0};
}
inline constexpr MOUSERECT mouse_group(MouseBox box, uint32_t help_id = 0) {
    return mouse_group(box.x, box.y, box.w, box.h, help_id);
}
inline constexpr MOUSERECT mouse_area(MouseBox box, int32_t cursor, uint32_t flags, MOUSE_HANDLER handler) {
    return mouse_area(box.x, box.y, box.w, box.h, cursor, flags, handler);
}
inline constexpr MOUSERECT mouse_key_area(MouseBox box, int32_t cursor, uint32_t flags, uint32_t event) {
    return mouse_key_area(box.x, box.y, box.w, box.h, cursor, flags, event);
}
inline constexpr MOUSERECT mouse_end_parent() { return {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0}; }
inline constexpr MOUSERECT mouse_end() { return {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0}; }

inline constexpr uint32_t kClick = MOUSE_LEFTSINGLE;
inline constexpr uint32_t kHeldClick = MOUSE_LEFTSINGLE | MOUSE_REPEAT;

}  // namespace gauge
