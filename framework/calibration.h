/*
 * calibration.h - where a needle with a calibration table points for a value.
 *
 * One rule serves the host, which turns the needle, and the artwork, which draws the dial marks,
 * so a mark drawn for a value is exactly where the needle points at that value.
 *
 * Angles are degrees clockwise from three o'clock on the screen (y grows downwards). The angle is
 * unwrapped: calibration steps accumulate, so a scale that passes round the dial (or more than
 * once round it) sweeps along the scale, never across a gap.
 */
#ifndef GAUGE_CALIBRATION_H
#define GAUGE_CALIBRATION_H

#include "framework/gauge_declarations.h"

#include <stddef.h>

namespace gauge {

/* An angle reduced to [0, 360). */
double normalized_degrees(double angle);

/* The direction of the vector (dx, dy), in [0, 360). */
double direction_degrees(double dx, double dy);

/* The unwrapped angle of `value` on a calibration table seen from the needle's `pivot`: entry
 * angles are chained from the first, each step taken the short way round (a half turn goes
 * clockwise); values are interpolated linearly between entries and held at the end entries. */
double table_angle(const NONLINEARITY *table, size_t count, PIXPOINT pivot, double value);

}  // namespace gauge

#endif
