// Artwork of the compasses: the gyro induction compass "GIK" and its slaving button, the strips of
// "GIK_Ext" and the drums of "GPK".
#include "main_panel/dial_parts_art.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

#include <string>

namespace artwork {

using namespace main_panel::pictures;

namespace {

using namespace dial_parts;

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
    if (c.layer() == Layer::Day && a.tail > 0) fill_rectangle(c, {kDarkGrey, false}, s > 0 ? p.x - a.tail : p.x, p.y - 1.5, a.tail, 3);
    if (c.use(a.ink)) {
        cairo_rectangle(cr, s > 0 ? p.x : p.x - base, p.y - a.shaft_width / 2, base, a.shaft_width);
        cairo_fill(cr);
        cairo_move_to(cr, p.x + s * base, p.y - a.head_width / 2);
        cairo_line_to(cr, p.x + s * a.length, p.y);
        cairo_line_to(cr, p.x + s * base, p.y + a.head_width / 2);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    if (c.layer() == Layer::Day) fill_disc(c, {kDarkGrey, false}, p, 3);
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
                             stroke_circle(c, {kSteel, false}, centre, 74, 4);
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
                             fill_rectangle(c, kPlateInk, 0, 0, kSoglSize.width, kSoglSize.height);
                             draw_push_button(c, {.centre = {53.5, 50.5}, .radius = 30});
                             text(c, "СОГЛ.", {53.5, 96}, 10);
                         });
}

// The strips of "GIK_Ext": the host moves a strip its length beyond the window over the 360
// degrees the gauge gives it (2.5 pixels a degree), so a heading H lies at 100 + 2.5 H (the
// window's middle when the strip shows H).
constexpr double kStripPixelsPerDegree = (kGikExtStripSize.width - kGikExtSize.width) / 360.0;
void gik_strips(ResourcePack &pack) {
    pack.add_picture(kGikExtCase, kGikExtSize.width, kGikExtSize.height, [](Canvas &c) {
        fill_rectangle(c, kPlateInk, 0, 0, kGikExtSize.width, kGikExtSize.height);
        fill_rectangle(c, {kFaceBlack, false}, 0, 0, kGikExtSize.width, 55);
    });
    auto card = [](Canvas &c) {
        for (int h = -40; h <= 400; h += 5) {
            const double x = 100 + kStripPixelsPerDegree * h;
            const bool ten = h % 10 == 0;
            fill_rectangle(c, kLuminousInk, x - 0.75, 0, 1.5, ten ? 14 : 8);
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
                             fill_rectangle(c, kLuminousInk, 99, 0, 2, 55);
                             text(c, "КУРС", {100, 67}, 10);
                         });
}

// The drum of "GPK": the drum value v shows at 49 + v x 1072 / 360 (the window's middle) and
// the gauge gives v = 360 - heading, so the heading 360 - v is written there: the window reads
// the heading, and as a right turn moves the drum rightwards, the higher numbers come in from
// the left. The second drum is numbered in tens of degrees.
void semi_compass(ResourcePack &pack) {
    pack.add_lit_picture({kGpkCase, kGpkCaseNight}, kGpkSize.width, kGpkSize.height, [](Canvas &c) {
        fill_rectangle(c, kPlateInk, 0, 0, kGpkSize.width, kGpkSize.height);
        fill_rectangle(c, {kFaceBlack, false}, 7, 0, 98, 30);
        text(c, "ГПК-48", {52, 45}, 10, kWhiteInk);
        draw_knob(c, {.centre = {14.5, 109}, .radius = 10, .pointer = false});
    });
    const double per_degree = (kGpkDrumSize.width - (kGpkSize.width - kGpkDrumPos.x)) / 360.0;
    auto drum = [per_degree](bool tens) {
        return [per_degree, tens](Canvas &c) {
            fill_rectangle(c, {{0.1, 0.1, 0.1}, false}, 0, 0, kGpkDrumSize.width, kGpkDrumSize.height);
            for (int h = -15; h <= 375; h += 5) {
                const double x = 49 + per_degree * h;
                fill_rectangle(c, kLuminousInk, x - 0.6, 0, 1.2, h % 10 == 0 ? 9 : 5);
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
                         [](Canvas &c) { fill_rectangle(c, {kRed, false}, 1, 1, 13, 13); });
    pack.add_lit_picture({kGpkFront, kGpkFrontNight, kGpkFrontLuminous}, kGpkSize.width, kGpkSize.height,
                         [](Canvas &c) {
                             fill_rectangle(c, kLuminousInk, 55, 0, 2, 12);
                             if (c.use({kSteel, false})) {
                                 cairo_set_line_width(c.cr(), 2);
                                 cairo_rectangle(c.cr(), 7, 0.5, 97, 30);
                                 cairo_stroke(c.cr());
                             }
                         });
}

}  // namespace

void describe_compass_artwork(ResourcePack &pack) {
    gyro_induction_compass(pack);
    slaving_button(pack);
    gik_strips(pack);
    semi_compass(pack);
}

}  // namespace artwork
