/*
 * Copies boxes of ARGB words into an SDL surface and reads them back, using plain CPU writes. Each
 * writer first cuts its box to the surface, either with clipped or by leaving that to SDL's blit,
 * and the pointer arithmetic relies on that cut. Code that touches surface memory directly holds a
 * Locked for the duration, while fills and scaled blits go through SDL calls without one. Nothing
 * here sends the result to the display.
 */
#include "view/window_surface.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

Box clipped(const Box &b, int width, int height) { return b.intersect({0, 0, width, height}); }

// Holds a surface locked while its pixels are written, for the surfaces that need it.
class Locked {
public:
    // ok_ is also true when the surface needs no lock, so callers test one flag; the destructor
    // must check SDL_MUSTLOCK again before unlocking.
    explicit Locked(SDL_Surface *s) : s_(s), ok_(!SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0) {}
    ~Locked() {
        if (ok_ && SDL_MUSTLOCK(s_)) SDL_UnlockSurface(s_);
    }
    // A copy would unlock the same surface a second time.
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;
    explicit operator bool() const { return ok_; }

private:
    SDL_Surface *s_;
    bool ok_;
};

// Our words as they lie in memory are these formats' too (X ignores the top byte of RGB888).
bool same_layout(const SDL_Surface *s) {
    return s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

void prefer_window_surfaces() { SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT); }

void put_pixels(SDL_Surface *surface, const uint32_t *pixels, int width, int height, const Box &part) {
    // Cutting to both sizes keeps both pointers in bounds: part {90, 40, 120, 60} of a 100 x 50
    // picture on a 95 x 80 surface leaves {90, 40, 95, 50}.
    const Box b = clipped(clipped(part, width, height), surface->w, surface->h);
    if (b.empty()) return;
    Locked lock(surface);
    if (!lock) return;
    // The source offset counts words, the target offset bytes, since pitch is in bytes.
    const uint32_t *from = pixels + size_t(b.y0) * size_t(width) + size_t(b.x0);
    auto *to = static_cast<uint8_t *>(surface->pixels) + size_t(b.y0) * size_t(surface->pitch) +
               size_t(b.x0) * surface->format->BytesPerPixel;
    const int w = b.x1 - b.x0, h = b.y1 - b.y0;
    if (!same_layout(surface)) {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, from, width * 4, surface->format->format, to, surface->pitch);
        return;
    }
    // Row by row, because the surface's pitch may include padding and the box may be narrower than
    // the picture.
    for (int row = 0; row < h; ++row)
        std::memcpy(to + size_t(row) * size_t(surface->pitch), from + size_t(row) * size_t(width), size_t(w) * 4);
}

void put_label(SDL_Surface *surface, const Label &label, int x, int y, int w, int h) {
    if (label.pixels.empty() || w <= 0 || h <= 0) return;
    if (w == label.width && h == label.height) {
        // Unscaled: the label's pixels as they are, moved to (x, y).
        const Box on = clipped({x, y, x + w, y + h}, surface->w, surface->h);
        if (on.empty()) return;
        Locked lock(surface);
        if (!lock) return;
        // Skips what was clipped away: with x = -5, on.x0 is 0 and reading starts at the label's
        // column 5.
        const uint32_t *from = label.pixels.data() + size_t(on.y0 - y) * size_t(label.width) + size_t(on.x0 - x);
        auto *to = static_cast<uint8_t *>(surface->pixels) + size_t(on.y0) * size_t(surface->pitch) +
                   size_t(on.x0) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(on.x1 - on.x0, on.y1 - on.y0, SDL_PIXELFORMAT_ARGB8888, from, label.width * 4,
                          surface->format->format, to, surface->pitch);
        return;
    }
    // Wraps the label's pixels without copying them, so the label must outlive source; the blit
    // only reads them, hence the const_cast.
    SDL_Surface *source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t *>(label.pixels.data()), label.width,
                                                             label.height, 32, label.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);  // opaque: copied, not blended
    SDL_Rect to{x, y, w, h};
    SDL_BlitScaled(source, nullptr, surface, &to);
    SDL_FreeSurface(source);
}

void fill_black(SDL_Surface *surface, const Box &box) {
    const Box b = clipped(box, surface->w, surface->h);
    if (b.empty()) return;
    SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, 0, 0, 0));
}

std::vector<uint32_t> surface_pixels(SDL_Surface *surface, int width, int height) {
    if (!surface || width <= 0 || height <= 0 || width > surface->w || height > surface->h) return {};
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    Locked lock(surface);
    if (!lock || SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                   SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
        return {};
    // Without an alpha channel the top byte means nothing, so 0x00123456 becomes 0xFF123456.
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format))
        for (uint32_t &p : pixels) p |= 0xFF000000u;  // what shows is opaque
    return pixels;
}

}  // namespace host
