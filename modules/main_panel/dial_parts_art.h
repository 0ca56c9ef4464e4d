// dial_parts_art.h - the parts several of the main panel's pictures share: the plate, labels,
// round faces in their bezels, graded scales and the common needles.
#pragma once

#include "artwork/artwork.h"
#include "main_panel/pictures.h"

#include <functional>
#include <string>
#include <vector>

namespace artwork::dial_parts {

using main_panel::pictures::Size;

constexpr Ink kPlateInk{kPlateBlack, false};

// The panel's plate with a dark edge, for switches, lamps and placards.
void plate(Canvas &c, Size s);

// A placard's lettering, white unless told.
void label(Canvas &c, const std::string &text, Point at, double size, double degrees = 0, Ink ink = kWhiteInk);

// An instrument's lettering, luminous unless told.
void text(Canvas &c, const std::string &s, Point at, double size, Ink ink = kLuminousInk, double degrees = 0);

std::string whole(double v);

// A dial's face (day and night) with its scale drawn in, and the scale's luminous marks alone.
void dial(ResourcePack &pack, uint32_t face, uint32_t night, uint32_t marks, Size size, const Drawing &background,
          const Drawing &scale);

// A round black face on the plate, in a steel bezel, the flange screwed to the panel.
Drawing round_face(Size size, Point centre, double radius);

// A scale's marks and numerals, luminous.
struct Grading {
    std::vector<double> minor, major, labelled;
    double outer, minor_length = 4, major_length = 8, numeral_radius, numeral_size = 11;
    std::function<std::string(double)> label = whole;
};

void grade(Canvas &c, const Dial &d, const Grading &g);

// A needle's day, night and luminous copies (any may be 0).
void needles(ResourcePack &pack, uint32_t day, uint32_t night, uint32_t luminous, Size size, const Needle &n);

// The common lance needle: from the pivot to its bitmap's end.
Needle pointer(PIXPOINT pivot, Size size, double tail = 0, double width = 3);

// A glass-and-bezel ring over a face: transparent inside.
void bezel_ring(ResourcePack &pack, uint32_t day, uint32_t night, uint32_t luminous, Size size, Point centre,
                double radius);

}  // namespace artwork::dial_parts
