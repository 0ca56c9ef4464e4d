// needle_geometry.h - from a needle's value to the angle it is drawn at.
//
// Angles are degrees clockwise from three o'clock on the screen (y grows downwards). A needle
// keeps an unwrapped angle: calibration steps accumulate, so a needle whose scale passes round
// the dial (or more than once round it) sweeps along the scale, never across a gap.
#pragma once

#include "gauge_declarations.h"

#include <cstddef>

namespace host {

// The direction from `from` to `to`, in [0, 360).
double direction_degrees(double dx, double dy);

// The unwrapped angle of `value` on a calibration table seen from the needle's `pivot`: entry
// angles are chained from the first, each step taken the short way round (a half turn goes
// clockwise); values are interpolated linearly between entries and held at the end entries.
double table_angle(const NONLINEARITY *table, size_t count, PIXPOINT pivot, double value);

// Moves `current` towards `target` by at most `max_step` degrees (0 = jump).
double rate_limited(double current, double target, double max_step);

// An angle reduced to [0, 360).
double normalized_degrees(double angle);

}  // namespace host
