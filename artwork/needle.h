// needle.h - needles, drawn in their own bitmap pointing right or up, about a declared pivot.
#pragma once

#include "artwork/canvas.h"

namespace artwork {

enum class Pointing { Right, Up };

enum class NeedleShape {
    Lance,   // a blade narrowing from the pivot to a fine point
    Bar,     // a straight bar with a rounded tip (hands of clocks, small indicators)
};

struct Needle {
    PIXPOINT pivot;                     // the declared pivot; the needle turns about its centre
    Pointing pointing = Pointing::Right;
    double length;                      // from the pivot to the tip
    double tail = 0;                    // from the pivot back to the end of the counterweight
    double width = 3;                   // of the blade at the pivot
    double tip_width = 1;               // of the blade just before the point (at most 1.2)
    double tail_width = 4;
    double hub_radius = 0;              // 0: a cap just wider than the blade
    NeedleShape shape = NeedleShape::Lance;
    Ink ink = kLuminousInk;
    Ink hub_ink{kBlack, false};
};

// The pointer is painted with `ink`; the counterweight (at most a quarter of the pointer's
// length) and the hub cap are dark body colour (the hub's `hub_ink` when it is not black) and
// only in the day copy, so that the bright end is the one that reads. The hub cap keeps inside
// the picture.
void draw_needle(Canvas &canvas, const Needle &needle);

}  // namespace artwork
