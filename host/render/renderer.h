// renderer.h - draws panel windows into 32-bit framebuffers, redrawing only what changed.
//
// Each window has one framebuffer (premultiplied ARGB words, opaque everywhere). A render first
// compares the window's drawing stamp with the one it last drew (PanelWindow::drawing_changed):
// equal, nothing changed and nothing is looked at. Otherwise, for each gauge stamped since, it
// compares how every element is drawn now with how it was drawn into the framebuffer last time;
// where an element moved, turned, changed picture or appeared or vanished, the union of its old
// and new boxes is damaged. Only damaged pixels are drawn again,
// every gauge in tree order: the window background, then each gauge in its placing order, each
// element parent first and children in list order. A render where nothing changed touches no
// pixels.
//
// What does not move is composed once into a static layer of the window's size: the background
// or plate, and every static picture or icon where nothing that moves lies under it (needles,
// sliders, strips and sprites, each over all the pixels it can reach). Damaged pixels are copied
// from that layer and only the moving pictures, and what is drawn over them where they can be,
// are blended on top: on every pixel the same operations in the same order as drawing the whole
// tree. The layer is composed again where a picture of its own changes (an icon's state, a
// picture hidden or shown), and whole when the layout, the zoom or the lighting changes.
#pragma once

#include "render/element_drawing.h"
#include "render/lit_pixels.h"
#include "render/region.h"
#include "core/host.h"
#include "render/pixman_image.h"
#include "render/pixel_runs.h"
#include "render/resampled_blend.h"

#include <pixman.h>

#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace host {

// The pixels a render changed, as a list of disjoint boxes.
struct Damage {
    std::vector<Box> boxes;
    bool empty() const { return boxes.empty(); }
    long pixel_count() const;
    Box extents() const;
};

// The size a window is drawn at: its own size, or (without background and size) the smallest
// that holds all its installed gauges.
PIXPOINT window_pixel_size(const PanelWindow &window);

class WindowRenderer {
public:
    WindowRenderer() = default;
    WindowRenderer(const WindowRenderer &) = delete;
    WindowRenderer &operator=(const WindowRenderer &) = delete;

