// element_reach.h - the window pixels an element can cover in any state it may take.
//
// A static picture covers the same pixels frame after frame; an icon any of its states' boxes; a
// needle the square about its pivot that its picture sweeps; a strip or a sprite its window; a
// slider anywhere in its gauge. The renderer sorts elements into its static layer by these.
#pragma once

#include "render/element_drawing.h"

namespace host {

// Whether the element's picture moves from frame to frame (a needle, slider, strip or sprite)
// rather than changing now and then (a static picture or an icon).
bool element_moves(const ElementState &state);

// Every window pixel the element can draw into, shown or hidden, whatever its values: a box
// that holds element_drawing(gauge, state, zoom)->box in every state.
Box element_reach(const GaugeInstance &gauge, const ElementState &state, double zoom = 1.0);

}  // namespace host
