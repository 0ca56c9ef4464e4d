// Artwork of the gyro horizon "AttAGK_47": case, pitch strip, horizon disc, turn needle, ball,
// caged flag and miniature aircraft.
#include "main_panel/dial_parts_art.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

#include <algorithm>
#include <cmath>

namespace artwork {

using namespace main_panel::pictures;

namespace {

using namespace dial_parts;

constexpr Ink kSkyInk{{0.25, 0.45, 0.75}, false};
constexpr Ink kGroundInk{{0.42, 0.28, 0.15}, false};

// The horizon disc turns about its texture centre; the face's opening is the circle about that
// point, and every moving part shows only through it (the front covers the rest of the case).
// The miniature aircraft's bar at rest lies a few pixels below the turning point, so the horizon
// is drawn through the bar: level flight puts the horizon on the aircraft.
constexpr double kAgkOpening = 104;       // radius of the face's opening
constexpr double kAgkAircraftBar = 2.0;   // the bar's middle row in the aircraft picture

Point agk_turning_point() { return centre_of(kAgkDiscCentre); }

// In the dark the ground is told from the sky by its luminous paint: a faint diagonal hatching
// over the ground, dimmer than the marks and numerals, in cairo's current clip.
void hatch_ground(Canvas &c, double width, double height) {
    if (c.layer() != Layer::Luminous || !c.use(kLuminousInk)) return;
    cairo_t *cr = c.cr();
    cairo_push_group(cr);
    cairo_set_line_width(cr, 1.2);
    for (double x = -height; x < width; x += 8) {
        cairo_move_to(cr, x, height);
        cairo_line_to(cr, x + height, 0);
    }
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.3);
}
double agk_horizon_below_turning_point() { return kAgkAircraftPos.y + kAgkAircraftBar - agk_turning_point().y; }

void attitude(ResourcePack &pack) {
    const Point centre = agk_turning_point();
    // Behind the moving parts: the dark face that shows wherever they leave the opening.
    pack.add_lit_picture({kAgkCase, kAgkCaseNight}, kAgkSize.width, kAgkSize.height, [centre](Canvas &c) {
        fill_rectangle(c, kPlateInk, 0, 0, kAgkSize.width, kAgkSize.height);
        fill_disc(c, {kFaceBlack, false}, centre, kAgkOpening + 2);
    });
    // The pitch background: sky above, ground below, the boundary on the aircraft at pitch 0
    // (the strip's middle value); it only shows where a steep attitude moves the disc aside. At
    // night its luminous copy gives a coarse pitch scale down both edges, a tick every 10°, and
    // the ground's hatching.
    const double window = kAgkSize.height - kAgkHorizonPos.y;
    const double travel = kAgkPitchStripSize.height - window;
    const double rest_top = std::round(kAgkHorizonPos.y - travel / 2);
    const double boundary = kAgkAircraftPos.y + kAgkAircraftBar - rest_top;
    pack.add_lit_picture({kAgkPitchStrip, 0, kAgkPitchStripLuminous}, kAgkPitchStripSize.width,
                         kAgkPitchStripSize.height, [boundary, travel](Canvas &c) {
                             fill_rectangle(c, kSkyInk, 0, 0, kAgkPitchStripSize.width, boundary);
                             fill_rectangle(c, kGroundInk, 0, boundary, kAgkPitchStripSize.width,
                                       kAgkPitchStripSize.height - boundary);
                             cairo_save(c.cr());
                             cairo_rectangle(c.cr(), 0, boundary, kAgkPitchStripSize.width,
                                             kAgkPitchStripSize.height - boundary);
                             cairo_clip(c.cr());
                             hatch_ground(c, kAgkPitchStripSize.width, kAgkPitchStripSize.height);
                             cairo_restore(c.cr());
                             for (int p = -80; p <= 80 && c.layer() == Layer::Luminous; p += 10) {
                                 const double y = boundary - p * travel / 180;
                                 for (double x : {0.0, kAgkPitchStripSize.width - 8.0})
                                     fill_rectangle(c, kLuminousInk, x, y - 0.75, 8, 1.5);
                             }
                         });
    // The horizon disc, drawn level: sky and ground, the horizon bar, a pitch line every 5° (2 px
    // a degree, as the disc's offsets move it) and the bank marks the fixed index reads. Its
    // luminous copy is the disc at night: the marks, and the ground hatched.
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
        cairo_save(cr);
        cairo_rectangle(cr, 0, h, kAgkDiscSize.width, kAgkDiscSize.height - h);
        cairo_clip(cr);
        cairo_arc(cr, m.x, m.y, m.x - 1, 0, 2 * M_PI);
        cairo_clip(cr);
        hatch_ground(c, kAgkDiscSize.width, kAgkDiscSize.height);
        cairo_restore(cr);
        fill_rectangle(c, kLuminousInk, m.x - 90, h - 1.25, 180, 2.5);
        for (int p = -30; p <= 30; p += 5) {
            if (p == 0) continue;
            const double y = h - p * kAgkDiscPixelsPerUnit;
            const double half = p % 10 == 0 ? 18 : 8;
            fill_rectangle(c, kLuminousInk, m.x - half, y - 0.6, 2 * half, 1.2);
            if (p % 10 == 0 && std::abs(p) <= 20)
                for (double side : {-1.0, 1.0})
                    text(c, whole(std::abs(p)), {m.x + side * (half + 10), y}, 11, kLuminousInk);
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
        fill_rectangle(c, kLuminousInk, p.x + 196, p.y - 1.5, 28, 3);
        c.note(NeedleNote{p, {1, 0}, 0});
    };
    pack.add_lit_picture({kAgkTurnNeedle, 0, kAgkTurnNeedleLuminous}, kAgkTurnNeedleSize.width,
                         kAgkTurnNeedleSize.height, turn_needle);
    pack.add_lit_picture({kAgkCagedFlag, kAgkCagedFlagNight}, kAgkCagedFlagSize.width, kAgkCagedFlagSize.height,
                         [](Canvas &c) {
                             fill_rectangle(c, {kRed, false}, 0, 0, kAgkCagedFlagSize.width, kAgkCagedFlagSize.height);
                             text(c, "АРРЕТИР", {46.5, 17}, 12, kWhiteInk);
                         });
    // The miniature aircraft: wings either side of a centre dot, over the turning point's column.
    pack.add_lit_picture({kAgkAircraft, 0, kAgkAircraftLuminous}, kAgkAircraftSize.width, kAgkAircraftSize.height,
                         [centre](Canvas &c) {
                             const double x = centre.x - kAgkAircraftPos.x, y = kAgkAircraftBar;
                             for (double side : {-1.0, 1.0})
                                 fill_rectangle(c, {kYellow, true}, side > 0 ? x + 10 : x - 52, y - 1.25, 42, 2.5);
                             fill_disc(c, {kYellow, true}, {x, y}, 2.5);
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
                             stroke_circle(c, {kSteel, false}, centre, kAgkOpening + 2.5, 5);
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
    // The ball on its long arm from above: only the ball is drawn. Its second copy is drawn over
    // it in every light and lights itself, so it is only the ball's black rim, the same by day
    // and night: the white ball under it is seen by daylight and by the panel lamps, and is dark
    // in the dark.
    const Point ball_centre{238, 8};
    pack.add_picture(kAgkBall, kAgkBallSize.width, kAgkBallSize.height, [ball_centre](Canvas &c) {
        fill_disc(c, {kBlack, false}, ball_centre, 7.5);
        fill_disc(c, {kWhite, false}, ball_centre, 6);
    });
    pack.add_picture(kAgkBallNight, kAgkBallSize.width, kAgkBallSize.height,
                     [ball_centre](Canvas &c) { stroke_circle(c, {kBlack, false}, ball_centre, 6.75, 1.5); });
}

}  // namespace

void describe_attitude_artwork(ResourcePack &pack) {
    attitude(pack);
}

}  // namespace artwork
