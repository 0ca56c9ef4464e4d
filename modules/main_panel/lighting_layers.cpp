#include "main_panel/lighting_layers.h"

#include "framework/element_records.h"
#include "main_panel/panel_state.h"

namespace main_panel {

namespace {

// Written only when it changes: most frames change no layer, and the records stay clean in the cache.
void set_shown(ELEMENT_HEADER *element, bool shown) {
    const uint32_t flags = element->draw_flags;
    const uint32_t wanted = shown ? flags & ~uint32_t(ELEMENT_HIDDEN) : flags | ELEMENT_HIDDEN;
    if (wanted != flags) element->draw_flags = wanted;
}

}  // namespace

void applyLightingLayers(GAUGEHDR *gauge) {
    const gauge::ElementChain *chain = gauge::ElementChain::of(gauge);
    if (!chain) return;
    const bool night = nightLightingOn != 0, luminous = uvLampsOn != 0;
    for (size_t i = 0; i < chain->size(); ++i) {
        switch (chain->layer(i)) {
        case gauge::Layer::day: set_shown(chain->element(i), !night); break;
        case gauge::Layer::night: set_shown(chain->element(i), night); break;
        case gauge::Layer::luminous: set_shown(chain->element(i), luminous); break;
        case gauge::Layer::always: break;
        }
    }
}

void lighting_layers_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge);
}

}  // namespace main_panel
