// Artwork of the main panel's switches, lamps, meters and throttle quadrant, and its three
// recordings. Pictures are drawn at the sizes and about the points the gauges declare
// (pictures.h); lit pictures get their night copy (darkened) and luminous copy from one drawing.
#include "artwork.h"
#include "instrument_art.h"
#include "pictures.h"
#include "recordings.h"

#include <cmath>
#include <string>

namespace artwork {

using namespace main_panel::pictures;
namespace rec = main_panel::recordings;

namespace {

constexpr Ink kPlateInk{kPlateBlack, false};
constexpr Ink kLabelInk = kWhiteInk;

void fill_rect(Canvas &c, const Ink &ink, double x, double y, double w, double h) {
    if (!c.use(ink)) return;
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_fill(c.cr());
}

void plate(Canvas &c, Size s) {
    fill_rect(c, kPlateInk, 0, 0, s.width, s.height);
    if (c.use({kDarkGrey, false})) {
        cairo_set_line_width(c.cr(), 1);
        cairo_rectangle(c.cr(), 0.5, 0.5, s.width - 1, s.height - 1);
        cairo_stroke(c.cr());
    }
}

void label(Canvas &c, const std::string &text, Point at, double size, double degrees = 0, Ink ink = kLabelInk) {
    draw_label(c, {.text = text, .at = at, .size = size, .font = Font::CondensedBold, .ink = ink, .degrees = degrees});
}

// ---- Breaker levers: state 0 down (off), 1 seen end-on, 2 up (on). The luminous copy is the
// glowing tip of the lever only.
void lever(Canvas &c, Size s, int state) {
    const Point pivot{s.width / 2.0, s.height / 2.0};
    const double nut = std::min(s.width, s.height) * 0.7;
    const double length = state == 1 ? 0.01 : s.height * 0.36;
    draw_lever_switch(c, {.centre = pivot, .size = nut, .up = state == 2, .lever_length = length});
    if (c.layer() == Layer::Luminous && c.use(kLuminousInk)) {
        const double tip_y = state == 1 ? pivot.y : pivot.y + (state == 2 ? -length : length);
        cairo_arc(c.cr(), pivot.x, tip_y, nut * 0.22, 0, 2 * M_PI);
        cairo_fill(c.cr());
    }
}

void add_levers(ResourcePack &pack, uint32_t day, uint32_t night, uint32_t luminous, Size s) {
    for (int state = 0; state < 3; ++state)
        pack.add_lit_picture({day + state, night + state, luminous + state}, s.width, s.height,
                             [s, state](Canvas &c) { lever(c, s, state); });
}

void breaker_plates(ResourcePack &pack) {
    pack.add_picture(kAzsPanelPlate, kAzsPanelSize.width, kAzsPanelSize.height, [](Canvas &c) {
        plate(c, kAzsPanelSize);
        const char *labels[] = {"ПВД", "УФО", "УКВ", "АРК", "МРП", "РВ"};
        for (int k = 0; k < 6; ++k) label(c, labels[k], {kAzsPanelPitch * k + (k == 0 ? 10.0 : 8.0), 43}, 7.5);
    });
    pack.add_picture(kAzsPultPlate, kAzsPultSize.width, kAzsPultSize.height, [](Canvas &c) {
        plate(c, kAzsPultSize);
        const char *labels[] = {"ГЕНЕР", "АККУМ", "ГИК", "АГК", "ТОПЛ", "ЭМИ", "ЗАКР", "ТЕМП."};
        for (int i = 0; i < 8; ++i) label(c, labels[i], {kAzsPultPitch * i + 15.0, 36}, 7);
    });
    pack.add_picture(kAzsLightsPlate, kAzsLightsSize.width, kAzsLightsSize.height, [](Canvas &c) {
        plate(c, kAzsLightsSize);
        label(c, "ФАРА ПОС.", {8, 51}, 7, -90);
        label(c, "ФАРА РУЛЬ.", {8, 118}, 7, -90);
        label(c, "АНО", {8, 184}, 7, -90);
    });
    pack.add_picture(kSingleBreakerPlate, kSingleBreakerSize.width, kSingleBreakerSize.height,
                     [](Canvas &c) { plate(c, kSingleBreakerSize); });
    add_levers(pack, kLever, kLeverNight, kLeverLuminous, kLeverSize);
    add_levers(pack, kPultLever, kPultLeverNight, kPultLeverLuminous, kPultLeverSize);
}

// ---- Lamps: the lens unlit (day and night copies) and the lit lens drawn over it.
void lamps(ResourcePack &pack) {
    const Point centre{kLampSize.width / 2.0, kLampSize.height / 2.0};
    pack.add_lit_picture({kLampLens, kLampLensNight}, kLampSize.width, kLampSize.height,
                         [centre](Canvas &c) { draw_lamp(c, {.centre = centre, .radius = 24, .colour = kRed}); });
    pack.add_picture(kLampLit, kLampSize.width, kLampSize.height, [centre](Canvas &c) {
        draw_lamp(c, {.centre = centre, .radius = 24, .colour = kRed, .lit = true});
    });
    const Point marker{kMarkerLampSize.width / 2.0, 39.5};
    const Colour white{0.95, 0.95, 0.9};
    pack.add_lit_picture({kWhiteLens, kWhiteLensNight}, kMarkerLampSize.width, kMarkerLampSize.height,
                         [marker, white](Canvas &c) {
                             plate(c, kMarkerLampSize);
                             label(c, "МАРКЕР", {marker.x, 10}, 8);
                             draw_lamp(c, {.centre = marker, .radius = 18, .colour = white});
                         });
    pack.add_picture(kWhiteLit, kMarkerLampSize.width, kMarkerLampSize.height, [marker, white](Canvas &c) {
        draw_lamp(c, {.centre = marker, .radius = 18, .colour = white, .lit = true});
    });
}

// ---- Meters
void meter_needles(ResourcePack &pack, uint32_t day, uint32_t luminous, Size s, PIXPOINT pivot, double length,
                   double tail) {
    const Needle n{.pivot = pivot, .length = length, .tail = tail, .width = 2.6, .tip_width = 0.8, .tail_width = 3,
                   .hub_radius = 2.5};
    pack.add_picture(day, s.width, s.height, [n](Canvas &c) { draw_needle(c, n); });
    pack.add_lit_picture({0, 0, luminous}, s.width, s.height, [n](Canvas &c) { draw_needle(c, n); });
}

// 0 to 400 A over 240 degrees from 170: numerals in hundreds.
void ammeter(ResourcePack &pack) {
    const Point centre = centre_of(kAmmeterPivot);
    const Dial dial = range_dial(kAmmeterPivot, 0, 170, 400, 410);
    auto scale = [dial](Canvas &c) {
        draw_marks(c, dial, {.at = values(0, 400, 100), .outer_radius = 44, .length = 8, .width = 2.2,
                             .ink = kLuminousInk});
        draw_marks(c, dial, {.at = values(0, 400, 25, 100), .outer_radius = 44, .length = 4, .width = 1.1,
                             .ink = kLuminousInk});
        draw_numerals(c, dial, {.at = values(0, 400, 100), .radius = 26, .size = 11, .ink = kLuminousInk,
                                .text = [](double v) { return std::to_string(int(v / 100)); }});
    };
    pack.add_lit_picture({kAmmeterFace, kAmmeterFaceNight}, kAmmeterSize.width, kAmmeterSize.height,
                         [centre, scale](Canvas &c) {
                             fill_rect(c, kPlateInk, 0, 0, kAmmeterSize.width, kAmmeterSize.height);
                             draw_face(c, centre, 47);
                             scale(c);
                             label(c, "А", {centre.x, centre.y + 18}, 10);
                             label(c, "×100", {centre.x, centre.y + 30}, 10);
                         });
    pack.add_lit_picture({0, 0, kAmmeterMarks}, kAmmeterSize.width, kAmmeterSize.height, scale);
    meter_needles(pack, kAmmeterNeedle, kAmmeterNeedleLuminous, kAmmeterNeedleSize, kAmmeterNeedlePivot, 40, 0);
}

// Amperes at 1.5 degrees each from -40 to 120 (written in tens), volts at 6 degrees each from 0 to
// 30, both from three o'clock; the button below the pivot.
void ampere_volt(ResourcePack &pack) {
    const Point centre = centre_of(kAmperVoltPivot);
    const Dial amps = range_dial(kAmperVoltPivot, 0, 0, 100, 150);
    const Dial volts = range_dial(kAmperVoltPivot, 0, 0, 30, 180);
    auto scale = [amps, volts](Canvas &c) {
        draw_marks(c, amps, {.at = values(-40, 120, 20), .outer_radius = 68, .length = 10, .width = 2.2,
                             .ink = kLuminousInk});
        draw_marks(c, amps, {.at = values(-40, 120, 10, 20), .outer_radius = 68, .length = 5, .width = 1.2,
                             .ink = kLuminousInk});
        draw_numerals(c, amps, {.at = values(-40, 120, 40), .radius = 52, .size = 11, .ink = kLuminousInk,
                                .text = [](double v) { return whole_number(v / 10); }});
        draw_marks(c, volts, {.at = values(0, 30, 5), .outer_radius = 38, .length = 4, .width = 1.4,
                              .ink = {kYellow, true}});
        draw_numerals(c, volts, {.at = values(0, 30, 10), .radius = 27, .size = 9, .ink = {kYellow, true}});
    };
    pack.add_lit_picture({kAmperVoltFace, kAmperVoltFaceNight}, kAmperVoltSize.width, kAmperVoltSize.height,
                         [centre, scale](Canvas &c) {
                             fill_rect(c, kPlateInk, 0, 0, kAmperVoltSize.width, kAmperVoltSize.height);
                             draw_face(c, centre, 72);
                             scale(c);
                             // The units in the quarter the scales leave free, up and to the left.
                             label(c, "А×10", {centre.x - 34, centre.y - 34}, 10);
                             label(c, "V", {centre.x - 16, centre.y - 14}, 10, 0, {kYellow, false});
                             draw_push_button(c, {.centre = {55.5, 130.5}, .radius = 11});
                             // Held, the button shows the volts: a yellow V on its cap.
                             label(c, "V", {55.5, 130.5}, 11, 0, {kYellow, false});
                         });
    pack.add_lit_picture({0, 0, kAmperVoltMarks}, kAmperVoltSize.width, kAmperVoltSize.height, scale);
    meter_needles(pack, kAmperVoltNeedle, kAmperVoltNeedleLuminous, kAmperVoltNeedleSize, kAmperVoltNeedlePivot, 62,
                  12);
}

// ---- Starter switch (and the fuel-gauge switch, which shares its pictures): a lever on its
// side, thrown left (state 0), seen end-on (1) or thrown right (2).
void starter(ResourcePack &pack) {
    const Point pivot{kStarterSize.width / 2.0, kStarterSize.height / 2.0};
    pack.add_picture(kStarterPlate, kStarterSize.width, kStarterSize.height, [](Canvas &c) {
        plate(c, kStarterSize);
        label(c, "◄", {4, 8}, 6);
        label(c, "►", {30, 8}, 6);
    });
    for (int state = 0; state < 3; ++state)
        pack.add_lit_picture({kStarterLever + state, kStarterLeverNight + state, kStarterLeverLuminous + state},
                             kStarterSize.width, kStarterSize.height, [state, pivot](Canvas &c) {
                                 cairo_t *cr = c.cr();
                                 const double length = state == 1 ? 0.01 : 11;
                                 cairo_save(cr);
                                 // A lever switch turned a quarter clockwise: "up" points right.
                                 cairo_translate(cr, pivot.x, pivot.y);
                                 cairo_rotate(cr, M_PI / 2);
                                 cairo_translate(cr, -pivot.x, -pivot.y);
                                 draw_lever_switch(c, {.centre = pivot, .size = 10, .up = state == 2,
                                                       .lever_length = length});
                                 cairo_restore(cr);
                                 if (c.layer() == Layer::Luminous && c.use(kLuminousInk)) {
                                     const double tip = pivot.x + (state == 1 ? 0 : state == 0 ? -length : length);
                                     cairo_arc(cr, tip, pivot.y, 2.2, 0, 2 * M_PI);
                                     cairo_fill(cr);
                                 }
                             });
}

// ---- Magneto switch ПМ1: the handle points at 0, 1, 2, 1+2 at 0, -30, -60 and -90 degrees.
void magneto(ResourcePack &pack) {
    const Point centre = centre_of(kMagnetoPivot);
    pack.add_lit_picture({kMagnetoFace, kMagnetoFaceNight}, kMagnetoSize.width, kMagnetoSize.height,
                         [centre](Canvas &c) {
                             fill_rect(c, kPlateInk, 0, 0, kMagnetoSize.width, kMagnetoSize.height);
                             draw_face(c, centre, 92);
                             const char *positions[] = {"0", "1", "2", "1+2"};
                             for (int p = 0; p < 4; ++p) {
                                 const Point at = on_ray(centre, -30.0 * p, 78);
                                 label(c, positions[p], at, 14);
                             }
                             label(c, "ПМ1", {centre.x - 40, centre.y + 50}, 14);
                             label(c, "◄", {30, 185}, 13);
                             label(c, "►", {170, 185}, 13);
                         });
    auto handle = [](Canvas &c) {
        if (!c.use({kDarkGrey, false})) return;
        cairo_t *cr = c.cr();
        const Point p = centre_of(kMagnetoHandlePivot);
        // A bar across the knob, its pointing end tapered and marked white.
        cairo_move_to(cr, p.x - 60, p.y - 9);
        cairo_line_to(cr, p.x + 50, p.y - 7);
        cairo_line_to(cr, p.x + 68, p.y);
        cairo_line_to(cr, p.x + 50, p.y + 7);
        cairo_line_to(cr, p.x - 60, p.y + 9);
        cairo_close_path(cr);
        cairo_fill(cr);
        if (c.use(kWhiteInk)) {
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, p.x + 20, p.y);
            cairo_line_to(cr, p.x + 62, p.y);
            cairo_stroke(cr);
        }
        draw_knob(c, {.centre = p, .radius = 16, .pointer = false});
    };
    pack.add_lit_picture({kMagnetoHandle, kMagnetoHandleNight}, kMagnetoHandleSize.width, kMagnetoHandleSize.height,
                         handle);
}

// ---- Failure panel: six rows, a green dot and its label; the red dot covers a failed unit.
void error_panel(ResourcePack &pack) {
    pack.add_lit_picture({kErrorPanel, kErrorPanelNight}, kErrorPanelSize.width, kErrorPanelSize.height,
                         [](Canvas &c) {
                             plate(c, kErrorPanelSize);
                             const char *labels[] = {"ГЕНЕРАТОР", "АККУМУЛЯТОР", "ПО-500", "ПТ-125", "ПАГ-1", "АРК-9"};
                             for (int k = 0; k < kErrorRows; ++k) {
                                 const PIXPOINT dot = error_dot(k);
                                 draw_lamp(c, {.centre = {dot.x + 7.0, dot.y + 7.0}, .radius = 7, .colour = {0.2, 0.8, 0.3},
                                               .lit = true});
                                 draw_label(c, {.text = labels[k], .at = {dot.x + 22.0, dot.y + 7.0}, .size = 11,
                                                .font = Font::CondensedBold, .anchor = Anchor::Left});
                             }
                         });
    pack.add_picture(kErrorDot, kErrorDotSize.width, kErrorDotSize.height, [](Canvas &c) {
        draw_lamp(c, {.centre = {7, 7}, .radius = 7, .colour = kRed, .lit = true});
    });
}

// ---- UFO lamp: housing, and its window dark or glowing violet.
void ufo_lamp(ResourcePack &pack) {
    pack.add_lit_picture({kUfoHousing, kUfoHousingNight}, kUfoSize.width, kUfoSize.height, [](Canvas &c) {
        plate(c, kUfoSize);
        draw_screw(c, {6, 6}, 3);
        draw_screw(c, {kUfoSize.width - 6.0, kUfoSize.height - 6.0}, 3);
        label(c, "УФО", {kUfoSize.width / 2.0, 66}, 8);
    });
    const Colour violet{0.55, 0.25, 0.95};
    for (int state = 0; state < 2; ++state)
        pack.add_lit_picture({kUfoWindow + state, kUfoWindowNight + state}, kUfoSize.width, kUfoSize.height,
                             [state, violet](Canvas &c) {
                                 draw_lamp(c, {.centre = {29, 34}, .radius = 20, .colour = violet, .lit = state == 1});
                             });
}

// ---- Panel-window buttons: a square black key in a steel frame, raised from the panel, with a
// window's outline on it (the three buttons share this picture; tooltips say which window).
void window_button(ResourcePack &pack) {
    pack.add_picture(kWindowButton, kWindowButtonSize.width, kWindowButtonSize.height, [](Canvas &c) {
        const double w = kWindowButtonSize.width, h = kWindowButtonSize.height;
        cairo_t *cr = c.cr();
        fill_rect(c, {kSteel, false}, 1, 1, w - 2, h - 2);
        fill_rect(c, {kGrey, false}, 3, 3, w - 4, h - 4);  // the frame's shadow side
        fill_rect(c, {kDarkGrey, false}, 4, 4, w - 8, h - 8);
        fill_rect(c, {{0.06, 0.06, 0.065}, false}, 6, 6, w - 11, h - 11);
        if (c.use(kWhiteInk)) {
            cairo_set_line_width(cr, 2);
            cairo_rectangle(cr, 13, 15, w - 26, h - 28);  // a window, its title bar filled
            cairo_stroke(cr);
            cairo_rectangle(cr, 13, 13, w - 26, 5);
            cairo_fill(cr);
        }
    });
}

// ---- Night backgrounds of the main and left panels: the panel's plate in the dark.
void night_backgrounds(ResourcePack &pack) {
    auto night_plate = [](Size s) {
        return [s](Canvas &c) {
            fill_rect(c, {{0.035, 0.04, 0.05}, false}, 0, 0, s.width, s.height);
            if (c.use({{0.08, 0.09, 0.11}, false})) {
                cairo_set_line_width(c.cr(), 2);
                cairo_rectangle(c.cr(), 4, 4, s.width - 8, s.height - 8);
                cairo_stroke(c.cr());
            }
        };
    };
    pack.add_picture(kPanelNight, kPanelSize.width, kPanelSize.height, night_plate(kPanelSize));
    pack.add_picture(kLeftPanelNight, kLeftPanelSize.width, kLeftPanelSize.height, night_plate(kLeftPanelSize));
}

// ---- Throttle quadrant: levers in slots. Each lever is drawn as the part that stands out of
// its slot, a short shaft with its knob or grip, so that the slot and its label stay in view
// below it at every position.

// A steel shaft standing out of its slot, from y0 down to y1, lit from the left.
void shaft(Canvas &c, double x, double y0, double y1, double width) {
    if (c.layer() != Layer::Day) return;
    cairo_t *cr = c.cr();
    cairo_pattern_t *p = cairo_pattern_create_linear(x - width / 2, 0, x + width / 2, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.30, 0.32);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.85, 0.86, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.22, 0.22, 0.24);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x - width / 2, y0, width, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A round plastic knob, shaded as a ball lit from the top left.
void ball_knob(Canvas &c, Point centre, double r, Colour colour) {
    if (c.layer() != Layer::Day) return;
    cairo_t *cr = c.cr();
    cairo_pattern_t *p = cairo_pattern_create_radial(centre.x - r * 0.35, centre.y - r * 0.4, r * 0.1, centre.x,
                                                     centre.y, r);
    cairo_pattern_add_color_stop_rgb(p, 0, std::min(1.0, colour.r + 0.45), std::min(1.0, colour.g + 0.45),
                                     std::min(1.0, colour.b + 0.45));
    cairo_pattern_add_color_stop_rgb(p, 0.45, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(p, 1, colour.r * 0.35, colour.g * 0.35, colour.b * 0.35);
    cairo_set_source(cr, p);
    cairo_arc(cr, centre.x, centre.y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A small lever: the knob at the top of the picture, its shaft down to the picture's foot.
void knob_picture(Canvas &c, Colour colour) {
    const double cx = kKnobSize.width / 2.0;
    shaft(c, cx, 12, kKnobSize.height, 5);
    ball_knob(c, {cx, 11}, 10, colour);
}

// A handle: a black grip across the top, its label on it, and the shaft under it.
void handle_picture(Canvas &c, Size s, const char *text, double grip_left, double grip_right) {
    cairo_t *cr = c.cr();
    const double cx = s.width / 2.0;
    shaft(c, cx, 22, 64, 9);
    if (c.layer() == Layer::Day) {
        cairo_pattern_t *p = cairo_pattern_create_linear(0, 2, 0, 26);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.30, 0.30);
        cairo_pattern_add_color_stop_rgb(p, 0.3, 0.12, 0.12, 0.12);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.03, 0.03, 0.03);
        cairo_set_source(cr, p);
        cairo_new_sub_path(cr);
        cairo_arc(cr, grip_left + 11, 13, 11, M_PI / 2, 3 * M_PI / 2);
        cairo_arc(cr, grip_right - 11, 13, 11, -M_PI / 2, M_PI / 2);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    label(c, text, {cx, 13}, 10);
}

void throttle(ResourcePack &pack) {
    pack.add_picture(kQuadrant, kQuadrantSize.width, kQuadrantSize.height, [](Canvas &c) {
        const double w = kQuadrantSize.width, h = kQuadrantSize.height;
        cairo_t *cr = c.cr();
        // The quadrant's cover: a raised plate with a lit upper edge, screwed to the console.
        fill_rect(c, {{0.13, 0.13, 0.135}, false}, 0, 0, w, h);
        fill_rect(c, {{0.2, 0.2, 0.21}, false}, 0, 0, w, 2);
        fill_rect(c, {{0.05, 0.05, 0.05}, false}, 0, h - 2, w, 2);
        for (Point p : {Point{6, 6}, Point{w - 6, 6}, Point{6, h - 6}, Point{w - 6, h - 6}}) draw_screw(c, p, 3.5);
        // The five slots the levers run in, each a dark groove with a lit lower lip.
        const double slots[] = {kMixturePos.x + kKnobSize.width / 2.0, kThrottlePos.x + kThrottleHandleSize.width / 2.0,
                                kPropellerPos.x + kPropellerHandleSize.width / 2.0,
                                kCarbHeatPos.x + kKnobSize.width / 2.0, kStopCockPos.x + kStopCockSize.width / 2.0};
        for (double x : slots) {
            if (c.use({kFaceBlack, false})) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, 10, 4, M_PI, 0);
                cairo_arc(cr, x, 160, 4, 0, M_PI);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            if (c.use({kGrey, false})) {
                cairo_set_line_width(cr, 1);
                cairo_move_to(cr, x + 4.5, 10);
                cairo_line_to(cr, x + 4.5, 160);
                cairo_stroke(cr);
            }
        }
        label(c, "СМЕСЬ", {slots[0] + 2, 176}, 9);
        label(c, "ГАЗ", {slots[1], 176}, 9);
        label(c, "ВИНТ", {slots[2], 176}, 9);
        label(c, "ПОДОГР.", {slots[3], 176}, 9);
        label(c, "КРАН", {slots[4] - 2, 176}, 9, 0, {kRed, false});
    });
    pack.add_lit_picture({kMixtureKnob, kMixtureKnobNight}, kKnobSize.width, kKnobSize.height,
                         [](Canvas &c) { knob_picture(c, {0.15, 0.3, 0.85}); });
    pack.add_lit_picture({kCarbHeatKnob, kCarbHeatKnobNight}, kKnobSize.width, kKnobSize.height,
                         [](Canvas &c) { knob_picture(c, {0.15, 0.65, 0.25}); });
    // The throttle's grip runs out to the right, where the cap (the button at its end) sits.
    pack.add_lit_picture({kThrottleHandle, kThrottleHandleNight}, kThrottleHandleSize.width, kThrottleHandleSize.height,
                         [](Canvas &c) { handle_picture(c, kThrottleHandleSize, "ГАЗ", 16, 92); });
    pack.add_lit_picture({kThrottleCap, kThrottleCapNight}, kThrottleCapSize.width, kThrottleCapSize.height,
                         [](Canvas &c) {
                             draw_push_button(c, {.centre = {kThrottleCapSize.width / 2.0 + 30, 13}, .radius = 8,
                                                  .colour = kRed});
                         });
    pack.add_lit_picture({kPropellerHandle, kPropellerHandleNight}, kPropellerHandleSize.width,
                         kPropellerHandleSize.height,
                         [](Canvas &c) { handle_picture(c, kPropellerHandleSize, "ВИНТ", 3, 47); });
    for (int open = 0; open < 2; ++open)
        pack.add_lit_picture({kStopCock + open, kStopCockNight + open}, kStopCockSize.width, kStopCockSize.height,
                             [open](Canvas &c) {
                                 // The red knob up when open, down when closed, on its shaft.
                                 const double y = open ? 20.0 : 76.0;
                                 shaft(c, 20, y, y + 18, 6);
                                 ball_knob(c, {20, y}, 12, kRed);
                             });
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    night_backgrounds(pack);
    ufo_lamp(pack);
    window_button(pack);
    breaker_plates(pack);
    lamps(pack);
    ammeter(pack);
    ampere_volt(pack);
    starter(pack);
    magneto(pack);
    error_panel(pack);
    throttle(pack);
    describe_instrument_artwork(pack);
    describe_face_checks(pack);

    pack.add("WAVE", rec::kClick.resource, rec::click_wave());
    pack.add("WAVE", rec::kStarterWhine.resource, rec::starter_whine_wave());
    pack.add("WAVE", rec::kMarkerTone.resource, rec::marker_tone_wave());
}

}  // namespace artwork
