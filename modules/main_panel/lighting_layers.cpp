#include "lighting_layers.h"

#include "element_chain.h"
#include "panel_state.h"

#include <algorithm>

namespace main_panel {

void show_element(GAUGEHDR *gauge, int index, bool shown) {
    ELEMENT_HEADER *first = gauge::first_element(gauge);
    if (shown)
        gauge::element_clear_flags(first, index, ELEMENT_HIDDEN);
    else
        gauge::element_set_flags(first, index, ELEMENT_HIDDEN);
}

void applyLightingLayers(GAUGEHDR *gauge, const LayerSets &sets) {
    const bool night = nightLightingOn != 0;
    // Every gauge does this on every update: the chain is walked once, not once per element.
    constexpr int kNearStart = 32;
    int last = -1;
    for (const auto *set : {&sets.night, &sets.day, &sets.luminous})
        for (int i : *set) last = std::max(last, i);
    if (last >= kNearStart) {
        for (int i : sets.night) show_element(gauge, i, night);
        for (int i : sets.day) show_element(gauge, i, !night);
        for (int i : sets.luminous) show_element(gauge, i, uvLampsOn != 0);
        return;
    }
    ELEMENT_HEADER *chain[kNearStart];
    ELEMENT_HEADER *e = gauge::first_element(gauge);
    for (int i = 0; i <= last; ++i) {
        chain[i] = e;
        e = e && e->next_element ? e->next_element[0] : nullptr;
    }
    auto show = [&](int i, bool shown) {
        if (i < 0 || !chain[i]) return;
        if (shown) chain[i]->draw_flags &= ~uint32_t(ELEMENT_HIDDEN);
        else chain[i]->draw_flags |= ELEMENT_HIDDEN;
    };
    for (int i : sets.night) show(i, night);
    for (int i : sets.day) show(i, !night);
    for (int i : sets.luminous) show(i, uvLampsOn != 0);
}

void face_layers_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge, {{0, 3}, {1, 4}, {2, 5}});
}

void day_night_layers_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge, {{0}, {1}, {}});
}

}  // namespace main_panel
