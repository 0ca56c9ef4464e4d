#include "core/needle_geometry.h"

namespace host {

double rate_limited(double current, double target, double max_step) {
    if (max_step <= 0) return target;
    double delta = target - current;
    if (delta > max_step) return current + max_step;
    if (delta < -max_step) return current - max_step;
    return target;
}

}  // namespace host
