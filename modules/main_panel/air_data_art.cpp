// Artwork of the air-data instruments and the clock: altimeter, airspeed indicator, variometer, clock.
#include "main_panel/air_data_scales.h"
#include "main_panel/dial_parts_art.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

#include <algorithm>
#include <cmath>

namespace artwork {

using namespace main_panel::pictures;
using namespace main_panel::scales;

namespace {

using namespace dial_parts;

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
        const Dial d{baro, [](double mm) { return 90 + baro_scale_degrees(mm); }};
        // A turn of the scale is 120 millimetres: 700 to 819.
        draw_marks(c, d, {.at = values(700, 815, 5), .outer_radius = 108, .length = 10, .width = 1.6, .ink = kWhiteInk});
        draw_marks(c, d, {.at = values(700, 819, 1, 5), .outer_radius = 108, .length = 6, .width = 1.2, .ink = kWhiteInk});
        // Each numeral upright when the turning scale brings it to the window.
        for (double mm : values(700, 810, 10)) text(c, whole(mm), on_ray(baro, d.angle(mm), 88), 18, kWhiteInk, d.angle(mm) - 90);
    };
    pack.add_lit_picture({kAltBaroScale, kAltBaroScaleNight}, kAltBaroScaleSize.width, kAltBaroScaleSize.height,
                         pressure);
    // The dial: a ring of numerals, a window for the pressure scale at the bottom.
    const Dial d = range_dial(kAltPivot, 0, altimeter_short_degrees(0), 10, altimeter_short_degrees(10000));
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
    const Dial d = range_dial(kVarioPivot, -10, vario_degrees(-10), 10, vario_degrees(10));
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
        fill_rectangle(c, kPlateInk, 0, 0, kClockSize.width, kClockSize.height);
        draw_face(c, centre, 98);
        draw_push_button(c, {.centre = {16, 155}, .radius = 10});
        draw_push_button(c, {.centre = {196, 155}, .radius = 10});
    });
    const Dial hours = range_dial(kClockCentre, 0, clock_hour_degrees(0), 12, clock_hour_degrees(12));
    // The flight timer's hours above, the stopwatch's seconds below.
    const Dial upper_dial = range_dial(kClockUpperCentre, 0, clock_hour_degrees(0), 12, clock_hour_degrees(12));
    const Dial lower_dial = range_dial(kClockLowerCentre, 0, clock_second_degrees(0), 60, clock_second_degrees(60));
    auto dials = [=](Canvas &c) {
        draw_marks(c, hours, {.at = values(0, 11, 1), .outer_radius = 96, .length = 9, .width = 2.5, .ink = kLuminousInk});
        draw_marks(c, hours, {.at = values(0, 59.8, 0.2, 1), .outer_radius = 96, .length = 4, .width = 1, .ink = kLuminousInk});
        draw_numerals(c, hours, {.at = {3, 9}, .radius = 76, .size = 16, .ink = kLuminousInk});
        draw_numerals(c, hours, {.at = {12}, .radius = 76, .size = 16, .ink = kLuminousInk});
        for (const Point &p : {upper, lower}) stroke_circle(c, kLuminousInk, p, 19, 1);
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
                             [colour = states[s]](Canvas &c) { fill_disc(c, {colour, false}, {6, 5.5}, 4.5); });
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

}  // namespace

void describe_air_data_artwork(ResourcePack &pack) {
    altimeter(pack);
    airspeed(pack);
    variometer(pack);
    clock(pack);
}

}  // namespace artwork
