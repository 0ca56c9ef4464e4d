// lighting_layers.h - the day, night and luminous copies of a gauge's pictures.
//
// Each element of a gauge's chain is declared on its layer (gauge::layer::day and the others).
// On every pre-update a gauge shows its night copies and hides its day ones while the night
// lighting is on (the other way round while it is off), and shows its luminous copies while the
// ultraviolet lamps are powered; elements on no layer keep whatever the gauge's own code chose.
#pragma once

#include "framework/gauge_declarations.h"

#include <cstdint>

namespace main_panel {

void applyLightingLayers(GAUGEHDR *gauge);

// The gauge callback of the many gauges that do nothing else on their pre-update.
void lighting_layers_callback(GAUGEHDR *gauge, int32_t service, uint32_t datum);

}  // namespace main_panel
