#include "render/renderer.h"

#include "core/host_error.h"
#include "render/element_reach.h"
#include "render/panel_plate.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

constexpr uint32_t kClearColour = 0xFF000000u;  // what shows where neither background nor gauge is

// The gauges of a window that have something to draw, in placing order.
template <typename Visit>
void for_each_drawn_gauge(const PanelWindow &window, Visit visit) {
    for (const auto &g : window.gauges)
        if (g->installed && g->elements_installed && !g->elements.empty() && g->background_size().x > 0)
            visit(*g);
}

}  // namespace

long Damage::pixel_count() const {
    long n = 0;
    for (const Box &b : boxes) n += long(b.x1 - b.x0) * (b.y1 - b.y0);
    return n;
}

Box Damage::extents() const {
    if (boxes.empty()) return {};
    Box e = boxes.front();
    for (const Box &b : boxes) e = {std::min(e.x0, b.x0), std::min(e.y0, b.y0), std::max(e.x1, b.x1), std::max(e.y1, b.y1)};
    return e;
}

PIXPOINT window_pixel_size(const PanelWindow &window) {
    PIXPOINT size{window.pixel_width, window.pixel_height};
    if (size.x <= 0 || size.y <= 0) {
        size = {1, 1};
        for_each_drawn_gauge(window, [&](const GaugeInstance &g) {
            Box b = gauge_box(g);
            size.x = std::max(size.x, b.x1);
            size.y = std::max(size.y, b.y1);
        });
    }
    // A framebuffer is allocated for the whole window: a window asked to be larger is refused
    // rather than allocated blindly.
    if (size.x > kMaxWindowPixels || size.y > kMaxWindowPixels)
        throw HostError("panel window " + std::to_string(window.id) + " would be " + std::to_string(size.x) + " x " +
                        std::to_string(size.y) + " pixels; a window may be at most " + std::to_string(kMaxWindowPixels) +
                        " x " + std::to_string(kMaxWindowPixels));
    return size;
}

void WindowRenderer::resize(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) return;
    framebuffer_.reset();  // before the pixels it was made over move
    width_ = width;
    height_ = height;
    pixels_.assign(size_t(width) * size_t(height), kClearColour);
    framebuffer_.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels_.data(), width * 4));
    static_layer_.reset();
    static_pixels_.assign(pixels_.size(), kClearColour);
    static_layer_.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, static_pixels_.data(), width * 4));
}

pixman_image_t *WindowRenderer::picture_image(const std::shared_ptr<const Bitmap> &bitmap, bool transparent_black, bool lit) {
    PictureImages &p = pictures_[bitmap.get()];
    if (!p.bitmap) {
        p.bitmap = bitmap;  // kept alive, so no other picture can take its address
        p.transparent.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, bitmap->width, bitmap->height,
                                                     const_cast<uint32_t *>(bitmap->pixels.data()), bitmap->width * 4));
    }
    if (!transparent_black && !p.opaque) {
        // Decoding made black see-through (alpha 0); without the flag it is drawn black.
        p.opaque_pixels = bitmap->pixels;
        for (uint32_t &px : p.opaque_pixels)
            if ((px >> 24) == 0) px = kClearColour;
        p.opaque.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, bitmap->width, bitmap->height, p.opaque_pixels.data(),
                                                bitmap->width * 4));
    }
    if (!lit) return transparent_black ? p.transparent.get() : p.opaque.get();
    PixmanImage &image = p.lit[transparent_black];
    if (!image) {
        std::vector<uint32_t> &pixels = p.lit_pixels[transparent_black];
        pixels = transparent_black ? bitmap->pixels : p.opaque_pixels;
        light_pixels(pixels, scale_);
        image.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, bitmap->width, bitmap->height, pixels.data(), bitmap->width * 4));
    }
    return image.get();
}

