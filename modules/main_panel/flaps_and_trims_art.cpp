// Artwork of the flaps and trims: the cowl-flap switch plate and indicator, the trim switches and
// lamps, the flap and oil-cooler-flap dials and the flap button.
#include "main_panel/dial_parts_art.h"
#include "main_panel/flaps_scales.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

#include <cmath>

namespace artwork {

using namespace main_panel::pictures;
using namespace main_panel::scales;

namespace {

using namespace dial_parts;

void flaps_and_trims(ResourcePack &pack) {
    auto plate = [](Size s, const char *label) {
        return [s, label](Canvas &c) {
            fill_rectangle(c, kPlateInk, 0, 0, s.width, s.height);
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
                                 if (c.layer() == Layer::Luminous) fill_disc(c, kLuminousInk, {p.x + (s - 1) * 10.0, p.y}, 2);
                             });
    // The cowl-flap indicator: a slot from closed (bottom) to open (up and to the left). The slot
    // and the pointer carry luminous paint; the gauge has no luminous copies, so the paint glows
    // in the night pictures.
    pack.add_lit_picture({kCowlIndicator, kCowlIndicatorNight, 0, true}, kCowlIndicatorSize.width,
                         kCowlIndicatorSize.height, [](Canvas &c) {
                             fill_rectangle(c, kPlateInk, 0, 0, kCowlIndicatorSize.width, kCowlIndicatorSize.height);
                             if (c.use(kLuminousInk)) {
                                 cairo_set_line_width(c.cr(), 1.5);
                                 cairo_move_to(c.cr(), kCowlPointerPos.x + 5.5, kCowlPointerPos.y + 5.5);
                                 cairo_line_to(c.cr(), kCowlPointerPos.x + 5.5 - 29 * 0.25, kCowlPointerPos.y + 5.5 - 80);
                                 cairo_stroke(c.cr());
                             }
                             text(c, "ЗАКР", {30, 90}, 7, kWhiteInk);
                             text(c, "ОТКР", {30, 8}, 7, kWhiteInk);
                             text(c, "ЖАЛЮЗИ", {30, 50}, 6, kWhiteInk, -90);
                         });
    pack.add_lit_picture({kCowlPointer, kCowlPointerNight, 0, true}, kCowlPointerSize.width, kCowlPointerSize.height,
                         [](Canvas &c) { fill_disc(c, {kYellow, true}, {5.5, 5.5}, 5); });
    // Flap and oil-cooler-flap dials: half a turn from the top, clockwise.
    const Dial wing = range_dial(kFlapsPivot, 0, wing_flap_degrees(0), kWingFlapFullTravel * kWingFlapDegreesPerUnit,
                                 wing_flap_degrees(kWingFlapFullTravel));
    const Dial oil = range_dial(kFlapsPivot, 0, oil_cooler_flap_degrees(0), 100, oil_cooler_flap_degrees(1));  // in per cent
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
                             fill_rectangle(c, kPlateInk, 0, 0, kTrimLampSize.width, kTrimLampSize.height);
                             // The dark lenses under the lit lamps the gauge lays over them.
                             for (PIXPOINT at : {kRudderTrimLamp, kElevatorTrimLamp, kAileronTrimLamp})
                                 fill_disc(c, {{0.1, 0.25, 0.1}, false},
                                           {at.x + kTrimLampLitSize.width / 2.0, at.y + kTrimLampLitSize.height / 2.0},
                                           6);
                             text(c, "Н", {10, 20}, 6, kWhiteInk);
                             text(c, "В", {10, 45}, 6, kWhiteInk);
                             text(c, "Э", {10, 70}, 6, kWhiteInk);
                             text(c, "ТРИМ", {10, 81}, 5, kWhiteInk);
                         });
    pack.add_picture(kTrimLampLit, kTrimLampLitSize.width, kTrimLampLitSize.height,
                     [](Canvas &c) {
                         draw_lamp(c, {.centre = {kTrimLampLitSize.width / 2.0, kTrimLampLitSize.height / 2.0},
                                       .radius = 7, .colour = {0.2, 0.9, 0.3}, .lit = true});
                     });
    // The flap button: released (0) or lit while the flaps go up (1).
    pack.add_picture(kFlapsKeyPlate, kFlapsKeyPlateSize.width, kFlapsKeyPlateSize.height, [](Canvas &c) {
        fill_rectangle(c, kPlateInk, 0, 0, kFlapsKeyPlateSize.width, kFlapsKeyPlateSize.height);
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

// The one entry point of these pictures; the function that draws them stays private to the file.
void describe_flaps_and_trims_artwork(ResourcePack &pack) {
    flaps_and_trims(pack);
}

}  // namespace artwork
