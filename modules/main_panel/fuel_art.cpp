// Artwork of the fuel system: the fuel gauge, the low-fuel lamps and the fuel selector.
#include "main_panel/dial_parts_art.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

#include <cmath>

namespace artwork {

using namespace main_panel::pictures;

namespace {

using namespace dial_parts;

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
                             fill_rectangle(c, kPlateInk, 0, 0, kFuelWarningSize.width, kFuelWarningSize.height);
                             // The dull lamps under the lit ones the gauge lays over them.
                             for (PIXPOINT at : {kFuelWarningLeftLamp, kFuelWarningRightLamp})
                                 draw_lamp(c, {.centre = {at.x + kFuelWarningLampSize.width / 2.0,
                                                          at.y + kFuelWarningLampSize.height / 2.0},
                                               .radius = 16, .colour = kRed});
                         });
    pack.add_picture(kFuelWarningLit, kFuelWarningLampSize.width, kFuelWarningLampSize.height, [](Canvas &c) {
        const Point centre{kFuelWarningLampSize.width / 2.0, kFuelWarningLampSize.height / 2.0};
        draw_lamp(c, {.centre = centre, .radius = 16, .colour = kRed, .lit = true});
        text(c, "МАЛО", {centre.x, centre.y + 0.5}, 8, {kBlack, false});
    });
    const Point centre = centre_of(kFuelSelectorPivot);
    dial(pack, kFuelSelectorFace, kFuelSelectorFaceNight, kFuelSelectorMarks, kFuelSelectorSize,
         [centre](Canvas &c) {
             fill_rectangle(c, kPlateInk, 0, 0, kFuelSelectorSize.width, kFuelSelectorSize.height);
             fill_disc(c, {kDarkGrey, false}, centre, 22);
         },
         [centre](Canvas &c) {
             text(c, "ОБА", {centre.x, 7}, 8);
             text(c, "ВЫКЛ", {centre.x, 64}, 8);
             text(c, "Л", {6, centre.y}, 9);
             text(c, "П", {64, centre.y}, 9);
         });
    // The handle: one red lever that points at what is selected (drawn pointing down, at the
    // off position), tapering to its tip, with a short blunt grip behind the pivot that points
    // at nothing; the luminous paint is on the tip alone.
    auto handle = [](Canvas &c) {
        cairo_t *cr = c.cr();
        const Point p = centre_of(kFuelSelectorHandlePivot);
        const double tip = kFuelSelectorHandleSize.height - 2.0, grip = p.y - 7;
        if (c.use({kRed, false})) {
            cairo_move_to(cr, p.x - 5, grip);
            cairo_arc(cr, p.x, grip, 5, M_PI, 2 * M_PI);  // the rounded grip
            cairo_line_to(cr, p.x + 5, p.y);
            cairo_line_to(cr, p.x + 2, tip - 5);
            cairo_line_to(cr, p.x, tip);
            cairo_line_to(cr, p.x - 2, tip - 5);
            cairo_line_to(cr, p.x - 5, p.y);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        if (c.use(kLuminousInk)) {
            cairo_move_to(cr, p.x - 2, tip - 6);
            cairo_line_to(cr, p.x, tip);
            cairo_line_to(cr, p.x + 2, tip - 6);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        fill_disc(c, {kSteel, false}, p, 4);
    };
    pack.add_lit_picture({kFuelSelectorHandle, kFuelSelectorHandleNight, kFuelSelectorHandleLuminous},
                         kFuelSelectorHandleSize.width, kFuelSelectorHandleSize.height, handle);
}

}  // namespace

void describe_fuel_artwork(ResourcePack &pack) {
    fuel_gauge(pack);
    fuel_lamps_and_selector(pack);
}

}  // namespace artwork
