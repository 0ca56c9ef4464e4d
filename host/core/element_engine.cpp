#include "core/element_engine.h"

#include "core/crash_report.h"
#include "core/module_library.h"
#include "core/needle_geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

void visit(ELEMENT_HEADER *element, int depth, std::vector<ElementState> &out) {
    if (!element || depth > 64) return;  // a cyclic tree would never end
    ElementState state;
    state.element = element;
    state.depth = depth;
    out.push_back(std::move(state));
    for (ELEMENT_HEADER **child = element->next_element; child && *child; ++child) visit(*child, depth + 1, out);
}

std::string hex(uint32_t n) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%X", n);
    return b;
}

// Icon state k of a version-610 gauge draws base + 3k, of a version-700 gauge base + k.
uint32_t icon_resource(bool is_700, uint32_t base, int state) {
    return base + uint32_t(state) * (is_700 ? 1u : 3u);
}

// The bitmaps an element draws: an icon's one per state, any other element's one.
std::vector<uint32_t> element_bitmaps(bool is_700, const ELEMENT_HEADER &e) {
    if (e.kind != ELEMENT_ICON) return {e.resource_id};
    const auto &icon = reinterpret_cast<const ELEMENT_ICON_RECORD &>(e);
    std::vector<uint32_t> numbers;
    for (uint32_t k = 0; k < icon.state_count; ++k) numbers.push_back(icon_resource(is_700, e.resource_id, int(k)));
    return numbers;
}

std::string lacking_bitmap(ModuleLibrary &module, const GAUGEHDR &header, size_t index, const ELEMENT_HEADER &e, uint32_t number) {
    return module.name() + ": gauge " + header.name + " declares bitmap " + hex(number) + ", which the module lacks (element " +
           std::to_string(index) + ", " + element_kind_name(e.kind) + ")";
}

}  // namespace

std::string declaration_fault(ModuleLibrary &module, GAUGEHDR *header) {
    if (!header->elements) return {};
    std::vector<ElementState> elements;
    visit(header->elements[0], 0, elements);
    const bool is_700 = header->version == GAUGE_HEADER_VERSION_700;
    for (size_t i = 0; i < elements.size(); ++i)
        for (uint32_t number : element_bitmaps(is_700, *elements[i].element))
            if (!module.bitmap(number)) return lacking_bitmap(module, *header, i, *elements[i].element, number);
    return {};
}

void ElementEngine::install(GaugeInstance &gauge) const {
    gauge.elements.clear();
    visit(gauge.header->elements[0], 0, gauge.elements);
    for (size_t i = 0; i < gauge.elements.size(); ++i) {
        ElementState &state = gauge.elements[i];
        ELEMENT_HEADER *e = state.element;
        for (uint32_t number : element_bitmaps(gauge.is_700(), *e)) {
            auto picture = gauge.module->bitmap(number);
            if (!picture && gauge.install_error.empty())
                gauge.install_error = lacking_bitmap(*gauge.module, *gauge.header, i, *e, number);
            state.images.push_back(picture);
        }
        const auto &first = state.images.empty() ? nullptr : state.images.front();
        e->image_size = first ? PIXPOINT{first->width, first->height} : PIXPOINT{0, 0};
        // Needles start at rest, so a rate-limited needle sweeps to its first reading.
        if (e->kind == ELEMENT_NEEDLE)
            state.angle = needle_target(gauge, *reinterpret_cast<ELEMENT_NEEDLE_RECORD *>(e), 0.0);
    }
    gauge.elements_installed = true;
    gauge.drawing_changes();
}

void ElementEngine::kill(GaugeInstance &gauge) const {
    gauge.elements.clear();
    gauge.elements_installed = false;
    gauge.drawing_changes();
}

double ElementEngine::axis_value(const GaugeInstance &gauge, ELEMENT_HEADER *element, MODULE_VAR &source,
                                 VALUE_CALLBACK callback) const {
    if (source.token != 0) source.value = tokens_.get(source.token);
    if (gauge.is_700()) return callback.v700 ? callback.v700(element) : source.value;
    return callback.v610 ? callback.v610(&source) : source.value;
}

double ElementEngine::needle_target(const GaugeInstance &gauge, const ELEMENT_NEEDLE_RECORD &needle, double value) {
    if (needle.table && needle.table_size > 0)
        return table_angle(needle.table, needle.table_size, needle.header.position, value);
    // Without a table the value turns the bitmap clockwise from the direction it is drawn in.
    return needle_drawn_direction(gauge, needle) + value;
}

double ElementEngine::needle_drawn_direction(const GaugeInstance &gauge, const ELEMENT_NEEDLE_RECORD &needle) {
    if (gauge.is_700()) return 0;
    double dx = needle.reference.x - needle.header.image_offset.x;
    double dy = needle.reference.y - needle.header.image_offset.y;
    return dx != 0 || dy != 0 ? direction_degrees(dx, dy) : 0;
}

void ElementEngine::update_needle(const GaugeInstance &gauge, ElementState &state, FailureEffect failure) const {
    auto *needle = reinterpret_cast<ELEMENT_NEEDLE_RECORD *>(state.element);
    double value = axis_value(gauge, state.element, needle->source, needle->callback);
    state.values = {value};
    if (failure == FailureEffect::Freeze) return;
    double target = needle_target(gauge, *needle, failure == FailureEffect::Rest ? 0.0 : value);
    state.angle = rate_limited(state.angle, target, needle->max_degrees_per_update);
}

