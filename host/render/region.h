// region.h - a set of pixels as disjoint boxes (pixman's regions), owned by value.
#pragma once

#include "render/element_drawing.h"

#include <pixman.h>

#include <vector>

namespace host {

class Region {
public:
    Region() { pixman_region32_init(&r_); }
    ~Region() { pixman_region32_fini(&r_); }
    Region(const Region &o) {
        pixman_region32_init(&r_);
        pixman_region32_copy(&r_, &o.r_);
    }
    Region &operator=(const Region &o) {
        if (this != &o) pixman_region32_copy(&r_, &o.r_);
        return *this;
    }

    void clear() { pixman_region32_clear(&r_); }
    void add(const Box &b) {
        if (b.empty()) return;
        pixman_region32_union_rect(&r_, &r_, b.x0, b.y0, unsigned(b.x1 - b.x0), unsigned(b.y1 - b.y0));
    }
    void add(const Region &o) { pixman_region32_union(&r_, &r_, &o.r_); }
    // The union of `boxes`, made at once (cheaper than adding them one by one).
    void assign(const std::vector<Box> &boxes) {
        std::vector<pixman_box32_t> b;
        b.reserve(boxes.size());
        for (const Box &x : boxes)
            if (!x.empty()) b.push_back({x.x0, x.y0, x.x1, x.y1});
        pixman_region32_fini(&r_);
        pixman_region32_init_rects(&r_, b.data(), int(b.size()));
    }
    void subtract(const Region &o) { pixman_region32_subtract(&r_, &r_, &o.r_); }
    void intersect(const Region &o) { pixman_region32_intersect(&r_, &r_, &o.r_); }
    void intersect(const Box &b) {
        if (b.empty()) clear();
        else pixman_region32_intersect_rect(&r_, &r_, b.x0, b.y0, unsigned(b.x1 - b.x0), unsigned(b.y1 - b.y0));
    }
    // Keeps only what lies inside a width x height framebuffer.
    void clip(int width, int height) { intersect(Box{0, 0, width, height}); }
    bool empty() const { return !pixman_region32_not_empty(&r_); }
    // Whether any pixel of `b` is in the set.
    bool reaches(const Box &b) const {
        pixman_box32_t box{b.x0, b.y0, b.x1, b.y1};
        return !b.empty() && pixman_region32_contains_rectangle(&r_, &box) != PIXMAN_REGION_OUT;
    }
    // Whether every pixel of `b` is in the set.
    bool holds(const Box &b) const {
        pixman_box32_t box{b.x0, b.y0, b.x1, b.y1};
        return b.empty() || pixman_region32_contains_rectangle(&r_, &box) == PIXMAN_REGION_IN;
    }
    // For pixman's calls (a clip region).
    pixman_region32_t *get() const { return &r_; }
    bool operator==(const Region &o) const { return pixman_region32_equal(&r_, &o.r_); }
    Box extents() const {
        const pixman_box32_t *e = pixman_region32_extents(&r_);
        return {e->x1, e->y1, e->x2, e->y2};
    }
    std::vector<Box> boxes() const {
        int n = 0;
        const pixman_box32_t *b = pixman_region32_rectangles(&r_, &n);
        std::vector<Box> out;
        for (int i = 0; i < n; ++i) out.push_back({b[i].x1, b[i].y1, b[i].x2, b[i].y2});
        return out;
    }

private:
    // pixman's calls take non-const pointers even where they only read.
    mutable pixman_region32_t r_;
};

}  // namespace host
