// Artwork of the radio altimeter "RV_UM" and its warning-height knob.
#include "main_panel/dial_parts_art.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

namespace artwork {

using namespace main_panel::pictures;

namespace {

using namespace dial_parts;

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
                 fill_disc(c, kLuminousInk, on_ray(knob, 30.0 * k, 45), 1.5);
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

}  // namespace

void describe_radio_altimeter_artwork(ResourcePack &pack) {
    radio_altimeter(pack);
}

}  // namespace artwork
