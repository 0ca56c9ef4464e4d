// Artwork of the throttle quadrant.
#include "main_panel/dial_parts_art.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

#include <algorithm>
#include <cmath>

namespace artwork {

using namespace main_panel::pictures;

namespace {

using namespace dial_parts;

// Throttle quadrant: levers in slots. Each lever is drawn as the part that stands out of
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
        fill_rectangle(c, {{0.13, 0.13, 0.135}, false}, 0, 0, w, h);
        fill_rectangle(c, {{0.2, 0.2, 0.21}, false}, 0, 0, w, 2);
        fill_rectangle(c, {{0.05, 0.05, 0.05}, false}, 0, h - 2, w, 2);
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

void describe_throttle_artwork(ResourcePack &pack) {
    throttle(pack);
}

}  // namespace artwork
