// Artwork of the engine start: the starter switch (which "FuelIndKey" shares) and the magneto switch.
#include "main_panel/dial_parts_art.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

#include <cmath>

namespace artwork {

using namespace main_panel::pictures;

namespace {

using namespace dial_parts;

// Starter switch (and the fuel-gauge switch, which shares its pictures): a lever on its
// side, thrown left (state 0), seen end-on (1) or thrown right (2).
void starter(ResourcePack &pack) {
    const Point pivot{kStarterSize.width / 2.0, kStarterSize.height / 2.0};
    auto arrows = [](Canvas &c) {
        label(c, "◄", {4, 8}, 6);
        label(c, "►", {30, 8}, 6);
    };
    pack.add_picture(kStarterPlate, kStarterSize.width, kStarterSize.height, [arrows](Canvas &c) {
        plate(c, kStarterSize);
        arrows(c);
    });
    // The starter's own plate names it under the switch.
    pack.add_picture(kStarterLabelledPlate, kStarterPlateSize.width, kStarterPlateSize.height, [arrows](Canvas &c) {
        plate(c, kStarterPlateSize);
        arrows(c);
        label(c, "СТАРТЕР", {kStarterPlateSize.width / 2.0, 21}, 6.5);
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

// Magneto switch ПМ1: the handle points at 0, 1, 2, 1+2 at 0, -30, -60 and -90 degrees. The
// positions and the handle's pointing stripe carry luminous paint; the gauge has no luminous
// copies, so the paint glows in the night pictures.
void magneto(ResourcePack &pack) {
    const Point centre = centre_of(kMagnetoPivot);
    pack.add_lit_picture({kMagnetoFace, kMagnetoFaceNight, 0, true}, kMagnetoSize.width, kMagnetoSize.height,
                         [centre](Canvas &c) {
                             fill_rectangle(c, kPlateInk, 0, 0, kMagnetoSize.width, kMagnetoSize.height);
                             draw_face(c, centre, 92);
                             const char *positions[] = {"0", "1", "2", "1+2"};
                             for (int p = 0; p < 4; ++p) {
                                 const Point at = on_ray(centre, -30.0 * p, 78);
                                 label(c, positions[p], at, 14, 0, kLuminousInk);
                             }
                             label(c, "ПМ1", {centre.x - 40, centre.y + 50}, 14);
                             label(c, "◄", {30, 185}, 13);
                             label(c, "►", {170, 185}, 13);
                         });
    auto handle = [](Canvas &c) {
        cairo_t *cr = c.cr();
        const Point p = centre_of(kMagnetoHandlePivot);
        // A bar across the knob, its pointing end tapered and marked with luminous paint.
        if (c.use({kDarkGrey, false})) {
            cairo_move_to(cr, p.x - 60, p.y - 9);
            cairo_line_to(cr, p.x + 50, p.y - 7);
            cairo_line_to(cr, p.x + 68, p.y);
            cairo_line_to(cr, p.x + 50, p.y + 7);
            cairo_line_to(cr, p.x - 60, p.y + 9);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        if (c.use(kLuminousInk)) {
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, p.x + 20, p.y);
            cairo_line_to(cr, p.x + 62, p.y);
            cairo_stroke(cr);
        }
        draw_knob(c, {.centre = p, .radius = 16, .pointer = false});
    };
    pack.add_lit_picture({kMagnetoHandle, kMagnetoHandleNight, 0, true}, kMagnetoHandleSize.width,
                         kMagnetoHandleSize.height, handle);
}

}  // namespace

void describe_engine_start_artwork(ResourcePack &pack) {
    starter(pack);
    magneto(pack);
}

}  // namespace artwork
