#include "lighting_layers.h"

#include "element_chain.h"
#include "panel_state.h"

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
    for (int i : sets.night) show_element(gauge, i, night);
    for (int i : sets.day) show_element(gauge, i, !night);
    for (int i : sets.luminous) show_element(gauge, i, uvLampsOn != 0);
}

void face_layers_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge, {{0, 3}, {1, 4}, {2, 5}});
}

void day_night_layers_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge, {{0}, {1}, {}});
}

}  // namespace main_panel
