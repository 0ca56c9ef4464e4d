#include "view/viewer_widgets.h"

#include "view/cairo_handles.h"
#include "gauge_declarations.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// A vertical arrow, 15 x 23 pixels, tip at the top: a triangle over a stem.
bool in_up_arrow(int x, int y) {
    int cx = 7;
    if (y < 10) return std::abs(x - cx) <= y * 7 / 10;
    return y < 23 && std::abs(x - cx) <= 2;
}

SdlCursor arrow_cursor(bool up) {
    constexpr int w = 17, h = 25;
    const SdlSurface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    auto shape = [&](int x, int y) {
        int sx = x - 1, sy = up ? y - 1 : h - 2 - y;
        return sx >= 0 && sy >= 0 && sx < 15 && sy < 23 && in_up_arrow(sx, sy);
    };
    auto *px = static_cast<uint32_t *>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool outline = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) outline = outline || shape(x + dx, y + dy);
            px[y * (s->pitch / 4) + x] = shape(x, y) ? 0xFFFFFFFFu : outline ? 0xFF000000u : 0;
        }
    return SdlCursor(SDL_CreateColorCursor(s.get(), w / 2, up ? 1 : h - 2));
}

}  // namespace

SdlCursor make_cursor(int cursor) {
    SdlCursor c;
    switch (cursor) {
    case CURSOR_UPARROW: c = arrow_cursor(true); break;
    case CURSOR_DOWNARROW: c = arrow_cursor(false); break;
    case CURSOR_HAND: c.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)); break;
    default: break;
    }
    if (!c && (cursor == CURSOR_UPARROW || cursor == CURSOR_DOWNARROW)) c.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS));
    if (!c) c.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    return c;
}

namespace {

struct LabelStyle {
    double size, pad;
    double ground[3], ink[3], rim[3];
};

struct Ink {
    double r, g, b;
};

// Lines of text in `style` (line i in inks[i] when given): the box fits the widest line.
Label draw_lines(const std::vector<std::string> &lines, const LabelStyle &style, const std::vector<Ink> &inks = {}) {
    const CairoSurface probe(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    CairoContext context(cairo_create(probe.get()));
    cairo_t *cr = context.get();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
    double widest = 0;
    for (const std::string &line : lines) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, line.c_str(), &ext);
        widest = std::max(widest, ext.x_advance);
    }
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);

    Label label;
    double line_height = std::ceil(font.ascent + font.descent);
    label.width = int(std::ceil(widest + 2 * style.pad));
    label.height = int(std::ceil(line_height * double(std::max<size_t>(1, lines.size())) + 2 * style.pad));
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, label.width, label.height));
    context.reset(cairo_create(surface.get()));
    cr = context.get();
    cairo_set_source_rgb(cr, style.ground[0], style.ground[1], style.ground[2]);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, style.rim[0], style.rim[1], style.rim[2]);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, label.width - 1, label.height - 1);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
    cairo_set_source_rgb(cr, style.ink[0], style.ink[1], style.ink[2]);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i < inks.size()) cairo_set_source_rgb(cr, inks[i].r, inks[i].g, inks[i].b);
        cairo_move_to(cr, style.pad, style.pad + font.ascent + line_height * double(i));
        cairo_show_text(cr, lines[i].c_str());
    }
    context.reset();  // the drawing done, the pixels are read from the surface
    cairo_surface_flush(surface.get());
    const unsigned char *data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    label.pixels.resize(size_t(label.width) * size_t(label.height));
    for (int y = 0; y < label.height; ++y)
        for (int x = 0; x < label.width; ++x)
            label.pixels[size_t(y) * size_t(label.width) + size_t(x)] =
                reinterpret_cast<const uint32_t *>(data + y * stride)[x] | 0xFF000000u;
    return label;
}

}  // namespace

Label make_label(const std::string &text) {
    return draw_lines({text}, {13, 5, {1.0, 1.0, 0.88}, {0.05, 0.05, 0.05}, {0.3, 0.3, 0.3}});
}

Label make_text_panel(const std::vector<std::string> &lines) {
    return draw_lines(lines, {13, 12, {0.10, 0.11, 0.12}, {0.92, 0.92, 0.88}, {0.55, 0.55, 0.55}});
}

Label make_checklist_panel(const std::vector<std::string> &lines) {
    // The title pale, steps done in a quiet green, the next step bright, the rest plain; a
    // continued line (indented) in the colour of the line it continues.
    const Ink title{0.75, 0.80, 0.85}, done{0.45, 0.75, 0.45}, next{1.0, 0.85, 0.35}, plain{0.92, 0.92, 0.88};
    std::vector<Ink> inks;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &l = lines[i];
        inks.push_back(i == 0 ? title : l.rfind("✔", 0) == 0 ? done : l.rfind("▶", 0) == 0 ? next
                                : l.rfind("      ", 0) == 0 ? inks.back() : plain);
    }
    return draw_lines(lines, {14, 12, {0.10, 0.11, 0.12}, {0.92, 0.92, 0.88}, {0.55, 0.55, 0.55}}, inks);
}

}  // namespace host
