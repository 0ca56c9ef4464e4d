#include "artwork/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace artwork {
namespace {

// The faces are loaded from their files, never matched by name, so that every machine draws
// the same pictures (or stops with a clear message).
constexpr const char *kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

const char *file_of(Font font) {
    switch (font) {
    case Font::Sans: return "DejaVuSans.ttf";
    case Font::SansBold: return "DejaVuSans-Bold.ttf";
    case Font::Condensed: return "DejaVuSansCondensed.ttf";
    case Font::CondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    }
    return "";
}

FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("cannot start FreeType");
        return lib;
    }();
    return library;
}

// Faces live for the whole run of the generator.
cairo_font_face_t *face_of(Font font) {
    static std::map<Font, cairo_font_face_t *> faces;
    auto found = faces.find(font);
    if (found != faces.end()) return found->second;
    std::string path = std::string(kFontDirectory) + file_of(font);
    FT_Face ft_face = nullptr;
    if (FT_New_Face(freetype(), path.c_str(), 0, &ft_face) != 0)
        throw std::runtime_error(path + ": cannot load the font (is fonts-dejavu-core installed?)");
    cairo_font_face_t *face = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
    static const cairo_user_data_key_t key{};
    cairo_font_face_set_user_data(face, &key, ft_face, [](void *f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    faces[font] = face;
    return face;
}

cairo_font_options_t *font_options() {
    static cairo_font_options_t *options = [] {
        cairo_font_options_t *o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);  // exact placement
        return o;
    }();
    return options;
}

void apply_font(cairo_t *cr, Font font, double size) {
    cairo_set_font_face(cr, face_of(font));
    cairo_set_font_size(cr, size);
    cairo_set_font_options(cr, font_options());
}

}  // namespace

void select_font(Canvas &canvas, Font font, double size) { apply_font(canvas.cr(), font, size); }

TextSize measure_text(const std::string &text, Font font, double size) {
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t *cr = cairo_create(surface);
    apply_font(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return {e.width, e.height};
}

InkShape label_shape(const Label &label) {
    TextSize size = measure_text(label.text, label.font, label.size);
    double left = label.anchor == Anchor::Centre ? -size.width / 2 : label.anchor == Anchor::Left ? 0 : -size.width;
    double r = label.degrees * M_PI / 180.0, along = left + size.width / 2;
    InkShape shape = box_shape(InkShape::Kind::Label, {label.at.x + along * std::cos(r), label.at.y + along * std::sin(r)},
                               size.width, size.height, label.degrees);
    shape.text = label.text;
    shape.size = label.size;
    return shape;
}

namespace {

// The characters of a UTF-8 text, each as its own string.
std::vector<std::string> characters(const std::string &text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (uint8_t(text[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

void draw_arc_label(Canvas &canvas, const ArcLabel &label) {
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    bool shows = canvas.use(label.ink);
    apply_font(cr, label.font, label.size);
    // Lay the letters out along the baseline: each letter's ink box, then the gap; a space adds
    // its own advance instead.
    struct Letter {
        std::string text;
        cairo_text_extents_t ink;
        double start;  // arc length from the text's start to the letter's ink box
    };
    std::vector<Letter> letters;
    double length = 0;
    cairo_text_extents_t space;
    cairo_text_extents(cr, " ", &space);
    for (const std::string &ch : characters(label.text)) {
        if (ch == " ") {
            length += space.x_advance;
            continue;
        }
        Letter l{ch, {}, 0};
        cairo_text_extents(cr, ch.c_str(), &l.ink);
        if (!letters.empty()) length += label.letter_gap;
        l.start = length;
        length += l.ink.width;
        letters.push_back(l);
    }
    double first = -M_PI / 2 - length / label.radius / 2;  // radians, clockwise from three o'clock
    for (const Letter &l : letters) {
        double middle = first + (l.start + l.ink.width / 2) / label.radius;
        Point at{label.centre.x + label.radius * std::cos(middle), label.centre.y + label.radius * std::sin(middle)};
        // The letter's ink box, upright on the baseline at `at`.
        double degrees = middle * 180.0 / M_PI + 90.0;
        double lift = -(l.ink.y_bearing + l.ink.height / 2);  // from the baseline to the box's middle, outwards
        Point box_centre{at.x + lift * std::cos(middle), at.y + lift * std::sin(middle)};
        InkShape shape = box_shape(InkShape::Kind::Label, box_centre, l.ink.width, l.ink.height, degrees);
        shape.text = l.text;
        shape.size = label.size;
        canvas.note(shape);
        if (!shows) continue;
        cairo_save(cr);
        cairo_translate(cr, at.x, at.y);
        cairo_rotate(cr, middle + M_PI / 2);
        cairo_move_to(cr, -l.ink.width / 2 - l.ink.x_bearing, 0);
        cairo_show_text(cr, l.text.c_str());
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void draw_label(Canvas &canvas, const Label &label) {
    canvas.note(label_shape(label));
    cairo_t *cr = canvas.cr();
    cairo_save(cr);
    if (!canvas.use(label.ink)) {
        cairo_restore(cr);
        return;
    }
    apply_font(cr, label.font, label.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, label.text.c_str(), &e);
    cairo_translate(cr, label.at.x, label.at.y);
    cairo_rotate(cr, label.degrees * M_PI / 180.0);
    double left = label.anchor == Anchor::Centre ? -e.width / 2 : label.anchor == Anchor::Left ? 0 : -e.width;
    // Place the ink box, not the pen position: numerals centre on their marks.
    cairo_move_to(cr, left - e.x_bearing, -e.height / 2 - e.y_bearing);
    cairo_show_text(cr, label.text.c_str());
    cairo_restore(cr);
}

}  // namespace artwork
