#include "lighting_layers.h"

#include "element_chain.h"
#include "panel_state.h"

#include <unordered_map>
#include <vector>

namespace main_panel {

namespace {

// A gauge's element chain, walked once: its records are the module's own and never change, and
// every gauge applies its layers on every update.
const std::vector<ELEMENT_HEADER *> &chain_of(GAUGEHDR *gauge) {
    static std::unordered_map<GAUGEHDR *, std::vector<ELEMENT_HEADER *>> chains;
    auto [it, made] = chains.try_emplace(gauge);
    if (made) {
        constexpr size_t kLongest = 256;  // no gauge has more; a chain that loops ends here
        for (ELEMENT_HEADER *e = gauge::first_element(gauge); e && it->second.size() < kLongest;
             e = e->next_element ? e->next_element[0] : nullptr)
            it->second.push_back(e);
    }
    return it->second;
}

void set_shown(const std::vector<ELEMENT_HEADER *> &chain, int index, bool shown) {
    if (index < 0 || size_t(index) >= chain.size()) return;  // past the chain's end: nothing changes
    if (shown) chain[size_t(index)]->draw_flags &= ~uint32_t(ELEMENT_HIDDEN);
    else chain[size_t(index)]->draw_flags |= ELEMENT_HIDDEN;
}

}  // namespace

void show_element(GAUGEHDR *gauge, int index, bool shown) { set_shown(chain_of(gauge), index, shown); }

void applyLightingLayers(GAUGEHDR *gauge, const LayerSets &sets) {
    const bool night = nightLightingOn != 0;
    const std::vector<ELEMENT_HEADER *> &chain = chain_of(gauge);
    for (int i : sets.night) set_shown(chain, i, night);
    for (int i : sets.day) set_shown(chain, i, !night);
    for (int i : sets.luminous) set_shown(chain, i, uvLampsOn != 0);
}

void face_layers_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge, {{0, 3}, {1, 4}, {2, 5}});
}

void day_night_layers_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge, {{0}, {1}, {}});
}

}  // namespace main_panel
