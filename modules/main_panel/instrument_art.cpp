// Artwork of the main panel's engine, fuel and flight instruments. Every scale is graded from the
// very calibration table or angle rule its needle uses (pictures.h and the gauges' formulas), so
// a needle at a value points at that value's mark.
#include "instrument_art.h"

#include "artwork.h"
#include "pictures.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace artwork {

using namespace main_panel::pictures;

namespace {

constexpr Ink kPlateInk{kPlateBlack, false};
constexpr Ink kSkyInk{{0.25, 0.45, 0.75}, false};
constexpr Ink kGroundInk{{0.42, 0.28, 0.15}, false};

void fill_rect(Canvas &c, const Ink &ink, double x, double y, double w, double h) {
    if (!c.use(ink)) return;
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_fill(c.cr());
}

void disc(Canvas &c, const Ink &ink, Point centre, double r) {
    if (!c.use(ink)) return;
    cairo_arc(c.cr(), centre.x, centre.y, r, 0, 2 * M_PI);
    cairo_fill(c.cr());
}

void ring(Canvas &c, const Ink &ink, Point centre, double r, double width) {
    if (!c.use(ink)) return;
    cairo_set_line_width(c.cr(), width);
    cairo_arc(c.cr(), centre.x, centre.y, r, 0, 2 * M_PI);
    cairo_stroke(c.cr());
}

void text(Canvas &c, const std::string &s, Point at, double size, Ink ink = kLuminousInk, double degrees = 0) {
    draw_label(c, {.text = s, .at = at, .size = size, .font = Font::CondensedBold, .ink = ink, .degrees = degrees});
}

std::string whole(double v) { return whole_number(v); }

// A dial's face (day and night) with its scale drawn in, and the scale's luminous marks alone.
void dial(ResourcePack &pack, uint32_t face, uint32_t night, uint32_t marks, Size size, const Drawing &background,
          const Drawing &scale) {
    pack.add_lit_picture({face, night}, size.width, size.height, [&](Canvas &c) {
        background(c);
        scale(c);
    });
    if (marks) pack.add_lit_picture({0, 0, marks}, size.width, size.height, scale);
}

// The four screws that hold an instrument's flange to the panel, in the plate's corners.
void flange_screws(Canvas &c, Size size) {
    draw_screw(c, {7, 7}, 3.5, 30);
    draw_screw(c, {size.width - 7.0, 7}, 3.5, 75);
    draw_screw(c, {7, size.height - 7.0}, 3.5, 120);
    draw_screw(c, {size.width - 7.0, size.height - 7.0}, 3.5, 160);
}

// A round black face on the plate, in a steel bezel, the flange screwed to the panel.
Drawing round_face(Size size, Point centre, double radius) {
    return [=](Canvas &c) {
        fill_rect(c, kPlateInk, 0, 0, size.width, size.height);
        ring(c, {kSteel, false}, centre, radius + 2, 4);
        draw_face(c, centre, radius);
        if (std::hypot(size.width / 2.0, size.height / 2.0) - radius > 18) flange_screws(c, size);
    };
}

struct Grading {
    std::vector<double> minor, major, labelled;
    double outer, minor_length = 4, major_length = 8, numeral_radius, numeral_size = 11;
    std::function<std::string(double)> label = whole;
};

void grade(Canvas &c, const Dial &d, const Grading &g) {
    draw_marks(c, d, {.at = g.major, .outer_radius = g.outer, .length = g.major_length, .width = 2.2, .ink = kLuminousInk});
    draw_marks(c, d, {.at = g.minor, .outer_radius = g.outer, .length = g.minor_length, .width = 1.1, .ink = kLuminousInk});
    draw_numerals(c, d, {.at = g.labelled, .radius = g.numeral_radius, .size = g.numeral_size, .ink = kLuminousInk,
                         .text = g.label});
}

// A needle's day, night and luminous copies (any may be 0).
void needles(ResourcePack &pack, uint32_t day, uint32_t night, uint32_t luminous, Size size, const Needle &n) {
    pack.add_lit_picture({day, night}, size.width, size.height, [n](Canvas &c) { draw_needle(c, n); });
    if (luminous) pack.add_lit_picture({0, 0, luminous}, size.width, size.height, [n](Canvas &c) { draw_needle(c, n); });
}

Needle pointer(PIXPOINT pivot, Size size, double tail = 0, double width = 3) {
    const double length = size.width - pivot.x - 1.5;
    return {.pivot = pivot, .length = length, .tail = std::min(tail, double(pivot.x)), .width = width,
            .tip_width = 0.8, .tail_width = width + 1, .hub_radius = std::min(3.0, size.height / 2.0 - 0.5)};
}

// A glass-and-bezel ring over a face: transparent inside.
void bezel_ring(ResourcePack &pack, uint32_t day, uint32_t night, uint32_t luminous, Size size, Point centre,
                double radius) {
    pack.add_lit_picture({day, night}, size.width, size.height, [=](Canvas &c) {
        ring(c, {kSteel, false}, centre, radius + 2, 4);
        draw_screw(c, {7, 7}, 3.5);
        draw_screw(c, {size.width - 7.0, 7}, 3.5);
        draw_screw(c, {7, size.height - 7.0}, 3.5);
        draw_screw(c, {size.width - 7.0, size.height - 7.0}, 3.5);
    });
    if (luminous)
        pack.add_lit_picture({0, 0, luminous}, size.width, size.height,
                             [=](Canvas &c) { disc(c, kLuminousInk, {centre.x, centre.y - radius + 4}, 2); });
}

// ---- Engine temperatures

void cylinder_head(ResourcePack &pack) {
    const Dial left = range_dial(kCylTempLeftPivot, -50, 45 + 15, 300, 45 - 90);
    const Dial right = range_dial(kCylTempRightPivot, -50, 135 - 15, 300, 135 + 90);
    const Grading g{.minor = values(-50, 300, 25, 50), .major = values(-50, 300, 50), .labelled = values(0, 300, 100),
                    .outer = 58, .numeral_radius = 40, .numeral_size = 10,
                    .label = [](double v) { return whole(v / 100); }};
    auto scales = [=](Canvas &c) {
        grade(c, left, g);
        grade(c, right, g);
        draw_band(c, left, {.from = 250, .to = 300, .inner_radius = 54, .outer_radius = 58, .ink = {kRed, false}});
        draw_band(c, right, {.from = 250, .to = 300, .inner_radius = 54, .outer_radius = 58, .ink = {kRed, false}});
    };
    dial(pack, kCylTempFace, kCylTempFaceNight, kCylTempMarks, kCylTempSize,
         [](Canvas &c) {
             fill_rect(c, kPlateInk, 0, 0, kCylTempSize.width, kCylTempSize.height);
             draw_face(c, {75.5, 75.5}, 72);
             text(c, "ГОЛОВКИ ЦИЛ.", {75.5, 131}, 8, kWhiteInk);
             text(c, "°C×100", {75.5, 141}, 8, kWhiteInk);
         },
         scales);
    needles(pack, kCylTempNeedle, kCylTempNeedleNight, kCylTempNeedleLuminous, kCylTempNeedleSize,
            pointer(kCylTempNeedlePivot, kCylTempNeedleSize));
    bezel_ring(pack, kCylTempGlass, kCylTempGlassNight, 0, kCylTempSize, {75.5, 75.5}, 72);
}

void air_thermometers(ResourcePack &pack) {
    const Dial d = table_dial(kAirTempTable, kAirTempPivot);
    const Grading g{.minor = values(-70, 150, 10, 50), .major = values(-50, 150, 50), .labelled = values(-50, 150, 50),
                    .outer = 70, .numeral_radius = 48, .numeral_size = 10};
    dial(pack, kAirTempFace, kAirTempFaceNight, kAirTempMarks, kAirTempSize,
         [](Canvas &c) {
             round_face(kAirTempSize, {75, 75}, 72)(c);
             text(c, "°C", {75, 124}, 11, kWhiteInk);  // below the pivot, out of the needle's sweep
         },
         [d, g](Canvas &c) { grade(c, d, g); });
    needles(pack, kAirTempNeedle, kAirTempNeedleNight, kAirTempNeedleLuminous, kAirTempNeedleSize,
            pointer(kAirTempNeedlePivot, kAirTempNeedleSize));
    bezel_ring(pack, kAirTempGlass, kAirTempGlassNight, 0, kAirTempSize, {75, 75}, 72);
}

// ---- Engine pressures and speed

void manifold_pressure(ResourcePack &pack) {
    const Dial d = table_dial(kManPressTable, kManPressPivot);
    const Grading g{.minor = values(300, 1600, 50, 100), .major = values(300, 1600, 100),
                    .labelled = values(400, 1600, 200), .outer = 70, .numeral_radius = 50,
                    .label = [](double v) { return whole(v / 100); }};
    dial(pack, kManPressFace, kManPressFaceNight, kManPressMarks, kManPressSize,
         [](Canvas &c) {
             round_face(kManPressSize, {75.5, 75.5}, 73)(c);
             text(c, "ММ РТ.СТ.", {75.5, 100}, 9, kWhiteInk);
             text(c, "×100", {75.5, 111}, 9, kWhiteInk);
         },
         [d, g](Canvas &c) { grade(c, d, g); });
    needles(pack, kManPressNeedle, kManPressNeedleNight, kManPressNeedleLuminous, kManPressNeedleSize,
            pointer(kManPressNeedlePivot, kManPressNeedleSize, 14, 4));
}

void tachometer(ResourcePack &pack) {
    const Dial d = range_dial(kTachoPivot, 0, -90, 10, 270);
    const Grading g{.minor = values(0, 10, 0.2, 1), .major = values(0, 9, 1), .labelled = values(0, 9, 1), .outer = 70,
                    .numeral_radius = 50, .numeral_size = 13};
    dial(pack, kTachoFace, kTachoFaceNight, kTachoMarks, kTachoSize,
         [](Canvas &c) {
             round_face(kTachoSize, {75.5, 75.5}, 72)(c);
             // Up and to the left of the hub: the one sector neither needle lies in when the engine
             // is stopped, idling (thousands at 0.5, hundreds at 5.5), cruising or at full power.
             text(c, "ОБ/МИН", {58, 50}, 8, kWhiteInk);
             text(c, "×1000", {61, 60}, 8, kWhiteInk);
         },
         [d, g](Canvas &c) { grade(c, d, g); });
    // A broad short thousands needle and a fine long hundreds needle, told apart at a glance.
    needles(pack, kTachoThousands, kTachoThousandsNight, kTachoThousandsLuminous, kTachoThousandsSize,
            pointer(kTachoThousandsPivot, kTachoThousandsSize, 5, 8));
    needles(pack, kTachoHundreds, kTachoHundredsNight, kTachoHundredsLuminous, kTachoHundredsSize,
            pointer(kTachoHundredsPivot, kTachoHundredsSize, 7, 2));
}

void engine_indicator(ResourcePack &pack) {
    const Dial temp = range_dial(kEmiOilTempPivot, 0, -150, 150, -30);
    const Dial oil = range_dial(kEmiOilPressurePivot, 0, 120, 15, 240);
    const Dial fuel = range_dial(kEmiFuelPressurePivot, 0, 60, 1, -60);
    auto scales = [=](Canvas &c) {
        grade(c, temp, {.minor = values(0, 150, 10, 50), .major = values(0, 150, 50), .labelled = values(0, 150, 50),
                        .outer = 62, .numeral_radius = 44, .numeral_size = 10});
        grade(c, oil, {.minor = values(0, 15, 1, 5), .major = values(0, 15, 5), .labelled = values(0, 15, 5),
                       .outer = 44, .numeral_radius = 30, .numeral_size = 10});
        grade(c, fuel, {.minor = values(0, 1, 0.1, 0.5), .major = values(0, 1, 0.5), .labelled = {0, 0.5, 1},
                        .outer = 44, .numeral_radius = 30, .numeral_size = 10,
                        .label = [](double v) { return v == 0.5 ? std::string("0.5") : whole(v); }});
    };
    pack.add_lit_picture({kEmiFace, kEmiFaceNight}, kEmiSize.width, kEmiSize.height, [](Canvas &c) {
        round_face(kEmiSize, {100, 100}, 96)(c);
        // Each scale's name where its own needle never lies: the oil temperature's unit under its
        // pivot (its needle sweeps the upper arc), the pressures' names outside their scales.
        text(c, "°C", {100, 93}, 10, kWhiteInk);
        text(c, "БЕНЗ.", {36, 163}, 10, kWhiteInk);
        text(c, "МАСЛО", {166, 163}, 10, kWhiteInk);
        text(c, "КГ/СМ²", {100, 182}, 10, kWhiteInk);
    });
    pack.add_picture(kEmiScales, kEmiSize.width, kEmiSize.height, scales);
    pack.add_lit_picture({0, 0, kEmiMarks}, kEmiSize.width, kEmiSize.height, scales);
    needles(pack, kEmiOilTempNeedle, 0, kEmiOilTempNeedleLuminous, kEmiOilTempNeedleSize,
            pointer(kEmiOilTempNeedlePivot, kEmiOilTempNeedleSize));
    needles(pack, kEmiPressureNeedle, 0, kEmiPressureNeedleLuminous, kEmiPressureNeedleSize,
            pointer(kEmiPressureNeedlePivot, kEmiPressureNeedleSize, 0, 2.5));
}

// ---- Fuel

void fuel_gauge(ResourcePack &pack) {
    const Dial d = table_dial(kFuelTable, kFuelPivot, 1.0 / 1300);  // the face in litres
    const Grading g{.minor = values(0, 1300, 50, 100), .major = values(0, 1300, 100), .labelled = values(0, 1200, 300),
                    .outer = 62, .numeral_radius = 44, .label = [](double v) { return whole(v / 100); }};
    dial(pack, kFuelFace, kFuelFaceNight, kFuelMarks, kFuelSize,
         [](Canvas &c) {
             round_face(kFuelSize, {75, 75}, 72)(c);
             text(c, "БЕНЗИН", {75, 108}, 9, kWhiteInk);
             text(c, "Л×100", {75, 121}, 9, kWhiteInk);
         },
         [d, g](Canvas &c) {
             grade(c, d, g);
             draw_band(c, d, {.from = 0, .to = 55, .inner_radius = 58, .outer_radius = 62, .ink = {kRed, false}});
         });
    needles(pack, kFuelNeedle, kFuelNeedleNight, kFuelNeedleLuminous, kFuelNeedleSize,
            pointer(kFuelNeedlePivot, kFuelNeedleSize, 0, 2.5));
}

void fuel_lamps_and_selector(ResourcePack &pack) {
    pack.add_lit_picture({kFuelWarning, kFuelWarningNight}, kFuelWarningSize.width, kFuelWarningSize.height,
                         [](Canvas &c) {
                             fill_rect(c, kPlateInk, 0, 0, kFuelWarningSize.width, kFuelWarningSize.height);
                             for (double x : {20.5, 62.5}) draw_lamp(c, {.centre = {x, 23.5}, .radius = 16, .colour = kRed});
                         });
    pack.add_picture(kFuelWarningLit, kFuelWarningLampSize.width, kFuelWarningLampSize.height, [](Canvas &c) {
        draw_lamp(c, {.centre = {20.5, 20.5}, .radius = 16, .colour = kRed, .lit = true});
        text(c, "МАЛО", {20.5, 21}, 8, {kBlack, false});
    });
    const Point centre = centre_of(kFuelSelectorPivot);
    dial(pack, kFuelSelectorFace, kFuelSelectorFaceNight, kFuelSelectorMarks, kFuelSelectorSize,
         [centre](Canvas &c) {
             fill_rect(c, kPlateInk, 0, 0, kFuelSelectorSize.width, kFuelSelectorSize.height);
             disc(c, {kDarkGrey, false}, centre, 22);
         },
         [centre](Canvas &c) {
             text(c, "ОБА", {centre.x, 7}, 8);
             text(c, "ВЫКЛ", {centre.x, 64}, 8);
             text(c, "Л", {6, centre.y}, 9);
             text(c, "П", {64, centre.y}, 9);
         });
    // The handle: a bar across the cock, its arrow at the short end (drawn pointing down).
    auto handle = [](Canvas &c) {
        cairo_t *cr = c.cr();
        const Point p = centre_of(kFuelSelectorHandlePivot);
        if (c.use({kRed, false})) {
            cairo_rectangle(cr, p.x - 5, 3, 10, p.y - 3);
            cairo_fill(cr);
        }
        if (c.use(kLuminousInk)) {
            cairo_move_to(cr, p.x - 8, p.y);
            cairo_line_to(cr, p.x + 8, p.y);
            cairo_line_to(cr, p.x, 76);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        disc(c, {kSteel, false}, p, 6);
    };
    pack.add_lit_picture({kFuelSelectorHandle, kFuelSelectorHandleNight, kFuelSelectorHandleLuminous},
                         kFuelSelectorHandleSize.width, kFuelSelectorHandleSize.height, handle);
}

// ---- Attitude indicator

// The horizon disc turns about its texture centre; the face's opening is the circle about that
// point, and every moving part shows only through it (the front covers the rest of the case).
// The miniature aircraft's bar at rest lies a few pixels below the turning point, so the horizon
// is drawn through the bar: level flight puts the horizon on the aircraft.
constexpr double kAgkOpening = 104;       // radius of the face's opening
constexpr double kAgkAircraftBar = 2.0;   // the bar's middle row in the aircraft picture
constexpr double kAgkDiscPerDegree = 2;   // the disc's offsets: 2 px a unit (scale 2)

Point agk_turning_point() { return centre_of(kAgkDiscCentre); }
double agk_horizon_below_turning_point() { return kAgkAircraftPos.y + kAgkAircraftBar - agk_turning_point().y; }

void attitude(ResourcePack &pack) {
    const Point centre = agk_turning_point();
    // Behind the moving parts: the dark face that shows wherever they leave the opening.
    pack.add_lit_picture({kAgkCase, kAgkCaseNight}, kAgkSize.width, kAgkSize.height, [centre](Canvas &c) {
        fill_rect(c, kPlateInk, 0, 0, kAgkSize.width, kAgkSize.height);
        disc(c, {kFaceBlack, false}, centre, kAgkOpening + 2);
    });
    // The pitch background: sky above, ground below, the boundary on the aircraft at pitch 0
    // (the strip's middle value); it only shows where a steep attitude moves the disc aside. At
    // night its luminous copy gives a coarse pitch scale down both edges, a tick every 10°.
    const double window = kAgkSize.height - kAgkHorizonPos.y;
    const double travel = kAgkPitchStripSize.height - window;
    const double rest_top = std::round(kAgkHorizonPos.y - travel / 2);
    const double boundary = kAgkAircraftPos.y + kAgkAircraftBar - rest_top;
    pack.add_lit_picture({kAgkPitchStrip, 0, kAgkPitchStripLuminous}, kAgkPitchStripSize.width,
                         kAgkPitchStripSize.height, [boundary, travel](Canvas &c) {
                             fill_rect(c, kSkyInk, 0, 0, kAgkPitchStripSize.width, boundary);
                             fill_rect(c, kGroundInk, 0, boundary, kAgkPitchStripSize.width,
                                       kAgkPitchStripSize.height - boundary);
                             for (int p = -80; p <= 80 && c.layer() == Layer::Luminous; p += 10) {
                                 const double y = boundary - p * travel / 180;
                                 for (double x : {0.0, kAgkPitchStripSize.width - 8.0})
                                     fill_rect(c, kLuminousInk, x, y - 0.75, 8, 1.5);
                             }
                         });
    // The horizon disc, drawn level: sky and ground, the horizon bar, a pitch line every 5° (2 px
    // a degree, as the disc's offsets move it) and the bank marks the fixed index reads.
    auto horizon = [](Canvas &c) {
        const Point m{kAgkDiscSize.width / 2 + 0.5, kAgkDiscSize.height / 2 + 0.5};
        const double h = m.y + agk_horizon_below_turning_point();
        cairo_t *cr = c.cr();
        for (bool sky : {true, false}) {
            if (!c.use(sky ? kSkyInk : kGroundInk)) continue;
            cairo_save(cr);
            cairo_rectangle(cr, 0, sky ? 0 : h, kAgkDiscSize.width, sky ? h : kAgkDiscSize.height - h);
            cairo_clip(cr);
            cairo_arc(cr, m.x, m.y, m.x - 1, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        fill_rect(c, kLuminousInk, m.x - 90, h - 1.25, 180, 2.5);
        for (int p = -30; p <= 30; p += 5) {
            if (p == 0) continue;
            const double y = h - p * kAgkDiscPerDegree;
            const double half = p % 10 == 0 ? 18 : 8;
            fill_rect(c, kLuminousInk, m.x - half, y - 0.6, 2 * half, 1.2);
            if (p % 10 == 0 && std::abs(p) <= 20)
                for (double side : {-1.0, 1.0})
                    text(c, whole(std::abs(p)), {m.x + side * (half + 8), y}, 8, kLuminousInk);
        }
        for (int b : {-60, -45, -30, -20, -10, 0, 10, 20, 30, 45, 60}) {
            const bool long_mark = b % 30 == 0;
            draw_marks(c, {m, [](double v) { return -90 + v; }},
                       {.at = {double(b)}, .outer_radius = 68, .length = long_mark ? 9.0 : 5.0,
                        .width = long_mark ? 2.2 : 1.4, .ink = kLuminousInk});
        }
    };
    pack.add_lit_picture({kAgkDisc, 0, kAgkDiscLuminous}, kAgkDiscSize.width, kAgkDiscSize.height, horizon);
    // The turn needle hangs from the top of the case; only its lower end shows, above the ball.
    auto turn_needle = [](Canvas &c) {
        const Point p = centre_of(kAgkTurnNeedlePivot);
        fill_rect(c, kLuminousInk, p.x + 196, p.y - 1.5, 28, 3);
        c.note(NeedleNote{p, {1, 0}, 0});
    };
    pack.add_lit_picture({kAgkTurnNeedle, 0, kAgkTurnNeedleLuminous}, kAgkTurnNeedleSize.width,
                         kAgkTurnNeedleSize.height, turn_needle);
    pack.add_lit_picture({kAgkCagedFlag, kAgkCagedFlagNight}, kAgkCagedFlagSize.width, kAgkCagedFlagSize.height,
                         [](Canvas &c) {
                             fill_rect(c, {kRed, false}, 0, 0, kAgkCagedFlagSize.width, kAgkCagedFlagSize.height);
                             text(c, "АРРЕТИР", {46.5, 17}, 12, kWhiteInk);
                         });
    // The miniature aircraft: wings either side of a centre dot, over the turning point's column.
    pack.add_lit_picture({kAgkAircraft, 0, kAgkAircraftLuminous}, kAgkAircraftSize.width, kAgkAircraftSize.height,
                         [centre](Canvas &c) {
                             const double x = centre.x - kAgkAircraftPos.x, y = kAgkAircraftBar;
                             for (double side : {-1.0, 1.0})
                                 fill_rect(c, {kYellow, true}, side > 0 ? x + 10 : x - 52, y - 1.25, 42, 2.5);
                             disc(c, {kYellow, true}, {x, y}, 2.5);
                         });
    // The front: the case round the opening with its bezel and knobs, the fixed bank index, the
    // turn needle's marks (0 and a standard-rate turn either way) and the ball's tube.
    const Dial turn = table_dial(kAgkTurnTable, kAgkTurnPos);
    const Dial ball = table_dial(kAgkBallTable, kAgkBallPos);
    pack.add_lit_picture({kAgkFront, kAgkFrontNight, kAgkFrontLuminous}, kAgkSize.width, kAgkSize.height,
                         [centre, turn, ball](Canvas &c) {
                             cairo_t *cr = c.cr();
                             if (c.use(kPlateInk)) {
                                 cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                                 cairo_rectangle(cr, 0, 0, kAgkSize.width, kAgkSize.height);
                                 cairo_arc(cr, centre.x, centre.y, kAgkOpening, 0, 2 * M_PI);
                                 cairo_fill(cr);
                                 cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                             }
                             ring(c, {kSteel, false}, centre, kAgkOpening + 2.5, 5);
                             for (Point s : {Point{10, 10}, Point{297, 10}, Point{10, 289}, Point{297, 289}})
                                 draw_screw(c, s, 5);
                             text(c, "АГК-47", {38, 26}, 12, kWhiteInk);
                             draw_knob(c, {.centre = {283, 150}, .radius = 20, .pointer = false});
                             draw_knob(c, {.centre = {27, 202}, .radius = 16, .pointer = true});
                             if (c.use(kLuminousInk)) {
                                 cairo_move_to(cr, centre.x - 5, centre.y - 75);
                                 cairo_line_to(cr, centre.x + 5, centre.y - 75);
                                 cairo_line_to(cr, centre.x, centre.y - 68.5);
                                 cairo_close_path(cr);
                                 cairo_fill(cr);
                             }
                             draw_marks(c, turn, {.at = {-750, 0, 750}, .outer_radius = 193, .length = 7, .width = 2,
                                                  .ink = kLuminousInk});
                             if (c.use({kWhite, false})) {
                                 const double a = ball.angle(-127), b = ball.angle(127);
                                 const double from = std::min(a, b) - 2, to = std::max(a, b) + 2;
                                 cairo_set_line_width(cr, 1.2);
                                 for (double r : {229.0, 247.0}) {
                                     cairo_new_sub_path(cr);
                                     cairo_arc(cr, ball.centre.x, ball.centre.y, r, from * M_PI / 180, to * M_PI / 180);
                                 }
                                 cairo_stroke(cr);
                             }
                             draw_marks(c, ball, {.at = {-30, 30}, .outer_radius = 247, .length = 18, .width = 1.2});
                         });
    // The ball on its long arm from above: only the ball is drawn.
    auto ball_picture = [](Canvas &c) { disc(c, {kBlack, false}, {238, 8}, 7.5), disc(c, {kWhite, true}, {238, 8}, 6); };
    pack.add_lit_picture({kAgkBall, kAgkBallNight}, kAgkBallSize.width, kAgkBallSize.height, ball_picture);
}

// ---- Compasses

// A compass card as a pilot knows it: С, 3, 6, В, ... clockwise round the card, heading H at
// -90 + H degrees with its numeral upright when H is at the top. The host turns a card
// anticlockwise by its rotation, so a card turned by the heading shows the heading under the top
// index.
void compass_rose(Canvas &c, Point centre, double radius, double numeral_size) {
    const Dial d{centre, [](double h) { return -90 + h; }};
    draw_marks(c, d, {.at = values(0, 350, 10), .outer_radius = radius, .length = radius * 0.12, .width = 2,
                      .ink = kLuminousInk});
    draw_marks(c, d, {.at = values(0, 355, 5, 10), .outer_radius = radius, .length = radius * 0.06, .width = 1.2,
                      .ink = kLuminousInk});
    for (int h = 0; h < 360; h += 30) {
        const std::string label = h == 0 ? "С" : h == 90 ? "В" : h == 180 ? "Ю" : h == 270 ? "З" : whole(h / 10);
        text(c, label, on_ray(centre, -90 + h, radius * 0.72), numeral_size, kLuminousInk, h);
    }
}

// A pointer drawn along its picture's x axis from the declared pivot: a shaft with a broad
// arrowhead at the pointing end (`towards` +1 right, -1 left), a short dark tail the other way.
struct ArrowPointer {
    PIXPOINT pivot;
    double towards;   // +1: the head at the right, -1: at the left
    double length;    // pivot to the arrowhead's point
    double head_length, head_width, shaft_width, tail;
    Ink ink;
};

void draw_arrow_pointer(Canvas &c, const ArrowPointer &a) {
    cairo_t *cr = c.cr();
    const Point p = centre_of(a.pivot);
    const double s = a.towards, base = a.length - a.head_length;
    if (c.layer() == Layer::Day && a.tail > 0) fill_rect(c, {kDarkGrey, false}, s > 0 ? p.x - a.tail : p.x, p.y - 1.5, a.tail, 3);
    if (c.use(a.ink)) {
        cairo_rectangle(cr, s > 0 ? p.x : p.x - base, p.y - a.shaft_width / 2, base, a.shaft_width);
        cairo_fill(cr);
        cairo_move_to(cr, p.x + s * base, p.y - a.head_width / 2);
        cairo_line_to(cr, p.x + s * a.length, p.y);
        cairo_line_to(cr, p.x + s * base, p.y + a.head_width / 2);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    if (c.layer() == Layer::Day) disc(c, {kDarkGrey, false}, p, 3);
    c.note(NeedleNote{p, {s, 0}, 3});
}

void gyro_induction_compass(ResourcePack &pack) {
    const Point centre = centre_of(kGikPivot);
    pack.add_picture(kGikCase, kGikSize.width, kGikSize.height, round_face(kGikSize, centre, 72));
    const Point card_centre{kGikCardSize.width / 2 + 0.5, kGikCardSize.height / 2 + 0.5};
    pack.add_lit_picture({kGikCard, kGikCardNight, kGikCardLuminous}, kGikCardSize.width, kGikCardSize.height,
                         [card_centre](Canvas &c) { compass_rose(c, card_centre, 115, 24); });
    pack.add_lit_picture({kGikFront, kGikFrontNight, kGikFrontLuminous}, kGikSize.width, kGikSize.height,
                         [centre](Canvas &c) {
                             ring(c, {kSteel, false}, centre, 74, 4);
                             if (c.use(kLuminousInk)) {
                                 cairo_move_to(c.cr(), centre.x - 5, 3);
                                 cairo_line_to(c.cr(), centre.x + 5, 3);
                                 cairo_line_to(c.cr(), centre.x, 12);
                                 cairo_close_path(c.cr());
                                 cairo_fill(c.cr());
                             }
                             draw_knob(c, {.centre = {16, 135}, .radius = 12, .pointer = false});
                             text(c, "ГИК-1", {centre.x, 100}, 8, kWhiteInk);
                         });
    // The course pointer turns clockwise by (setter - heading - error) from pointing right, so at
    // course 0 (setter 90) its left end points at С: the head is at the left, the longer side. It
    // ends inside the ring of numerals, so the course's own numeral stays readable.
    const ArrowPointer course{.pivot = kGikCoursePivot, .towards = -1, .length = 41, .head_length = 12,
                              .head_width = 12, .shaft_width = 3, .tail = 12, .ink = {kYellow, true}};
    pack.add_lit_picture({kGikCourse, kGikCourseNight, kGikCourseLuminous}, kGikCourseSize.width,
                         kGikCourseSize.height, [course](Canvas &c) { draw_arrow_pointer(c, course); });
    // The bearing pointer turns by (bearing - 90): at bearing 0 its right end points up. A long
    // fine blade to the scale's marks, its dark counterweight a quarter as long.
    needles(pack, kGikBearing, kGikBearingNight, kGikBearingLuminous, kGikBearingSize,
            {.pivot = kGikBearingPivot, .length = 52, .tail = 13, .width = 3, .tip_width = 1, .tail_width = 4,
             .hub_radius = 4});
}

void slaving_button(ResourcePack &pack) {
    pack.add_lit_picture({kSoglButton, kSoglButtonNight, kSoglButtonLuminous}, kSoglSize.width, kSoglSize.height,
                         [](Canvas &c) {
                             fill_rect(c, kPlateInk, 0, 0, kSoglSize.width, kSoglSize.height);
                             draw_push_button(c, {.centre = {53.5, 50.5}, .radius = 30});
                             text(c, "СОГЛ.", {53.5, 96}, 10);
                         });
}

// The strips of "GIK_Ext": 2.5 pixels a degree, a heading H at 100 + 2.5 H (the window's middle
// when the strip shows H).
constexpr double kStripPixelsPerDegree = 2.5;
void gik_strips(ResourcePack &pack) {
    pack.add_picture(kGikExtCase, kGikExtSize.width, kGikExtSize.height, [](Canvas &c) {
        fill_rect(c, kPlateInk, 0, 0, kGikExtSize.width, kGikExtSize.height);
        fill_rect(c, {kFaceBlack, false}, 0, 0, kGikExtSize.width, 55);
    });
    auto card = [](Canvas &c) {
        for (int h = -40; h <= 400; h += 5) {
            const double x = 100 + kStripPixelsPerDegree * h;
            const bool ten = h % 10 == 0;
            fill_rect(c, kLuminousInk, x - 0.75, 0, 1.5, ten ? 14 : 8);
            if (h % 30 == 0) {
                const int w = ((h % 360) + 360) % 360;
                const std::string label = w == 0 ? "С" : w == 90 ? "В" : w == 180 ? "Ю" : w == 270 ? "З" : whole(w / 10);
                text(c, label, {x, 30}, 16);
            }
        }
    };
    pack.add_lit_picture({kGikExtCardStrip, 0, kGikExtCardStripLuminous}, kGikExtStripSize.width,
                         kGikExtStripSize.height, card);
    auto course = [](Canvas &c) {
        for (double x : {100.0, 100 + 360 * kStripPixelsPerDegree}) {
            if (!c.use({kYellow, true})) return;
            cairo_move_to(c.cr(), x - 7, 55);
            cairo_line_to(c.cr(), x + 7, 55);
            cairo_line_to(c.cr(), x, 41);
            cairo_close_path(c.cr());
            cairo_fill(c.cr());
        }
    };
    pack.add_lit_picture({kGikExtCourseStrip, 0, kGikExtCourseStripLuminous}, kGikExtStripSize.width,
                         kGikExtStripSize.height, course);
    pack.add_lit_picture({kGikExtFront, kGikExtFrontNight, kGikExtFrontLuminous}, kGikExtSize.width, kGikExtSize.height,
                         [](Canvas &c) {
                             fill_rect(c, kLuminousInk, 99, 0, 2, 55);
                             text(c, "КУРС", {100, 67}, 10);
                         });
}

// The drum of "GPK": the drum value v shows at 49 + v x 1072 / 360 (the window's middle) and
// the gauge gives v = 360 - heading, so the heading 360 - v is written there: the window reads
// the heading, and as a right turn moves the drum rightwards, the higher numbers come in from
// the left. The second drum is numbered in tens of degrees.
void semi_compass(ResourcePack &pack) {
    pack.add_lit_picture({kGpkCase, kGpkCaseNight}, kGpkSize.width, kGpkSize.height, [](Canvas &c) {
        fill_rect(c, kPlateInk, 0, 0, kGpkSize.width, kGpkSize.height);
        fill_rect(c, {kFaceBlack, false}, 7, 0, 98, 30);
        text(c, "ГПК-48", {52, 45}, 10, kWhiteInk);
        draw_knob(c, {.centre = {14.5, 109}, .radius = 10, .pointer = false});
    });
    const double per_degree = (kGpkDrumSize.width - (kGpkSize.width - kGpkDrumPos.x)) / 360.0;
    auto drum = [per_degree](bool tens) {
        return [per_degree, tens](Canvas &c) {
            fill_rect(c, {{0.1, 0.1, 0.1}, false}, 0, 0, kGpkDrumSize.width, kGpkDrumSize.height);
            for (int h = -15; h <= 375; h += 5) {
                const double x = 49 + per_degree * h;
                fill_rect(c, kLuminousInk, x - 0.6, 0, 1.2, h % 10 == 0 ? 9 : 5);
                if (h % (tens ? 10 : 30) == 0) {
                    const int w = ((360 - h) % 360 + 360) % 360;
                    text(c, tens ? whole(w / 10) : whole(w), {x, 19}, tens ? 10 : 11);
                }
            }
        };
    };
    pack.add_lit_picture({kGpkDrum, 0, kGpkDrumLuminous}, kGpkDrumSize.width, kGpkDrumSize.height, drum(false));
    pack.add_lit_picture({kGpkDrum2, 0, kGpkDrum2Luminous}, kGpkDrumSize.width, kGpkDrumSize.height, drum(true));
    pack.add_lit_picture({kGpkCagedFlag, kGpkCagedFlagNight}, kGpkCagedFlagSize.width, kGpkCagedFlagSize.height,
                         [](Canvas &c) { fill_rect(c, {kRed, false}, 1, 1, 13, 13); });
    pack.add_lit_picture({kGpkFront, kGpkFrontNight, kGpkFrontLuminous}, kGpkSize.width, kGpkSize.height,
                         [](Canvas &c) {
                             fill_rect(c, kLuminousInk, 55, 0, 2, 12);
                             if (c.use({kSteel, false})) {
                                 cairo_set_line_width(c.cr(), 2);
                                 cairo_rectangle(c.cr(), 7, 0.5, 97, 30);
                                 cairo_stroke(c.cr());
                             }
                         });
}

// ---- Air data and clock

void altimeter(ResourcePack &pack) {
    const Point centre = centre_of(kAltPivot);
    pack.add_lit_picture({kAltFace, kAltFaceNight}, kAltSize.width, kAltSize.height, [centre](Canvas &c) {
        round_face(kAltSize, centre, 72)(c);
        draw_knob(c, {.centre = {75, 158}, .radius = 16, .pointer = false});
        text(c, "◄", {60, 158}, 9, kWhiteInk);
        text(c, "►", {90, 158}, 9, kWhiteInk);
    });
    // The pressure scale, seen through the window at the bottom of the dial: 3° a millimetre of
    // mercury, 760 at the bottom, rising clockwise. The host turns it anticlockwise by 3° a
    // millimetre above 760, which brings the set pressure to the window.
    const Point baro{kAltBaroScaleSize.width / 2 + 0.5, kAltBaroScaleSize.height / 2 + 0.5};
    auto pressure = [baro](Canvas &c) {
        const Dial d{baro, [](double mm) { return 90 + (mm - 760) * 3; }};
        // A turn of the scale is 120 millimetres: 700 to 819.
        draw_marks(c, d, {.at = values(700, 815, 5), .outer_radius = 108, .length = 10, .width = 1.6, .ink = kWhiteInk});
        draw_marks(c, d, {.at = values(700, 819, 1, 5), .outer_radius = 108, .length = 6, .width = 1.2, .ink = kWhiteInk});
        // Each numeral upright when the turning scale brings it to the window.
        for (double mm : values(700, 810, 10)) text(c, whole(mm), on_ray(baro, d.angle(mm), 88), 18, kWhiteInk, d.angle(mm) - 90);
    };
    pack.add_lit_picture({kAltBaroScale, kAltBaroScaleNight}, kAltBaroScaleSize.width, kAltBaroScaleSize.height,
                         pressure);
    // The dial: a ring of numerals, a window for the pressure scale at the bottom.
    const Dial d = range_dial(kAltPivot, 0, -90, 10, 270);
    auto numbers = [centre, d](Canvas &c) {
        if (c.use({kFaceBlack, false})) {
            cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
            cairo_arc(c.cr(), centre.x, centre.y, 72, 0, 2 * M_PI);
            cairo_rectangle(c.cr(), centre.x - 16, centre.y + 38, 32, 16);
            cairo_fill(c.cr());
        }
        grade(c, d, {.minor = values(0, 10, 0.2, 1), .major = values(0, 9, 1), .labelled = values(0, 9, 1), .outer = 70,
                     .numeral_radius = 52, .numeral_size = 13});
        text(c, "ВД-10", {centre.x, centre.y + 27}, 8, kWhiteInk);  // below the hands at rest
    };
    pack.add_lit_picture({kAltDial, kAltDialNight, kAltDialLuminous}, kAltSize.width, kAltSize.height, numbers);
    auto index = [](PIXPOINT pivot, Size s) {
        return [pivot, s](Canvas &c) {
            if (!c.use({kRed, true})) return;
            cairo_move_to(c.cr(), s.width - 1, pivot.y + 0.5);
            cairo_line_to(c.cr(), s.width - 9, pivot.y - 2.5);
            cairo_line_to(c.cr(), s.width - 9, pivot.y + 3.5);
            cairo_close_path(c.cr());
            cairo_fill(c.cr());
        };
    };
    pack.add_picture(kAltThousandsIndex, kAltThousandsIndexSize.width, kAltThousandsIndexSize.height,
                     index(kAltThousandsIndexPivot, kAltThousandsIndexSize));
    pack.add_lit_picture({0, 0, kAltThousandsIndexLuminous}, kAltThousandsIndexSize.width, kAltThousandsIndexSize.height,
                         index(kAltThousandsIndexPivot, kAltThousandsIndexSize));
    pack.add_picture(kAltHundredsIndex, kAltHundredsIndexSize.width, kAltHundredsIndexSize.height,
                     index(kAltHundredsIndexPivot, kAltHundredsIndexSize));
    pack.add_lit_picture({0, 0, kAltHundredsIndexLuminous}, kAltHundredsIndexSize.width, kAltHundredsIndexSize.height,
                         index(kAltHundredsIndexPivot, kAltHundredsIndexSize));
    needles(pack, kAltShort, kAltShortNight, kAltShortLuminous, kAltShortSize,
            pointer(kAltShortPivot, kAltShortSize, 10, 6));
    needles(pack, kAltLong, kAltLongNight, kAltLongLuminous, kAltLongSize, pointer(kAltLongPivot, kAltLongSize, 14, 3.5));
}

void airspeed(ResourcePack &pack) {
    const Dial d = table_dial(kAirSpeedTable, kAirSpeedPivot);
    const Grading g{.minor = values(50, 450, 10, 50), .major = values(0, 450, 50), .labelled = values(50, 450, 50),
                    .outer = 70, .numeral_radius = 50, .label = [](double v) { return whole(v / 10); }};
    dial(pack, kAirSpeedFace, kAirSpeedFaceNight, kAirSpeedMarks, kAirSpeedSize,
         [](Canvas &c) {
             round_face(kAirSpeedSize, {75.5, 75.5}, 72)(c);
             // Under the hub: the needle lies there only beyond 230 km/h.
             text(c, "КМ/Ч ×10", {75.5, 104}, 9, kWhiteInk);
         },
         [d, g](Canvas &c) { grade(c, d, g); });
    needles(pack, kAirSpeedNeedle, kAirSpeedNeedleNight, 0, kAirSpeedNeedleSize,
            pointer(kAirSpeedNeedlePivot, kAirSpeedNeedleSize, 12, 4));
    needles(pack, 0, 0, kAirSpeedNeedleLuminous, kAirSpeedNeedleSize,
            pointer(kAirSpeedLuminousPivot, kAirSpeedNeedleSize, 12, 4));
}

void variometer(ResourcePack &pack) {
    const Dial d = range_dial(kVarioPivot, -10, -360, 10, 0);
    const Grading g{.minor = values(-10, 10, 1, 5), .major = values(-10, 10, 5), .labelled = {-10, -5, 0, 5, 10},
                    .outer = 70, .numeral_radius = 50,
                    .label = [](double v) { return whole(std::fabs(v)); }};
    dial(pack, kVarioFace, kVarioFaceNight, kVarioMarks, kVarioSize,
         [](Canvas &c) {
             round_face(kVarioSize, {75.5, 75.5}, 72)(c);
             // In the right half, between 5 and 10 either way, where the needle seldom lies.
             text(c, "ПОДЪЕМ", {99, 50}, 9, kWhiteInk);
             text(c, "СПУСК", {99, 101}, 9, kWhiteInk);
             text(c, "М/С", {104, 113}, 9, kWhiteInk);
         },
         [d, g](Canvas &c) { grade(c, d, g); });
    needles(pack, kVarioNeedle, kVarioNeedleNight, kVarioNeedleLuminous, kVarioNeedleSize,
            pointer(kVarioNeedlePivot, kVarioNeedleSize, 14, 4));
}

void clock(ResourcePack &pack) {
    const Point centre = centre_of(kClockCentre), upper = centre_of(kClockUpperCentre), lower = centre_of(kClockLowerCentre);
    pack.add_lit_picture({kClockFace, kClockFaceNight}, kClockSize.width, kClockSize.height, [centre](Canvas &c) {
        fill_rect(c, kPlateInk, 0, 0, kClockSize.width, kClockSize.height);
        draw_face(c, centre, 98);
        draw_push_button(c, {.centre = {16, 155}, .radius = 10});
        draw_push_button(c, {.centre = {196, 155}, .radius = 10});
    });
    const Dial hours = range_dial(kClockCentre, 0, -90, 12, 270);
    const Dial upper_dial = range_dial(kClockUpperCentre, 0, -90, 12, 270);
    const Dial lower_dial = range_dial(kClockLowerCentre, 0, -90, 60, 270);
    auto dials = [=](Canvas &c) {
        draw_marks(c, hours, {.at = values(0, 11, 1), .outer_radius = 96, .length = 9, .width = 2.5, .ink = kLuminousInk});
        draw_marks(c, hours, {.at = values(0, 59.8, 0.2, 1), .outer_radius = 96, .length = 4, .width = 1, .ink = kLuminousInk});
        draw_numerals(c, hours, {.at = {3, 9}, .radius = 76, .size = 16, .ink = kLuminousInk});
        draw_numerals(c, hours, {.at = {12}, .radius = 76, .size = 16, .ink = kLuminousInk});
        for (const Point &p : {upper, lower}) ring(c, kLuminousInk, p, 19, 1);
        draw_marks(c, lower_dial, {.at = values(0, 55, 5), .outer_radius = 19, .length = 4, .width = 1.2, .ink = kLuminousInk});
        draw_marks(c, upper_dial, {.at = values(0, 11, 1), .outer_radius = 19, .length = 4, .width = 1.2, .ink = kLuminousInk});
        // Beside its dial: the hands at rest cover the line through the middle.
        draw_label(c, {.text = "ПОЛЕТ", .at = {upper.x + 23, upper.y}, .size = 11, .font = Font::CondensedBold,
                       .ink = kLuminousInk, .anchor = Anchor::Left});
        draw_label(c, {.text = "СЕК", .at = {lower.x + 23, lower.y}, .size = 11, .font = Font::CondensedBold,
                       .ink = kLuminousInk, .anchor = Anchor::Left});
    };
    pack.add_picture(kClockDial, kClockSize.width, kClockSize.height, dials);
    pack.add_lit_picture({0, 0, kClockMarks}, kClockSize.width, kClockSize.height, dials);
    // The flight-timer button's window: white reset, green running, red stopped.
    const Colour states[3] = {kWhite, {0.2, 0.8, 0.3}, kRed};
    for (int s = 0; s < 3; ++s)
        pack.add_lit_picture({kClockButton + s, kClockButtonNight + s}, kClockButtonSize.width, kClockButtonSize.height,
                             [colour = states[s]](Canvas &c) { disc(c, {colour, false}, {6, 5.5}, 4.5); });
    auto bar = [](PIXPOINT pivot, Size s, double width, double tail) {
        return Needle{.pivot = pivot, .length = s.width - pivot.x - 1.0, .tail = tail, .width = width, .tip_width = width * 0.6,
                      .tail_width = width, .hub_radius = std::min(s.height / 2.0 - 0.5, width), .shape = NeedleShape::Bar};
    };
    needles(pack, kClockSubShort, 0, kClockSubShortLuminous, kClockSubShortSize, bar(kClockSubShortPivot, kClockSubShortSize, 2.5, 0));
    needles(pack, kClockSubLong, 0, kClockSubLongLuminous, kClockSubLongSize, bar(kClockSubLongPivot, kClockSubLongSize, 1.6, 3));
    needles(pack, kClockHour, 0, kClockHourLuminous, kClockHourSize, bar(kClockHourPivot, kClockHourSize, 6, 0));
    needles(pack, kClockMinute, 0, kClockMinuteLuminous, kClockMinuteSize, bar(kClockMinutePivot, kClockMinuteSize, 4.5, 6));
    needles(pack, kClockSecond, 0, kClockSecondLuminous, kClockSecondSize, bar(kClockSecondPivot, kClockSecondSize, 1.5, 4));
}

// ---- Radio altimeter

void radio_altimeter(ResourcePack &pack) {
    const Dial d = table_dial(kRvTable, kRvPivot);
    const Grading g{.minor = {10, 30, 50, 70, 90, 250, 500},
                    .major = {0, 20, 40, 60, 80, 100, 150, 200, 300, 400, 600},
                    .labelled = {0, 20, 40, 60, 100, 200, 300, 400, 600},
                    .outer = 70, .numeral_radius = 50, .numeral_size = 10};
    dial(pack, kRvFace, kRvFaceNight, kRvMarks, kRvSize,
         [](Canvas &c) {
             round_face(kRvSize, {75.5, 75.5}, 72)(c);
             text(c, "РВ-УМ", {75.5, 96}, 10, kWhiteInk);
             text(c, "М", {75.5, 109}, 10, kWhiteInk);
         },
         [d, g](Canvas &c) { grade(c, d, g); });
    needles(pack, kRvNeedle, kRvNeedleNight, kRvNeedleLuminous, kRvNeedleSize, pointer(kRvNeedlePivot, kRvNeedleSize, 12, 4));

    // The warning knob: nine positions 30° apart from three o'clock, each its height.
    const Point knob = centre_of(kRvKnobPivot);
    const char *heights[] = {"-50", "0", "50", "100", "150", "200", "250", "300", "400"};
    dial(pack, kRvKnobFace, kRvKnobFaceNight, kRvKnobMarks, kRvKnobFaceSize,
         round_face(kRvKnobFaceSize, knob, 72),
         [knob, &heights](Canvas &c) {
             for (int k = 0; k < 9; ++k) {
                 text(c, heights[k], on_ray(knob, 30.0 * k, 58), 10);
                 disc(c, kLuminousInk, on_ray(knob, 30.0 * k, 45), 1.5);
             }
             // In the quarter the nine positions leave free, up and to the right.
             text(c, "ОПАСН.", {knob.x + 26, 22}, 11, kWhiteInk);
             text(c, "ВЫСОТА", {knob.x + 40, 35}, 11, kWhiteInk);
         });
    auto knob_picture = [](Canvas &c) {
        const Point p = centre_of(kRvKnobNeedlePivot);
        draw_knob(c, {.centre = p, .radius = 26, .pointer = false});
        if (c.use(kLuminousInk)) {
            cairo_set_line_width(c.cr(), 3);
            cairo_move_to(c.cr(), p.x + 10, p.y);
            cairo_line_to(c.cr(), p.x + 44, p.y);
            cairo_stroke(c.cr());
        }
    };
    pack.add_lit_picture({kRvKnob, kRvKnobNight, kRvKnobLuminous}, kRvKnobSize.width, kRvKnobSize.height, knob_picture);
}

// ---- Cowl flaps, trims and flaps

void flaps_and_trims(ResourcePack &pack) {
    auto plate = [](Size s, const char *label) {
        return [s, label](Canvas &c) {
            fill_rect(c, kPlateInk, 0, 0, s.width, s.height);
            if (label) text(c, label, {s.width / 2.0, s.height - 4.0}, 5, kWhiteInk);
        };
    };
    pack.add_picture(kCowlKeyPlate, kPultLeverSize.width, kPultLeverSize.height, plate(kPultLeverSize, nullptr));
    pack.add_picture(kTrimKeyPlate, kTrimKeySize.width, kTrimKeySize.height, plate(kTrimKeySize, nullptr));
    // Rudder and aileron trim switches: a lever thrown left (0), centred (1) or right (2).
    for (int s = 0; s < 3; ++s)
        pack.add_lit_picture({kTrimLever + s, kTrimLeverNight + s, kTrimLeverLuminous + s}, kTrimKeySize.width,
                             kTrimKeySize.height, [s](Canvas &c) {
                                 const Point p{14, 13.5};
                                 cairo_t *cr = c.cr();
                                 cairo_save(cr);
                                 cairo_translate(cr, p.x, p.y);
                                 cairo_rotate(cr, M_PI / 2);
                                 cairo_translate(cr, -p.x, -p.y);
                                 draw_lever_switch(c, {.centre = p, .size = 10, .up = s == 2, .lever_length = s == 1 ? 0.01 : 10});
                                 cairo_restore(cr);
                                 if (c.layer() == Layer::Luminous) disc(c, kLuminousInk, {p.x + (s - 1) * 10.0, p.y}, 2);
                             });
    // The cowl-flap indicator: a slot from closed (bottom) to open (up and to the left).
    pack.add_lit_picture({kCowlIndicator, kCowlIndicatorNight}, kCowlIndicatorSize.width, kCowlIndicatorSize.height,
                         [](Canvas &c) {
                             fill_rect(c, kPlateInk, 0, 0, kCowlIndicatorSize.width, kCowlIndicatorSize.height);
                             if (c.use(kWhiteInk)) {
                                 cairo_set_line_width(c.cr(), 1.5);
                                 cairo_move_to(c.cr(), kCowlPointerPos.x + 5.5, kCowlPointerPos.y + 5.5);
                                 cairo_line_to(c.cr(), kCowlPointerPos.x + 5.5 - 29 * 0.25, kCowlPointerPos.y + 5.5 - 80);
                                 cairo_stroke(c.cr());
                             }
                             text(c, "ЗАКР", {30, 90}, 7, kWhiteInk);
                             text(c, "ОТКР", {30, 8}, 7, kWhiteInk);
                             text(c, "ЖАЛЮЗИ", {30, 50}, 6, kWhiteInk, -90);
                         });
    pack.add_lit_picture({kCowlPointer, kCowlPointerNight}, kCowlPointerSize.width, kCowlPointerSize.height,
                         [](Canvas &c) { disc(c, {kYellow, false}, {5.5, 5.5}, 5); });
    // Flap and oil-cooler-flap dials: half a turn from the top, clockwise.
    const Dial wing = range_dial(kFlapsPivot, 0, -90, 16384 * 0.010988, -90 + 16384 * 0.010988);
    const Dial oil = range_dial(kFlapsPivot, 0, -90, 100, 90);
    auto flap_face = [](const char *title) {
        return [title](Canvas &c) {
            round_face(kFlapsSize, {75.5, 75.5}, 72)(c);
            text(c, title, {55, 110}, 9, kWhiteInk);
        };
    };
    dial(pack, kFlapsFace, kFlapsFaceNight, kFlapsMarks, kFlapsSize, flap_face("ЩИТКИ"), [wing](Canvas &c) {
        // The angle rule in degrees of the host's flap units; marks every tenth of the travel.
        grade(c, wing, {.minor = values(0, 180, 9, 45), .major = values(0, 180, 45), .labelled = values(0, 180, 45),
                        .outer = 70, .numeral_radius = 52,
                        .label = [](double v) { return whole(v / 180 * 50); }});
    });
    dial(pack, kOilFlapsFace, kOilFlapsFaceNight, kOilFlapsMarks, kFlapsSize, flap_face("МАСЛОРАД."), [oil](Canvas &c) {
        grade(c, oil, {.minor = values(0, 100, 10, 50), .major = values(0, 100, 50), .labelled = values(0, 100, 50),
                       .outer = 70, .numeral_radius = 52});
    });
    needles(pack, kFlapsNeedle, kFlapsNeedleNight, kFlapsNeedleLuminous, kFlapsNeedleSize,
            pointer(kFlapsNeedlePivot, kFlapsNeedleSize, 14, 4));
    // Trim lamps: rudder, elevator, aileron from the top.
    pack.add_lit_picture({kTrimLampPlate, kTrimLampPlateNight}, kTrimLampSize.width, kTrimLampSize.height,
                         [](Canvas &c) {
                             fill_rect(c, kPlateInk, 0, 0, kTrimLampSize.width, kTrimLampSize.height);
                             for (double y : {7.5, 32.5, 57.5}) disc(c, {{0.1, 0.25, 0.1}, false}, {9.5, y}, 6);
                             text(c, "Н", {10, 20}, 6, kWhiteInk);
                             text(c, "В", {10, 45}, 6, kWhiteInk);
                             text(c, "Э", {10, 70}, 6, kWhiteInk);
                             text(c, "ТРИМ", {10, 81}, 5, kWhiteInk);
                         });
    pack.add_picture(kTrimLampLit, kTrimLampLitSize.width, kTrimLampLitSize.height,
                     [](Canvas &c) { draw_lamp(c, {.centre = {9.5, 7.5}, .radius = 7, .colour = {0.2, 0.9, 0.3}, .lit = true}); });
    // The flap button: released (0) or lit while the flaps go up (1).
    pack.add_picture(kFlapsKeyPlate, kFlapsKeyPlateSize.width, kFlapsKeyPlateSize.height, [](Canvas &c) {
        fill_rect(c, kPlateInk, 0, 0, kFlapsKeyPlateSize.width, kFlapsKeyPlateSize.height);
        text(c, "ЩИТКИ", {13, 50}, 6, kWhiteInk);
        text(c, "УБОРКА", {13, 60}, 6, kWhiteInk);
    });
    for (int s = 0; s < 2; ++s)
        pack.add_lit_picture({kFlapsKeyButton + s, kFlapsKeyButtonNight + s}, kFlapsKeyButtonSize.width,
                             kFlapsKeyButtonSize.height, [s](Canvas &c) {
                                 draw_push_button(c, {.centre = {13.5, 11.5}, .radius = 10,
                                                      .colour = s ? Colour{0.9, 0.6, 0.1} : kDarkGrey, .pressed = s == 1});
                             });
}

}  // namespace

void describe_instrument_artwork(ResourcePack &pack) {
    cylinder_head(pack);
    air_thermometers(pack);
    manifold_pressure(pack);
    tachometer(pack);
    engine_indicator(pack);
    fuel_gauge(pack);
    fuel_lamps_and_selector(pack);
    attitude(pack);
    gyro_induction_compass(pack);
    slaving_button(pack);
    gik_strips(pack);
    semi_compass(pack);
    altimeter(pack);
    airspeed(pack);
    variometer(pack);
    clock(pack);
    radio_altimeter(pack);
    flaps_and_trims(pack);
}

}  // namespace artwork
