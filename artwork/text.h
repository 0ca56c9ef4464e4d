// text.h - labels and numerals in the DejaVu faces (Latin and Cyrillic).
#pragma once

#include "artwork/canvas.h"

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

// Draws the label and notes its ink box on the canvas.
void draw_label(Canvas &canvas, const Label &label);

// The outline of the ink a label would put on the picture.
InkShape label_shape(const Label &label);

// A text set upright along the top of a circle, reading left to right, its baseline on the
// circle and its middle at the top. The letters' ink boxes are spaced evenly along the arc
// (`letter_gap` pixels apart at the baseline; a word space is the font's space).
struct ArcLabel {
    std::string text;      // UTF-8
    Point centre;
    double radius;         // of the baseline
    double size = 9;
    Font font = Font::Condensed;
    Ink ink = kWhiteInk;
    double letter_gap = 1.4;
};

// Draws the arc label and notes each letter's ink box on the canvas.
void draw_arc_label(Canvas &canvas, const ArcLabel &label);

// Makes `font` at `size` the canvas's current font (for callers that draw text with cairo).
// Throws std::runtime_error naming the file when the font is not installed.
void select_font(Canvas &canvas, Font font, double size);

}  // namespace artwork
