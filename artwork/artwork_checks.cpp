#include "artwork/artwork_checks.h"

#include "artwork/scale.h"

#include <cmath>
#include <cctype>
#include <cstdio>

namespace artwork {
namespace {

// The checks allow for rounding in the placing helpers.
constexpr double kSlack = 0.05;

std::string describe(const InkShape &s) {
    if (s.kind == InkShape::Kind::Label) return "label \"" + s.text + "\"";
    char text[64];
    std::snprintf(text, sizeof text, "mark at %.1f degrees", s.ray_degrees);
    return text;
}

double luminance(uint32_t rgb) {
    return (0.299 * double((rgb >> 16) & 0xFF) + 0.587 * double((rgb >> 8) & 0xFF) + 0.114 * double(rgb & 0xFF)) / 255.0;
}

// The pixels at least 80% as bright as the brightest must lie on the pointing side of the pivot
// (at most the hub's radius or a pixel behind it, where the blade's rounded end meets the hub).
void check_needle(const PictureNotes &notes, const NeedleNote &n, const std::vector<uint32_t> &rgb,
                  std::vector<std::string> &problems) {
    double brightest = 0;
    for (uint32_t p : rgb) brightest = std::max(brightest, luminance(p));
    if (brightest <= 0) return;
    int behind = 0, bright = 0;
    for (int y = 0; y < notes.height; ++y)
        for (int x = 0; x < notes.width; ++x) {
            if (luminance(rgb[size_t(y) * size_t(notes.width) + size_t(x)]) < 0.8 * brightest) continue;
            ++bright;
            double along = (x + 0.5 - n.pivot.x) * n.direction.x + (y + 0.5 - n.pivot.y) * n.direction.y;
            if (along < -std::max(1.0, n.hub_radius)) ++behind;
        }
    if (behind > 0)
        problems.push_back(std::to_string(behind) + " of the needle's " + std::to_string(bright) +
                           " brightest pixels lie behind its pivot");
}

// A numeral (digits and signs only) may lie under its own needle: a needle points at its value.
bool is_numeral(const std::string &text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char ch = static_cast<unsigned char>(text[i]);
        if (std::isdigit(ch) || ch == '.' || ch == '-' || ch == '+') {
            ++i;
        } else if (text.compare(i, 3, "\u2212") == 0) {  // the true minus
            i += 3;
        } else {
            return false;
        }
    }
    return !text.empty();
}

std::string hex(uint32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", number);
    return text;
}

}  // namespace

std::vector<std::string> face_problems(const FaceCheck &face, const std::vector<const PictureNotes *> &pictures) {
    std::vector<std::string> problems;
    struct Placed {
        const InkShape *shape;
        uint32_t picture;
    };
    std::vector<Placed> all;
    for (const PictureNotes *p : pictures)
        for (const InkShape &s : p->shapes) all.push_back({&s, p->number});
    auto where = [](const Placed &p) { return describe(*p.shape) + " (" + hex(p.picture) + ")"; };
    const double scale = face.shown_scale;
    for (const Placed &p : all)
        if (p.shape->kind == InkShape::Kind::Label && p.shape->size * scale < kSmallestReadableSize - 1e-9) {
            char text[96];
            std::snprintf(text, sizeof text, " is %.1f px as shown, smaller than %.1f", p.shape->size * scale,
                          kSmallestReadableSize);
            problems.push_back(where(p) + text);
        }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const InkShape &a = *all[i].shape, &b = *all[j].shape;
            bool labels = a.kind == InkShape::Kind::Label || b.kind == InkShape::Kind::Label;
            if (!labels && same_ray(a, b)) continue;
            // Shapes noted twice (a face's scale drawn again on its marks picture) are one ink.
            if (all[i].picture != all[j].picture && a.corners[0].x == b.corners[0].x &&
                a.corners[0].y == b.corners[0].y && a.text == b.text)
                continue;
            double gap = (labels ? kLabelGap : kMarkGap) / scale - kSlack;
            if (shapes_touch(a, b, gap)) problems.push_back(where(all[i]) + " touches " + where(all[j]) + " as shown");
        }
    for (const NeedleSweep &n : face.needles)
        for (double degrees : n.degrees) {
            double r = degrees * M_PI / 180.0;
            InkShape pointer = line_shape(n.pivot, {n.pivot.x + n.length * std::cos(r), n.pivot.y + n.length * std::sin(r)},
                                          2.0);
            for (const Placed &p : all)
                if (p.shape->kind == InkShape::Kind::Label && !is_numeral(p.shape->text) &&
                    shapes_touch(pointer, *p.shape, 0)) {
                    char text[64];
                    std::snprintf(text, sizeof text, " lies under the needle at %.1f degrees", degrees);
                    problems.push_back(where(p) + text);
                }
        }
    for (std::string &line : problems) line = face.name + ": " + line;
    return problems;
}

std::vector<std::string> picture_problems(const PictureNotes &notes, const std::vector<uint32_t> &rgb) {
    std::vector<std::string> problems;
    const auto &s = notes.shapes;
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = i + 1; j < s.size(); ++j) {
            bool labels = s[i].kind == InkShape::Kind::Label || s[j].kind == InkShape::Kind::Label;
            if (!labels && same_ray(s[i], s[j])) continue;
            double gap = (labels ? kLabelGap : kMarkGap) - kSlack;
            if (shapes_touch(s[i], s[j], gap)) problems.push_back(describe(s[i]) + " touches " + describe(s[j]));
        }
    if (notes.needles.size() == 1) check_needle(notes, notes.needles.front(), rgb, problems);
    return problems;
}

}  // namespace artwork
