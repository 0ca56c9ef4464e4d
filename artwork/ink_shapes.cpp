#include "artwork/ink_shapes.h"

#include <algorithm>
#include <cmath>

namespace artwork {

InkShape box_shape(InkShape::Kind kind, Point c, double width, double height, double degrees) {
    double r = degrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    auto at = [&](double dx, double dy) { return Point{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs}; };
    double w = width / 2, h = height / 2;
    return {kind, {at(-w, -h), at(w, -h), at(w, h), at(-w, h)}, {}, 0};
}

InkShape line_shape(Point a, Point b, double width) {
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    double nx = len > 0 ? -dy / len * width / 2 : width / 2, ny = len > 0 ? dx / len * width / 2 : 0;
    return {InkShape::Kind::Mark,
            {Point{a.x + nx, a.y + ny}, Point{b.x + nx, b.y + ny}, Point{b.x - nx, b.y - ny}, Point{a.x - nx, a.y - ny}},
            {},
            std::atan2(dy, dx) * 180.0 / M_PI};
}

bool same_ray(const InkShape &a, const InkShape &b) {
    return std::fabs(std::remainder(a.ray_degrees - b.ray_degrees, 360.0)) < 0.5;
}

namespace {

// Separating axes: two convex shapes are apart by at least `gap` when, along the normal of some
// edge of either, their projections leave at least `gap` between them.
bool separated_along_edges_of(const InkShape &s, const InkShape &a, const InkShape &b, double gap) {
    for (size_t i = 0; i < s.corners.size(); ++i) {
        Point p = s.corners[i], q = s.corners[(i + 1) % s.corners.size()];
        double nx = -(q.y - p.y), ny = q.x - p.x, len = std::hypot(nx, ny);
        if (len < 1e-12) continue;
        nx /= len;
        ny /= len;
        auto project = [&](const InkShape &shape, double &lo, double &hi) {
            lo = hi = shape.corners[0].x * nx + shape.corners[0].y * ny;
            for (const Point &c : shape.corners) {
                double d = c.x * nx + c.y * ny;
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
        };
        double alo, ahi, blo, bhi;
        project(a, alo, ahi);
        project(b, blo, bhi);
        if (blo - ahi >= gap || alo - bhi >= gap) return true;
    }
    return false;
}

}  // namespace

bool shapes_touch(const InkShape &a, const InkShape &b, double gap) {
    return !separated_along_edges_of(a, a, b, gap) && !separated_along_edges_of(b, a, b, gap);
}

}  // namespace artwork