bool WindowRenderer::opaque_everywhere(const std::shared_ptr<const Bitmap> &bitmap, bool transparent_black) {
    picture_image(bitmap, transparent_black, false);
    PictureImages &p = pictures_[bitmap.get()];
    int &known = p.opaque_everywhere[transparent_black];
    if (known < 0) {
        const std::vector<uint32_t> &pixels = transparent_black ? bitmap->pixels : p.opaque_pixels;
        known = std::all_of(pixels.begin(), pixels.end(), [](uint32_t px) { return (px >> 24) == 0xFF; }) ? 1 : 0;
    }
    return known == 1;
}

Box WindowRenderer::covered(const std::shared_ptr<const Bitmap> &bitmap, bool transparent_black) {
    picture_image(bitmap, transparent_black, false);
    PictureImages &p = pictures_[bitmap.get()];
    std::optional<Box> &known = p.covered[transparent_black];
    if (!known) known = covered_pixels(transparent_black ? bitmap->pixels.data() : p.opaque_pixels.data(), bitmap->width, bitmap->height);
    return *known;
}

BorderedPicture WindowRenderer::bordered(const std::shared_ptr<const Bitmap> &bitmap, bool transparent_black, bool lit) {
    pixman_image_t *image = picture_image(bitmap, transparent_black, lit);
    PictureImages &p = pictures_[bitmap.get()];
    std::vector<uint32_t> &copy = p.bordered[lit][transparent_black];
    if (copy.empty()) copy = bordered_copy(pixman_image_get_data(image), bitmap->width, bitmap->height);
    return bordered_view(copy, bitmap->width, bitmap->height, covered(bitmap, transparent_black));
}

void WindowRenderer::take_lighting(const PanelLighting &lighting) {
    if (lighting == lighting_) return;
    lighting_ = lighting;
    scale_ = channel_scale(lighting);
    for (auto &[bitmap, p] : pictures_)
        for (int transparent = 0; transparent < 2; ++transparent) {
            p.lit[transparent].reset();  // before the pixels it was made over go
            p.lit_pixels[transparent] = {};
            p.bordered[1][transparent] = {};
            p.runs[1][transparent].reset();
        }
    lit_plate_image_.reset();
    lit_plate_pixels_ = {};
    forget_resampled();
    layout_.clear();  // every drawing worked out and the static layer composed afresh
    invalidate();
}

void WindowRenderer::forget_resampled() {
    resampled_.clear();
    resampled_seen_.clear();
    resampled_pixels_ = 0;
}

void WindowRenderer::forget_unused_resampled() {
    for (auto it = resampled_.begin(); it != resampled_.end();) {
        if (renders_ - it->second.last_drawn <= kUnusedRenders) {
            ++it;
            continue;
        }
        resampled_pixels_ -= it->second.pixels.size();
        it = resampled_.erase(it);
    }
}

namespace {

// A resampled picture's place in window pixels: the box of whole pixels it can touch (from the
// whole pixel of its placement), and pixman's map from those pixels back into the picture. A
// picture drawn directly and one kept for later frames use this same map, so both give the same
// pixels whatever was drawn before.
struct Resampling {
    int left, top, width, height;  // from (whole_x, whole_y)
    pixman_transform_t inverse;
};

bool resampling(const Affine &m, const Bitmap &bitmap, double fraction_x, double fraction_y, Resampling &r) {
    const double xs[4] = {0, double(bitmap.width), 0, double(bitmap.width)};
    const double ys[4] = {0, 0, double(bitmap.height), double(bitmap.height)};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        double x = m.a * xs[i] + m.c * ys[i] + fraction_x, y = m.b * xs[i] + m.d * ys[i] + fraction_y;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // The filter reaches half a source pixel past the picture's edges.
    double reach = std::max({std::fabs(m.a) + std::fabs(m.c), std::fabs(m.b) + std::fabs(m.d), 1.0});
    if (!(x1 - x0 + 2 * reach <= kMaxWindowPixels && y1 - y0 + 2 * reach <= kMaxWindowPixels)) return false;
    r.left = int(std::floor(x0 - reach));
    r.top = int(std::floor(y0 - reach));
    r.width = int(std::ceil(x1 + reach)) - r.left;
    r.height = int(std::ceil(y1 + reach)) - r.top;
    pixman_f_transform forward{}, inverse{};
    forward.m[0][0] = m.a; forward.m[0][1] = m.c; forward.m[0][2] = fraction_x - r.left;
    forward.m[1][0] = m.b; forward.m[1][1] = m.d; forward.m[1][2] = fraction_y - r.top;
    forward.m[2][2] = 1;
    return pixman_f_transform_invert(&inverse, &forward) && pixman_transform_from_pixman_f_transform(&r.inverse, &inverse);
}

// Blends a picture through `r` into `box` of `canvas` (within its clip); (left, top) is the
// window pixel of r's box.
void blend_directly(pixman_image_t *src, const Resampling &r, int left, int top, const Box &box, pixman_image_t *canvas) {
    pixman_image_set_transform(src, &r.inverse);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, canvas, box.x0 - left, box.y0 - top, 0, 0, box.x0, box.y0,
                             box.x1 - box.x0, box.y1 - box.y0);
}

