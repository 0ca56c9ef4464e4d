// lighting_layers.h - the day, night and luminous copies of a gauge's pictures.
//
// Each gauge names its copies as three sets of chain indices. On every pre-update it shows the
// night set and hides the day set while the night lighting is on (the other way round while it
// is off), and shows its luminous set while the ultraviolet lamps are powered.
#pragma once

#include "gauge_declarations.h"

#include <cstdint>
#include <initializer_list>

namespace main_panel {

struct LayerSets {
    std::initializer_list<int> day, night, luminous;
};

void applyLightingLayers(GAUGEHDR *gauge, const LayerSets &sets);

// The two layer rules many gauges share, as whole gauge callbacks: a dial's face and needle
// (day 0, 3; night 1, 4; luminous 2, 5), and a lamp or plate with a day and a night picture (0; 1).
void face_layers_callback(GAUGEHDR *gauge, int32_t service, uint32_t datum);
void day_night_layers_callback(GAUGEHDR *gauge, int32_t service, uint32_t datum);

// Shows or hides one element of the gauge's chain; an index past its end changes nothing.
void show_element(GAUGEHDR *gauge, int index, bool shown);

}  // namespace main_panel