    // Brings the framebuffer up to date with the window's element state.
    Damage render(const PanelWindow &window);
    // Draws the window `zoom` times its own size (gauges resampled at the new scale); the next
    // render redraws every pixel. A zoom that would make the framebuffer larger than
    // kMaxWindowPixels is held at the largest that fits.
    void set_zoom(double zoom) { zoom_ = zoom; }
    // Lays the painted panel plate (panel_plate.h) under a window that has no background of its
    // own, instead of black, so that gauges do not float on nothing.
    void set_plate(bool plate) {
        plate_ = plate;
        layout_.clear();  // the static layer is composed afresh
        invalidate();
    }
    double zoom() const { return zoom_; }
    // The lighting the framebuffer was last drawn in.
    const PanelLighting &lighting() const { return lighting_; }
    // The next render redraws every pixel; the static layer is kept where what it holds is
    // unchanged.
    void invalidate() { repaint_ = true; }

    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t *pixels() const { return pixels_.data(); }  // rows from the top, `width` words each
    uint32_t *mutable_pixels() { return pixels_.data(); }      // for tests that mark pixels
    uint32_t pixel(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    // Pixels of the resampled pictures kept for later frames. A kept picture not drawn for
    // kUnusedRenders renders is let go (a needle that stood a while at a reading it has left), so
    // that what is kept follows what the window shows now, not every reading it ever stood at.
    size_t kept_resampled_pixels() const { return resampled_pixels_; }
    static constexpr uint64_t kUnusedRenders = 256;

private:
    // What decides whether a window must be drawn afresh: its size, background and the gauges
    // it holds with their placement and declarations (a reloaded module's gauge keeps its
    // placement, not its declarations).
    struct GaugeLayout {
        const GaugeInstance *gauge;
        const GAUGEHDR *header;
        size_t element_count;
        Box box;
        bool operator==(const GaugeLayout &) const = default;
    };
    struct Layout {
        int width = 0, height = 0;
        double zoom = 1;
        const Bitmap *background = nullptr;
        std::vector<GaugeLayout> gauges;
        bool operator==(const Layout &) const = default;
        void clear() { *this = Layout{}; }
    };

    void resize(int width, int height);
    Layout layout_of(const PanelWindow &window) const;
    // A new layout: the framebuffer sized to it, every drawing worked out, the layers sorted and
    // the static layer to be composed whole.
    void lay_out(const PanelWindow &window, Layout layout, Region &static_damage);
    // The same layout: the drawings of the gauges changed since the last render worked out again,
    // and the pixels where they differ added to the damage (of the static layer or the window).
    void redraw_changed_gauges(const PanelWindow &window, Region &static_damage, Region &damage);
    // Which elements, and which of their pixels, the static layer holds, for a new layout.
    void sort_layers(const PanelWindow &window, double zoom);
    // Composes the static layer again within `region`: clear, plate or background, then the
    // static layer's pictures.
    void compose_static(const PanelWindow &window, double zoom, const Region &region);
    // Brings `region` of the framebuffer up to date: copied from the static layer, then every
    // other picture that reaches it, in drawing order.
    void compose_window(const Region &region);
    // Draws on the canvas, in drawing order, every picture that reaches `region` and is drawn
    // there: what the static layer holds, or (`over`) what is drawn over it; a split picture on
    // its part of the region.
    void draw_pictures(const Region &region, bool over);
    // Composites one picture into its box on the canvas; the canvas's clip keeps it to the damage.
    void draw(const ElementDrawing &drawing);
    // A picture's pixman view: black see-through or not, as drawn or in the window's light.
    pixman_image_t *picture_image(const std::shared_ptr<const Bitmap> &bitmap, bool transparent_black, bool lit);
    // Whether a picture is drawn in the window's light (not as drawn).
    bool darkened(bool self_lit) const { return !self_lit && !(scale_ == ChannelScale{}); }
    // The plate tile, repeating, as drawn or in the window's light.
    pixman_image_t *plate_image();
    // Takes the window's lighting; a new one lets go of every lit copy and redraws everything.
    void take_lighting(const PanelLighting &lighting);

    int width_ = 0, height_ = 0;
    double zoom_ = 1;
    bool plate_ = false;
    PixmanImage plate_image_;
    std::vector<uint32_t> lit_plate_pixels_;
    PixmanImage lit_plate_image_;  // over lit_plate_pixels_
    PanelLighting lighting_;
    ChannelScale scale_;  // of lighting_
    std::vector<uint32_t> pixels_;
    PixmanImage framebuffer_;  // over pixels_, so declared after them: it goes first
    std::vector<uint32_t> static_pixels_;
    PixmanImage static_layer_;  // over static_pixels_, the window's size
    pixman_image_t *canvas_ = nullptr;  // what draw() composites into: the framebuffer or the static layer
    // Where an element is drawn: into the static layer, over it, or into it except where a
    // moving picture drawn before it can lie (there, over it).
    struct Layering {
        enum Kind : uint8_t { kStatic, kOver, kSplit };
        Kind kind = kStatic;
        Region over;  // kSplit: the pixels where it is drawn over the static layer
    };
    // For each drawn gauge, for each of its elements.
    std::vector<std::vector<Layering>> layering_;
    bool repaint_ = true;  // every pixel is drawn at the next render
    Layout layout_;
    // The window's drawing and layout stamps (PanelWindow) and the zoom, as last drawn.
    uint64_t drawn_stamp_ = 0, drawn_layout_stamp_ = 0;
    double drawn_zoom_ = 1;
    // How each element of each gauge was drawn last: one list per gauge, in layout order.
    using Drawings = std::vector<std::vector<std::optional<ElementDrawing>>>;
    Drawings drawn_;

    // Pixman views of the pictures, made once per picture; an opaque copy for pictures drawn
    // without the transparent flag; lit copies of both, made once per lighting.
    struct PictureImages {
        std::shared_ptr<const Bitmap> bitmap;
        PixmanImage transparent;             // over the bitmap's pixels
        std::vector<uint32_t> opaque_pixels;
        PixmanImage opaque;                  // over opaque_pixels
        std::vector<uint32_t> lit_pixels[2]; // [transparent_black]
        PixmanImage lit[2];                  // over lit_pixels
        // Whether every pixel is opaque, [transparent_black] (lighting keeps alpha): -1 not yet
        // known. An opaque picture placed on whole pixels is copied, not blended.
        int opaque_everywhere[2] = {-1, -1};
        // The pixels that are not wholly transparent, [transparent_black] (lighting turns none
        // transparent): a resampled picture costs these, not its whole size.
        std::optional<Box> covered[2];
        // Copies inside a transparent border, as a turned picture is sampled: [lit][transparent_black].
        std::vector<uint32_t> bordered[2][2];
        // Its runs of opaque and part-transparent pixels, as drawn: [lit][transparent_black].
        std::optional<PixelRuns> runs[2][2];
    };
    bool opaque_everywhere(const std::shared_ptr<const Bitmap> &bitmap, bool transparent_black);
    Box covered(const std::shared_ptr<const Bitmap> &bitmap, bool transparent_black);
    // A picture as drawn or in the window's light, inside a transparent border.
    BorderedPicture bordered(const std::shared_ptr<const Bitmap> &bitmap, bool transparent_black, bool lit);
    std::map<const Bitmap *, PictureImages> pictures_;

    // Pictures scaled or turned to their placement, resampled once into a picture of window
    // pixels and then copied: a face, or a needle at rest, drawn the same way frame after frame
    // costs a blend, not a filtered resampling. A picture is kept once it has been drawn twice
    // the same way (a needle sweeping or a strip moving by fractions of a pixel never repeats
    // and is drawn directly), up to kKeptResampledPixels in all.
    struct ResampledKey {
        const Bitmap *bitmap;
        bool transparent_black;
        bool lit;
        double a, b, c, d, fraction_x, fraction_y;
        auto operator<=>(const ResampledKey &) const = default;
    };
    struct ResampledPicture {
        std::vector<uint32_t> pixels;
        PixmanImage image;  // over pixels
        int origin_x = 0, origin_y = 0;  // of the image, from the whole pixel of the placement
        PixelRuns runs;                  // of pixels
        uint64_t last_drawn = 0;         // the render that last drew it
    };
    static constexpr size_t kKeptResampledPixels = size_t(4) << 20;
    void forget_unused_resampled();
    uint64_t renders_ = 0;
    static constexpr size_t kResampledSeenLimit = 4096;
    // A scaled or turned picture: from the kept copy, or resampled (and kept once drawn twice,
    // while there is room).
    void draw_resampled(const ElementDrawing &drawing, pixman_image_t *src);
    // Sets the canvas's clip (the damage being drawn, or none) and remembers it for the
    // turned pictures, which are blended without pixman.
    void clip_canvas(pixman_region32_t *region);
    // Blends a picture placed on whole pixels, its top left pixel at (left, top), over the
    // canvas within `box` and the clip, run by run.
    void blend_by_runs(const PixelRuns &runs, const uint32_t *pixels, int stride, int left, int top, const Box &box);
    pixman_region32_t *clip_ = nullptr;
    void forget_resampled();
    std::map<ResampledKey, ResampledPicture> resampled_;
    std::map<ResampledKey, int> resampled_seen_;
    size_t resampled_pixels_ = 0;
};

// One WindowRenderer per panel window id.
class Renderer {
public:
    WindowRenderer &window(int id) {
        auto [it, made] = windows_.try_emplace(id);
        if (made && plate_) it->second.set_plate(true);
        return it->second;
    }
    Damage render(const PanelWindow &window) { return this->window(window.id).render(window); }
    void forget(int id) { windows_.erase(id); }
    // The panel plate under every window without a background (WindowRenderer::set_plate).
    void set_plate(bool plate) {
        plate_ = plate;
        for (auto &[id, w] : windows_) w.set_plate(plate);
    }

private:
    std::map<int, WindowRenderer> windows_;
    bool plate_ = false;
};

}  // namespace host
