// needle_geometry.h - from a needle's value to the angle it is drawn at.
//
// Angles are degrees clockwise from three o'clock on the screen (y grows downwards). A needle
// keeps an unwrapped angle: calibration steps accumulate, so a needle whose scale passes round
// the dial (or more than once round it) sweeps along the scale, never across a gap.
#pragma once

#include "framework/calibration.h"

namespace host {

// The calibration rule lives in the framework, so that the artwork draws dial marks by the very
// rule the needles turn by.
using gauge::direction_degrees;
using gauge::normalized_degrees;
using gauge::table_angle;

// Moves `current` towards `target` by at most `max_step` degrees (0 = jump).
double rate_limited(double current, double target, double max_step);

}  // namespace host