// The same for a turned picture, at the cost of the pixels it covers, within `clip` (the
// canvas's clip: the damage being drawn).
void blend_turned(const BorderedPicture &picture, const Resampling &r, int left, int top, const Box &box,
                  pixman_image_t *canvas, pixman_region32_t *clip) {
    const TargetPixels target{pixman_image_get_data(canvas), pixman_image_get_width(canvas), pixman_image_get_height(canvas)};
    int count = 0;
    const pixman_box32_t *rects = pixman_region32_rectangles(clip, &count);
    for (int i = 0; i < count; ++i) {
        const Box part = box.intersect({rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2});
        if (!part.empty()) blend_resampled(picture, r.inverse, left, top, target, part);
    }
}

}  // namespace

void WindowRenderer::draw_resampled(const ElementDrawing &drawing, pixman_image_t *src) {
    const Affine &m = drawing.to_window;
    // Far past any window (its box is then empty anyway) or not a number: nothing to draw, and
    // no conversion to int that could overflow.
    constexpr double kFar = 1e7;
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!(std::fabs(v) < kFar)) return;
    const double whole_x = std::floor(m.tx), whole_y = std::floor(m.ty);
    ResampledKey key{drawing.picture.get(), drawing.transparent_black, darkened(drawing.self_lit), m.a, m.b, m.c, m.d, m.tx - whole_x, m.ty - whole_y};
    const Box &b = drawing.box;
    const bool turned = m.b != 0 || m.c != 0;
    auto found = resampled_.find(key);
    if (found == resampled_.end()) {
        Resampling r;
        if (!resampling(m, *drawing.picture, key.fraction_x, key.fraction_y, r)) return;  // scaled to nothing or past any window
        // A turned picture (a needle, a card) is sampled at the cost of the pixels it covers
        // (resampled_blend.h); pixman samples the rest.
        const bool blends = turned && blends_resampled(r.inverse);
        size_t pixels = size_t(r.width) * size_t(r.height);
        if (resampled_seen_.size() > kResampledSeenLimit) resampled_seen_.clear();  // a sweeping needle never repeats
        const bool fits = resampled_pixels_ + pixels <= kKeptResampledPixels;
        // Drawn once, or too large, or a turned picture when the kept ones fill their room (a
        // needle that has stood at many readings lately): drawn directly, only the pixels of
        // its box, through the same map. Turned pictures never make room by letting the others
        // go, so that a needle coming back to readings it has shown costs what a new one does.
        if (++resampled_seen_[key] < 2 || pixels > kKeptResampledPixels || (turned && !fits)) {
            const int left = int(whole_x) + r.left, top = int(whole_y) + r.top;
            if (blends && clip_)
                blend_turned(bordered(drawing.picture, drawing.transparent_black, darkened(drawing.self_lit)), r, left, top, b,
                             canvas_, clip_);
            else
                blend_directly(src, r, left, top, b, canvas_);
            return;
        }
        // Drawn the same way twice: resampled whole, once, and kept.
        if (!fits) forget_resampled();
        ResampledPicture kept;
        kept.origin_x = r.left;
        kept.origin_y = r.top;
        kept.pixels.assign(pixels, 0);
        kept.image.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, r.width, r.height, kept.pixels.data(), r.width * 4));
        if (blends) {
            blend_resampled(bordered(drawing.picture, drawing.transparent_black, darkened(drawing.self_lit)), r.inverse, 0, 0,
                            {kept.pixels.data(), r.width, r.height}, {0, 0, r.width, r.height});
        } else {
            pixman_image_set_transform(src, &r.inverse);
            pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, kept.image.get(), 0, 0, 0, 0, 0, 0, r.width, r.height);
        }
        kept.runs = pixel_runs(kept.pixels.data(), r.width, r.height, r.width);
        resampled_pixels_ += pixels;
        resampled_seen_.erase(key);
        found = resampled_.emplace(key, std::move(kept)).first;
    }
    ResampledPicture &kept = found->second;
    kept.last_drawn = renders_;
    int left = int(whole_x) + kept.origin_x, top = int(whole_y) + kept.origin_y;
    if (kept.runs.worthwhile) {
        blend_by_runs(kept.runs, kept.pixels.data(), kept.runs.width, left, top, b);
        return;
    }
    pixman_image_composite32(PIXMAN_OP_OVER, kept.image.get(), nullptr, canvas_, b.x0 - left, b.y0 - top, 0, 0, b.x0,
                             b.y0, b.x1 - b.x0, b.y1 - b.y0);
}

