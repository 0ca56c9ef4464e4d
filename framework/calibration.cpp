#include "framework/calibration.h"

#include <cmath>

namespace gauge {

double normalized_degrees(double angle) {
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360.0;
    return a >= 360.0 ? 0.0 : a;
}

double direction_degrees(double dx, double dy) {
    return normalized_degrees(std::atan2(dy, dx) * 180.0 / M_PI);
}

double table_angle(const NONLINEARITY *table, size_t count, PIXPOINT pivot, double value) {
    auto raw = [&](size_t i) {
        return direction_degrees(table[i].point.x - pivot.x, table[i].point.y - pivot.y);
    };
    double previous_raw = raw(0), angle = previous_raw;
    if (value <= table[0].value || count == 1) return angle;
    for (size_t i = 1; i < count; ++i) {
        double r = raw(i);
        double step = std::fmod(r - previous_raw + 540.0, 360.0) - 180.0;  // in [-180, 180)
        if (step == -180.0) step = 180.0;
        if (value <= table[i].value) {
            double span = table[i].value - table[i - 1].value;
            double t = span > 0 ? (value - table[i - 1].value) / span : 1.0;
            return angle + t * step;
        }
        angle += step;
        previous_raw = r;
    }
    return angle;
}

}  // namespace gauge
