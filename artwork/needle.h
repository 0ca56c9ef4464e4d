// needle.h - needles, drawn in their own bitmap pointing right or up, about a declared pivot.
#pragma once

#include "canvas.h"

namespace artwork {

enum class Pointing { Right, Up };

enum class NeedleShape {
    Lance,   // a blade narrowing to a point, with a counterweight tail
    Bar,     // a straight bar with a rounded tip (hands of clocks, small indicators)
};

struct Needle {
    PIXPOINT pivot;                     // the declared pivot; the needle turns about its centre
    Pointing pointing = Pointing::Right;
    double length;                      // from the pivot to the tip
    double tail = 0;                    // from the pivot back to the end of the tail
    double width = 3;                   // of the blade at the pivot
    double tip_width = 1;               // of the blade just before the tip
    double tail_width = 4;
    double hub_radius = 0;              // 0: no hub
    NeedleShape shape = NeedleShape::Lance;
    Ink ink = kLuminousInk;
    Ink hub_ink{kBlack, false};
};

void draw_needle(Canvas &canvas, const Needle &needle);

}  // namespace artwork