void WindowRenderer::clip_canvas(pixman_region32_t *region) {
    pixman_image_set_clip_region32(canvas_, region);
    clip_ = region;
}

void WindowRenderer::blend_by_runs(const PixelRuns &runs, const uint32_t *pixels, int stride, int left, int top,
                                   const Box &box) {
    const TargetPixels target{pixman_image_get_data(canvas_), pixman_image_get_width(canvas_), pixman_image_get_height(canvas_)};
    if (!clip_) {
        blend_runs(runs, pixels, stride, left, top, target, box);
        return;
    }
    int count = 0;
    const pixman_box32_t *rects = pixman_region32_rectangles(clip_, &count);
    for (int i = 0; i < count; ++i) {
        const Box part = box.intersect({rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2});
        if (!part.empty()) blend_runs(runs, pixels, stride, left, top, target, part);
    }
}

void WindowRenderer::draw(const ElementDrawing &drawing) {
    pixman_image_t *src = picture_image(drawing.picture, drawing.transparent_black, darkened(drawing.self_lit));
    const Box &b = drawing.box;
    const Affine &m = drawing.to_window;
    if (!m.is_translation()) {
        draw_resampled(drawing, src);
        return;
    }
    // Placed on whole pixels: a plain copy, blended unless every pixel is opaque (then blending
    // would give the same pixels, slower); no resampling.
    pixman_image_set_transform(src, nullptr);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    const bool opaque = opaque_everywhere(drawing.picture, drawing.transparent_black);
    if (!opaque) {
        // Mostly opaque or transparent, as most pictures are: copied run by run.
        const bool lit = darkened(drawing.self_lit);
        std::optional<PixelRuns> &runs = pictures_[drawing.picture.get()].runs[lit][drawing.transparent_black];
        if (!runs) runs = pixel_runs(pixman_image_get_data(src), drawing.picture->width, drawing.picture->height, drawing.picture->width);
        if (runs->worthwhile) {
            blend_by_runs(*runs, pixman_image_get_data(src), drawing.picture->width, int(m.tx), int(m.ty), b);
            return;
        }
    }
    const pixman_op_t op = opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    pixman_image_composite32(op, src, nullptr, canvas_, b.x0 - int(m.tx), b.y0 - int(m.ty), 0, 0, b.x0,
                             b.y0, b.x1 - b.x0, b.y1 - b.y0);
}

