// text.h - labels and numerals in the DejaVu faces (Latin and Cyrillic).
#pragma once

#include "canvas.h"

#include <string>

namespace artwork {

enum class Font { Sans, SansBold, Condensed, CondensedBold };

// Where a label's point lies on its ink box: at its centre, or at the middle of its left or
// right side.
enum class Anchor { Centre, Left, Right };

struct Label {
    std::string text;      // UTF-8
    Point at;
    double size = 10;      // font size in pixels
    Font font = Font::Condensed;
    Ink ink = kWhiteInk;
    Anchor anchor = Anchor::Centre;
    double degrees = 0;    // turned clockwise about `at`
};

// The ink box of a text: width and height in pixels.
struct TextSize {
    double width, height;
};

TextSize measure_text(const std::string &text, Font font, double size);

void draw_label(Canvas &canvas, const Label &label);

// Makes `font` at `size` the canvas's current font (for callers that draw text with cairo).
// Throws std::runtime_error naming the file when the font is not installed.
void select_font(Canvas &canvas, Font font, double size);

}  // namespace artwork
