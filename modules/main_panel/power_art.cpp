// Artwork of the electrical meters: the ammeter of "GenerAmp" and "Amps_Starter", and "AmperVolt".
#include "main_panel/dial_parts_art.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"
#include "main_panel/power_scales.h"

#include <string>

namespace artwork {

using namespace main_panel::pictures;
using namespace main_panel::scales;

namespace {

using namespace dial_parts;

// A meter's needle: its day copy and its luminous copy.
void meter_needles(ResourcePack &pack, uint32_t day, uint32_t luminous, Size s, PIXPOINT pivot, double length,
                   double tail) {
    // Length and tail are measured from the pivot inside the picture, so pivot.x must be at least
    // the tail, and pivot.x plus length must stay within the width, or the needle is cut off.
    const Needle n{.pivot = pivot, .length = length, .tail = tail, .width = 2.6, .tip_width = 0.8, .tail_width = 3,
                   .hub_radius = 2.5};
    pack.add_picture(day, s.width, s.height, [n](Canvas &c) { draw_needle(c, n); });
    // Only the third number, the luminous one, is given. Both copies draw from the same Needle, so
    // they have the same outline and pivot.
    pack.add_lit_picture({0, 0, luminous}, s.width, s.height, [n](Canvas &c) { draw_needle(c, n); });
}

// 0 to 400 A over 240 degrees from 170: numerals in hundreds.
void ammeter(ResourcePack &pack) {
    const Point centre = centre_of(kAmmeterPivot);
    const Dial dial = range_dial(kAmmeterPivot, 0, ammeter_degrees(0), 400, ammeter_degrees(400));
    auto scale = [dial](Canvas &c) {
        draw_marks(c, dial, {.at = values(0, 400, 100), .outer_radius = 44, .length = 8, .width = 2.2,
                             .ink = kLuminousInk});
        draw_marks(c, dial, {.at = values(0, 400, 25, 100), .outer_radius = 44, .length = 4, .width = 1.1,
                             .ink = kLuminousInk});
        draw_numerals(c, dial, {.at = values(0, 400, 100), .radius = 26, .size = 11, .ink = kLuminousInk,
                                .text = [](double v) { return std::to_string(int(v / 100)); }});
    };
    // Two of these stand side by side: each face says whose current it reads.
    auto face = [centre, scale](const char *whose) {
        return [centre, scale, whose](Canvas &c) {
            fill_rectangle(c, kPlateInk, 0, 0, kAmmeterSize.width, kAmmeterSize.height);
            draw_face(c, centre, 47);
            scale(c);
            label(c, whose, {centre.x, centre.y - 7}, 8.6);  // 6 px as the default panel shows it
            label(c, "А", {centre.x, centre.y + 18}, 10);
            label(c, "×100", {centre.x, centre.y + 30}, 10);
        };
    };
    pack.add_lit_picture({kAmmeterFace, kAmmeterFaceNight}, kAmmeterSize.width, kAmmeterSize.height, face("ГЕНЕР."));
    pack.add_lit_picture({kStarterAmmeterFace, kStarterAmmeterFaceNight}, kAmmeterSize.width, kAmmeterSize.height,
                         face("СТАРТ."));
    pack.add_lit_picture({0, 0, kAmmeterMarks}, kAmmeterSize.width, kAmmeterSize.height, scale);
    meter_needles(pack, kAmmeterNeedle, kAmmeterNeedleLuminous, kAmmeterNeedleSize, kAmmeterNeedlePivot, 40, 0);
}

// Amperes at 1.5 degrees each from -40 to 120 (written in tens), volts at 6 degrees each from 0 to
// 30, both from three o'clock; the button below the pivot.
void ampere_volt(ResourcePack &pack) {
    const Point centre = centre_of(kAmperVoltPivot);
    // Fixed at 0 and 100 only, but used from -40 to 120: at 1.5 degrees each those lie at -60 and
    // 180 degrees.
    const Dial amps = range_dial(kAmperVoltPivot, 0, ampere_volt_amperes_degrees(0), 100, ampere_volt_amperes_degrees(100));
    // 30 V also falls at 180 degrees, so the two scales share the lower half of the dial and are
    // told apart by radius, 68 against 38, and by colour.
    const Dial volts = range_dial(kAmperVoltPivot, 0, ampere_volt_volts_degrees(0), 30, ampere_volt_volts_degrees(30));
    auto scale = [amps, volts](Canvas &c) {
        draw_marks(c, amps, {.at = values(-40, 120, 20), .outer_radius = 68, .length = 10, .width = 2.2,
                             .ink = kLuminousInk});
        draw_marks(c, amps, {.at = values(-40, 120, 10, 20), .outer_radius = 68, .length = 5, .width = 1.2,
                             .ink = kLuminousInk});
        // Every 40 A gets a numeral, written as -4, 0, 4, 8 and 12, to be read with the A×10
        // label.
        draw_numerals(c, amps, {.at = values(-40, 120, 40), .radius = 52, .size = 11, .ink = kLuminousInk,
                                .text = [](double v) { return whole_number(v / 10); }});
        draw_marks(c, volts, {.at = values(0, 30, 5), .outer_radius = 38, .length = 4, .width = 1.4,
                              .ink = {kYellow, true}});
        draw_numerals(c, volts, {.at = values(0, 30, 10), .radius = 27, .size = 9, .ink = {kYellow, true}});
    };
    pack.add_lit_picture({kAmperVoltFace, kAmperVoltFaceNight}, kAmperVoltSize.width, kAmperVoltSize.height,
                         [centre, scale](Canvas &c) {
                             fill_rectangle(c, kPlateInk, 0, 0, kAmperVoltSize.width, kAmperVoltSize.height);
                             draw_face(c, centre, 72);
                             scale(c);
                             // The units in the quarter the scales leave free, up and to the left.
                             label(c, "А×10", {centre.x - 34, centre.y - 34}, 10);
                             label(c, "V", {centre.x - 16, centre.y - 14}, 10, 0, {kYellow, false});
                             // Drawn after the scale so that the cap lies on top. Its centre is
                             // the middle of the gauge's 33-pixel click area, and the radius of 11
                             // keeps it inside.
                             draw_push_button(c, {.centre = {55.5, 130.5}, .radius = 11});
                             // Held, the button shows the volts: a yellow V on its cap.
                             label(c, "V", {55.5, 130.5}, 11, 0, {kYellow, false});
                         });
    pack.add_lit_picture({0, 0, kAmperVoltMarks}, kAmperVoltSize.width, kAmperVoltSize.height, scale);
    // With the pivot at x = 50 the needle runs from 50 - 12 = 38 to 50 + 62 = 112 in a 115-pixel
    // picture. It is long enough to cross the volt marks and reach the ampere marks.
    meter_needles(pack, kAmperVoltNeedle, kAmperVoltNeedleLuminous, kAmperVoltNeedleSize, kAmperVoltNeedlePivot, 62,
                  12);
}

}  // namespace

// The ammeter is registered once although two gauges show it, because both ask for the same
// picture numbers.
void describe_power_artwork(ResourcePack &pack) {
    ammeter(pack);
    ampere_volt(pack);
}

}  // namespace artwork
