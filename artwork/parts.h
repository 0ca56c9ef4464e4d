// parts.h - the hardware around the scales: bezels, faces, screws, switches, lamps, knobs, buttons.
#pragma once

#include "artwork/canvas.h"

namespace artwork {

// The mounting flange of a round instrument: a black plate with rounded corners, a screw in each
// corner and a bevelled ring round the glass. Everything inside the ring is left to the face.
struct Bezel {
    Point centre;
    double width, height;           // of the plate, centred on `centre`
    double corner_radius = 10;
    double ring_outer_radius;
    double ring_inner_radius;       // the opening the face shows through
    double screw_radius = 5;        // 0: no screws
    double screw_inset = 11;        // from the plate's edges to the screw centres
};

void draw_bezel(Canvas &canvas, const Bezel &bezel);

// The small round instruments (the brake-pressure indicator, the radio altimeter, the g-meter):
// a square plate `size` pixels wide with a ring 7 pixels wide round a face of
// kSmallInstrumentFaceRadius; their marks reach in from kSmallInstrumentMarkRadius.
inline constexpr double kSmallInstrumentFaceRadius = 64, kSmallInstrumentMarkRadius = 62;
void draw_small_instrument_bezel(Canvas &canvas, Point centre, double size);

// A round instrument face.
void draw_face(Canvas &canvas, Point centre, double radius, Colour colour = kFaceBlack);

// A slotted screw head, its slot turned `degrees` clockwise from horizontal.
void draw_screw(Canvas &canvas, Point centre, double radius, double degrees = 45);

// A lever (toggle) switch seen from the front: a hexagon nut and a chromed lever thrown up or
// down, its ball end nearer the viewer. `size` is the nut's width.
struct LeverSwitch {
    Point centre;
    double size;
    bool up;
    double lever_length = 0;        // from the centre to the ball; 0: 1.3 x size
};

void draw_lever_switch(Canvas &canvas, const LeverSwitch &lever);

// A signal lamp: a chromed ring and a coloured lens, glowing when lit, dull when not.
struct Lamp {
    Point centre;
    double radius;
    Colour colour = kRed;
    bool lit = false;
};

void draw_lamp(Canvas &canvas, const Lamp &lamp);

// A knurled knob, optionally with a pointer line at `pointer_degrees` (clockwise from three o'clock).
struct Knob {
    Point centre;
    double radius;
    int ridges = 24;
    bool pointer = true;
    double pointer_degrees = -90;
    Colour colour = kDarkGrey;
    Ink pointer_ink = kWhiteInk;
};

void draw_knob(Canvas &canvas, const Knob &knob);

// A round push button in its collar; a pressed button sits lower and shows less highlight.
struct PushButton {
    Point centre;
    double radius;
    Colour colour = kDarkGrey;
    bool pressed = false;
};

void draw_push_button(Canvas &canvas, const PushButton &button);

}  // namespace artwork