void WindowRenderer::sort_layers(const PanelWindow &window, double zoom) {
    layering_.clear();
    // Where a moving picture drawn so far can lie: on those pixels everything drawn later is
    // drawn over the static layer, and the layer holds what is drawn before.
    Region moving;
    for_each_drawn_gauge(window, [&](const GaugeInstance &g) {
        std::vector<Layering> &layers = layering_.emplace_back(g.elements.size());
        for (size_t j = 0; j < g.elements.size(); ++j) {
            const ElementState &e = g.elements[j];
            const Box reach = element_reach(g, e, zoom);
            Layering &l = layers[j];
            if (element_moves(e)) {
                l.kind = Layering::kOver;
                moving.add(reach);
            } else if (!moving.reaches(reach)) {
                l.kind = Layering::kStatic;
            } else if (moving.holds(reach)) {
                l.kind = Layering::kOver;
            } else {
                l.kind = Layering::kSplit;
                l.over = moving;
                l.over.intersect(reach);
            }
        }
    });
}

pixman_image_t *WindowRenderer::plate_image() {
    if (!plate_image_) {
        const std::shared_ptr<const Bitmap> &plate = panel_plate();
        plate_image_.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, plate->width, plate->height,
                                                    const_cast<uint32_t *>(plate->pixels.data()), plate->width * 4));
        pixman_image_set_repeat(plate_image_.get(), PIXMAN_REPEAT_NORMAL);
    }
    if (!darkened(false)) return plate_image_.get();
    if (!lit_plate_image_) {
        const std::shared_ptr<const Bitmap> &plate = panel_plate();
        lit_plate_pixels_ = plate->pixels;
        light_pixels(lit_plate_pixels_, scale_);
        lit_plate_image_.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, plate->width, plate->height, lit_plate_pixels_.data(),
                                                        plate->width * 4));
        pixman_image_set_repeat(lit_plate_image_.get(), PIXMAN_REPEAT_NORMAL);
    }
    return lit_plate_image_.get();
}

void WindowRenderer::compose_static(const PanelWindow &window, double zoom, const Region &region) {
    canvas_ = static_layer_.get();
    int count = 0;
    const pixman_box32_t *boxes = pixman_region32_rectangles(region.get(), &count);
    // Cleared first, unless what comes first covers every pixel: the plate (copied over the whole
    // window) or an opaque background at the window's own size.
    const bool plate_first = !window.background && plate_;
    const bool opaque_background = window.background && zoom == 1 && window.background->width >= width_ &&
                                   window.background->height >= height_ && opaque_everywhere(window.background, true);
    if (!plate_first && !opaque_background) {
        pixman_color_t clear{0, 0, 0, 0xFFFF};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, canvas_, &clear, count, boxes);
    }
    clip_canvas(region.get());
    if (plate_first)
        pixman_image_composite32(PIXMAN_OP_SRC, plate_image(), nullptr, canvas_, 0, 0, 0, 0, 0, 0, width_, height_);
    if (window.background) {
        ElementDrawing background{window.background, Affine::scale(zoom, zoom), {0, 0, width_, height_},
                                  {0, 0, window.background->width, window.background->height}, true};
        draw(background);
    }
    draw_pictures(region, false);
    clip_canvas(nullptr);
}

void WindowRenderer::compose_window(const Region &region) {
    canvas_ = framebuffer_.get();
    clip_canvas(region.get());
    pixman_image_composite32(PIXMAN_OP_SRC, static_layer_.get(), nullptr, canvas_, 0, 0, 0, 0, 0, 0, width_, height_);
    draw_pictures(region, true);
    clip_canvas(nullptr);
}

void WindowRenderer::draw_pictures(const Region &region, bool over) {
    const Layering::Kind elsewhere = over ? Layering::kStatic : Layering::kOver;
    Region part;
    for (size_t i = 0; i < drawn_.size(); ++i)
        for (size_t j = 0; j < drawn_[i].size(); ++j) {
            const auto &element = drawn_[i][j];
            const Layering &l = layering_[i][j];
            if (!element || l.kind == elsewhere || !region.reaches(element->box)) continue;
            if (l.kind != Layering::kSplit) {
                draw(*element);
                continue;
            }
            part = region;
            if (over) part.intersect(l.over);
            else part.subtract(l.over);
            if (part.empty()) continue;
            clip_canvas(part.get());
            draw(*element);
            clip_canvas(region.get());
        }
}

