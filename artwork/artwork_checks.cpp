#include "artwork_checks.h"

#include "scale.h"

#include <cmath>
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

}  // namespace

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
