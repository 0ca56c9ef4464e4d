// pixel_region.h - a set of window pixels (a pixman region of disjoint boxes), owned.
#pragma once

#include "render/element_drawing.h"

#include <pixman.h>

#include <utility>

namespace host {

class PixelRegion {
public:
    PixelRegion() { pixman_region32_init(&r_); }
    ~PixelRegion() { pixman_region32_fini(&r_); }
    PixelRegion(const PixelRegion &o) : PixelRegion() { pixman_region32_copy(&r_, const_cast<pixman_region32_t *>(&o.r_)); }
    PixelRegion &operator=(const PixelRegion &o) {
        if (this != &o) pixman_region32_copy(&r_, const_cast<pixman_region32_t *>(&o.r_));
        return *this;
    }
    // pixman's calls take non-const regions even where they only read them.
    pixman_region32_t *get() const { return mutable_of(*this); }
    void add(const Box &b) {
        if (b.empty()) return;
        pixman_region32_union_rect(&r_, &r_, b.x0, b.y0, unsigned(b.x1 - b.x0), unsigned(b.y1 - b.y0));
    }
    void add(const PixelRegion &o) { pixman_region32_union(&r_, &r_, mutable_of(o)); }
    void subtract(const PixelRegion &o) { pixman_region32_subtract(&r_, &r_, mutable_of(o)); }
    void intersect(const PixelRegion &o) { pixman_region32_intersect(&r_, &r_, mutable_of(o)); }
    void intersect(const Box &b) {
        if (b.empty()) pixman_region32_clear(&r_);
        else pixman_region32_intersect_rect(&r_, &r_, b.x0, b.y0, unsigned(b.x1 - b.x0), unsigned(b.y1 - b.y0));
    }
    // Keeps only what lies inside a width x height framebuffer.
    void clip(int width, int height) { intersect(Box{0, 0, width, height}); }
    bool empty() const { return !pixman_region32_not_empty(mutable_of(*this)); }
    // Whether any pixel of `b` is in the set.
    bool reaches(const Box &b) const {
        pixman_box32_t box{b.x0, b.y0, b.x1, b.y1};
        return !b.empty() && pixman_region32_contains_rectangle(mutable_of(*this), &box) != PIXMAN_REGION_OUT;
    }
    // Whether every pixel of `b` is in the set.
    bool holds(const Box &b) const {
        pixman_box32_t box{b.x0, b.y0, b.x1, b.y1};
        return b.empty() || pixman_region32_contains_rectangle(mutable_of(*this), &box) == PIXMAN_REGION_IN;
    }

private:
    static pixman_region32_t *mutable_of(const PixelRegion &o) { return const_cast<pixman_region32_t *>(&o.r_); }
    pixman_region32_t r_;
};

}  // namespace host