void ElementEngine::update_slider(const GaugeInstance &gauge, ElementState &state, FailureEffect failure) const {
    auto *slider = reinterpret_cast<ELEMENT_SLIDER_RECORD *>(state.element);
    double x = axis_value(gauge, state.element, slider->source_x, slider->callback_x);
    double y = axis_value(gauge, state.element, slider->source_y, slider->callback_y);
    state.values = {x, y};
    if (failure == FailureEffect::Freeze) return;
    bool rest = failure == FailureEffect::Rest;
    state.offset_x = rest ? 0 : x * slider->scale_x;
    state.offset_y = rest ? 0 : y * slider->scale_y;
}

void ElementEngine::update_icon(const GaugeInstance &gauge, ElementState &state, FailureEffect failure) const {
    auto *icon = reinterpret_cast<ELEMENT_ICON_RECORD *>(state.element);
    double value = axis_value(gauge, state.element, icon->source, icon->callback);
    state.values = {value};
    if (failure == FailureEffect::Freeze) return;
    if (failure == FailureEffect::Rest) value = 0;
    // A state is the value's whole part; -1 and states the icon does not have draw nothing.
    double whole = std::trunc(value);
    state.icon_state = whole >= 0 && whole < double(icon->state_count) ? int(whole) : -1;
}

void ElementEngine::update_moving_image(const GaugeInstance &gauge, ElementState &state, FailureEffect failure) const {
    auto *moving = reinterpret_cast<ELEMENT_MOVING_IMAGE_RECORD *>(state.element);
    double x = axis_value(gauge, state.element, moving->source_x, moving->callback_x);
    double y = axis_value(gauge, state.element, moving->source_y, moving->callback_y);
    state.values = {x, y};
    if (failure == FailureEffect::Freeze) return;
    bool rest = failure == FailureEffect::Rest;
    // The window runs from the element's position to the gauge's right and bottom edges; the
    // strip moves so that min shows its first pixels and max its last.
    PIXPOINT strip = state.element->image_size, bg = gauge.background_size();
    auto displacement = [](double v, double lo, double hi, int strip_len, int window_len) {
        double travel = std::max(0, strip_len - window_len);
        if (hi == lo || travel == 0) return 0.0;
        double t = std::clamp((v - lo) / (hi - lo), 0.0, 1.0);
        return -t * travel;
    };
    int window_w = std::min(strip.x, bg.x - state.element->position.x);
    int window_h = std::min(strip.y, bg.y - state.element->position.y);
    state.offset_x = rest ? 0 : displacement(x, moving->min_x, moving->max_x, strip.x, window_w);
    state.offset_y = rest ? 0 : displacement(y, moving->min_y, moving->max_y, strip.y, window_h);
}

void ElementEngine::update_sprite(const GaugeInstance &gauge, ElementState &state, FailureEffect failure) const {
    auto *sprite = reinterpret_cast<ELEMENT_SPRITE_RECORD *>(state.element);
    double x = axis_value(gauge, state.element, sprite->source_x, sprite->callback_x);
    double y = axis_value(gauge, state.element, sprite->source_y, sprite->callback_y);
    double r = axis_value(gauge, state.element, sprite->source_rotation, sprite->callback_rotation);
    state.values = {x, y, r};
    if (failure == FailureEffect::Freeze) return;
    bool rest = failure == FailureEffect::Rest;
    state.offset_x = rest ? 0 : x * sprite->scale_x;
    state.offset_y = rest ? 0 : y * sprite->scale_y;
    state.angle = rest ? 0 : r * sprite->scale_rotation;
}

namespace {

// What of an element's state its drawing follows (besides its visibility, which the host notes),
// compared bit for bit: a value that is not a number stays what it was.
struct Drawn {
    double angle, offset_x, offset_y;
    int icon_state;
    explicit Drawn(const ElementState &s) : angle(s.angle), offset_x(s.offset_x), offset_y(s.offset_y), icon_state(s.icon_state) {}
    bool same(const Drawn &o) const {
        return std::bit_cast<uint64_t>(angle) == std::bit_cast<uint64_t>(o.angle) &&
               std::bit_cast<uint64_t>(offset_x) == std::bit_cast<uint64_t>(o.offset_x) &&
               std::bit_cast<uint64_t>(offset_y) == std::bit_cast<uint64_t>(o.offset_y) && icon_state == o.icon_state;
    }
};

}  // namespace

void ElementEngine::update(GaugeInstance &gauge) const {
    const CallbackSite caller = running_callback();
    bool changed = false;
    for (size_t i = 0; i < gauge.elements.size(); ++i) {
        ElementState &state = gauge.elements[i];
        FailureEffect failure = failures_.effect_on(state.element->failure);
        state.failure_hidden = failure == FailureEffect::Hide;
        const uint32_t kind = state.element->kind;
        // A static image shows its picture and nothing else: no value to work out, no module code.
        if (kind != ELEMENT_NEEDLE && kind != ELEMENT_SLIDER && kind != ELEMENT_ICON && kind != ELEMENT_MOVING_IMAGE &&
            kind != ELEMENT_SPRITE)
            continue;
        const Drawn before(state);
        RunningCallback::now("value callback", int(i), element_kind_name(int(kind)));
        switch (kind) {
        case ELEMENT_NEEDLE: update_needle(gauge, state, failure); break;
        case ELEMENT_SLIDER: update_slider(gauge, state, failure); break;
        case ELEMENT_ICON: update_icon(gauge, state, failure); break;
        case ELEMENT_MOVING_IMAGE: update_moving_image(gauge, state, failure); break;
        default: update_sprite(gauge, state, failure); break;
        }
        changed |= !before.same(Drawn(state));
    }
    if (changed) gauge.drawing_changes();
    RunningCallback::now(caller.callback, caller.element, caller.element_kind);
}

}  // namespace host