Damage WindowRenderer::render(const PanelWindow &window) {
    take_lighting(window.lighting);
    if (++renders_ % kUnusedRenders == 0) forget_unused_resampled();
    // Nothing changed since the last render: one comparison, however many gauges the window has.
    const bool drawn = framebuffer_ && layout_.width > 0 && zoom_ == drawn_zoom_;
    if (drawn && !repaint_ && window.drawing_changed == drawn_stamp_) return {};

    // What is drawn again: the static layer where a picture of its own changed, the framebuffer
    // there and wherever another picture changed.
    Region static_damage, damage;
    bool same_layout = drawn && window.layout_changed == drawn_layout_stamp_;
    if (!same_layout) {
        Layout now = layout_of(window);
        same_layout = drawn && now == layout_;
        if (!same_layout) lay_out(window, std::move(now), static_damage);
    }
    if (same_layout) redraw_changed_gauges(window, static_damage, damage);
    drawn_stamp_ = window.drawing_changed;
    drawn_layout_stamp_ = window.layout_changed;
    drawn_zoom_ = zoom_;
    damage.add(static_damage);
    if (repaint_) damage.add({0, 0, width_, height_});
    repaint_ = false;
    // An element may reach past the window's edge (a gauge placed partly outside it); only the
    // framebuffer's own pixels are drawn.
    static_damage.clip(width_, height_);
    damage.clip(width_, height_);
    if (!static_damage.empty()) compose_static(window, layout_.zoom, static_damage);
    if (!damage.empty()) compose_window(damage);

    Damage out;
    int count = 0;
    const pixman_box32_t *boxes = pixman_region32_rectangles(damage.get(), &count);
    for (int i = 0; i < count; ++i) out.boxes.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return out;
}

WindowRenderer::Layout WindowRenderer::layout_of(const PanelWindow &window) const {
    PIXPOINT own = window_pixel_size(window);
    Layout l;
    l.zoom = std::clamp(zoom_, 1.0 / 16, double(kMaxWindowPixels) / std::max(own.x, own.y));
    l.width = std::max(1, int(std::lround(own.x * l.zoom)));
    l.height = std::max(1, int(std::lround(own.y * l.zoom)));
    l.background = window.background.get();
    for_each_drawn_gauge(window, [&](const GaugeInstance &g) {
        l.gauges.push_back({&g, g.header, g.elements.size(), gauge_box(g, l.zoom)});
    });
    return l;
}

void WindowRenderer::lay_out(const PanelWindow &window, Layout layout, Region &static_damage) {
    layout_ = std::move(layout);
    resize(layout_.width, layout_.height);
    drawn_.clear();
    for_each_drawn_gauge(window, [&](const GaugeInstance &g) {
        auto &list = drawn_.emplace_back();
        list.reserve(g.elements.size());
        for (const ElementState &state : g.elements) list.push_back(element_drawing(g, state, layout_.zoom));
    });
    sort_layers(window, layout_.zoom);
    static_damage.add({0, 0, width_, height_});
}

void WindowRenderer::redraw_changed_gauges(const PanelWindow &window, Region &static_damage, Region &damage) {
    // A gauge that has not changed since the last render draws as it did (one needle moving
    // costs that gauge's drawings only); where a changed one draws differently, its old and new
    // boxes are drawn again.
    size_t i = 0;
    for_each_drawn_gauge(window, [&](const GaugeInstance &g) {
        std::vector<std::optional<ElementDrawing>> &drawn = drawn_[i];
        const std::vector<Layering> &layers = layering_[i++];
        if (g.drawing_changed <= drawn_stamp_) return;
        for (size_t j = 0; j < g.elements.size(); ++j) {
            std::optional<ElementDrawing> now = element_drawing(g, g.elements[j], layout_.zoom);
            if (now == drawn[j]) continue;
            Region &layer = layers[j].kind == Layering::kOver ? damage : static_damage;
            if (drawn[j]) layer.add(drawn[j]->box);
            if (now) layer.add(now->box);
            drawn[j] = std::move(now);
        }
    });
}

}  // namespace host
