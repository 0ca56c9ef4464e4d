#include "needle_geometry.h"

#include "calibration.h"

namespace host {

// The calibration rule lives in the framework so that the artwork draws dial marks by the very
// rule the needles turn by.
double normalized_degrees(double angle) { return gauge::normalized_degrees(angle); }

double direction_degrees(double dx, double dy) { return gauge::direction_degrees(dx, dy); }

double table_angle(const NONLINEARITY *table, size_t count, PIXPOINT pivot, double value) {
    return gauge::table_angle(table, count, pivot, value);
}

double rate_limited(double current, double target, double max_step) {
    if (max_step <= 0) return target;
    double delta = target - current;
    if (delta > max_step) return current + max_step;
    if (delta < -max_step) return current - max_step;
    return target;
}

}  // namespace host
