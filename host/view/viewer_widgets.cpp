#include "view/viewer_widgets.h"

#include "framework/gauge_declarations.h"
#include "view/cairo_handles.h"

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

const LabelStyle kPanelText{kPanelTextSize, 12, {0.10, 0.11, 0.12}, {0.95, 0.95, 0.90}, {0.55, 0.55, 0.55}};
constexpr size_t kHelpLineLetters = 70;

// Letters, not bytes: Cyrillic takes two bytes a letter.
size_t letters(const std::string &s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Where letter n starts.
size_t byte_of_letter(const std::string &s, size_t n) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == n) return i;
    return s.size();
}

struct TextMeasure {
    std::vector<double> widths;  // each line's advance
    double ascent = 0, line_height = 0;
};

TextMeasure measure(const std::vector<std::string> &lines, double size) {
    const CairoSurface probe(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    CairoContext context(cairo_create(probe.get()));
    cairo_t *cr = context.get();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    TextMeasure m;
    for (const std::string &line : lines) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, line.c_str(), &ext);
        m.widths.push_back(ext.x_advance);
    }
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    m.ascent = font.ascent;
    m.line_height = std::ceil(font.ascent + font.descent);
    return m;
}

constexpr double kColumnGap = 24;

// Lines of text in `style` (line i in inks[i] when given), in `columns` columns of equal
// height, filled in order: the box fits the widest line of each column.
Label draw_lines(const std::vector<std::string> &lines, const LabelStyle &style, const std::vector<Ink> &inks = {},
                 size_t columns = 1) {
    const TextMeasure m = measure(lines, style.size);
    const double line_height = m.line_height;
    columns = std::max<size_t>(1, std::min(columns, lines.size()));
    const size_t rows = (lines.size() + columns - 1) / std::max<size_t>(1, columns);
    std::vector<double> column_x = {style.pad};
    for (size_t c = 0; c < columns; ++c) {
        double widest = 0;
        for (size_t i = c * rows; i < std::min(lines.size(), (c + 1) * rows); ++i) widest = std::max(widest, m.widths[i]);
        column_x.push_back(column_x.back() + widest + kColumnGap);
    }

    Label label;
    label.width = int(std::ceil(column_x.back() - kColumnGap + style.pad));
    label.height = int(std::ceil(line_height * double(std::max<size_t>(1, rows)) + 2 * style.pad));
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, label.width, label.height));
    CairoContext context(cairo_create(surface.get()));
    cairo_t *cr = context.get();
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
        cairo_move_to(cr, column_x[i / rows], style.pad + m.ascent + line_height * double(i % rows));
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
    return draw_lines(lines, kPanelText);
}

Label make_help_panel(const std::vector<std::string> &text, int width, int height) {
    // Long lines go on over indented lines, so that columns stay narrow enough to stand side by
    // side.
    std::vector<std::string> lines;
    for (const std::string &line : text) {
        std::string rest = line;
        const std::string indent(rest.find_first_not_of(' ') == std::string::npos ? 0 : rest.find_first_not_of(' ') + 2, ' ');
        while (letters(rest) > kHelpLineLetters) {
            size_t cut = byte_of_letter(rest, kHelpLineLetters);
            const size_t space = rest.rfind(' ', cut);
            if (space != std::string::npos && space > indent.size()) cut = space;
            lines.push_back(rest.substr(0, cut));
            rest = indent + rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
        }
        lines.push_back(rest);
    }
    // As few columns as let the text stand at its own size; when none does, the layout that
    // shrinks it least.
    Label best;
    double best_fit = -1;
    for (size_t columns = 1; columns <= 4; ++columns) {
        Label label = draw_lines(lines, kPanelText, {}, columns);
        const double fit = std::min({1.0, double(width) / label.width, double(height) / label.height});
        if (fit > best_fit + 1e-9) {
            best_fit = fit;
            best = std::move(label);
        }
        if (fit >= 1) break;
    }
    return best;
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
