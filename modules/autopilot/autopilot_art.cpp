// Artwork of the autopilot panel: the 368 x 379 background with its Russian labels, painted
// controls and unlit lamps; the lamps lit, the switch levers and the engage button as icons; and
// the two recordings the panel plays.
#include "artwork/artwork.h"
#include "autopilot/autopilot_tables.h"
#include "sound_library/recordings.h"

#include <cmath>
#include <tuple>

namespace artwork {

using namespace autopilot;

namespace {

constexpr Colour kEnamel{0.20, 0.24, 0.23};
constexpr Colour kEnamelEdge{0.13, 0.16, 0.15};
constexpr Colour kGreen{0.20, 0.85, 0.25};

Point centre_of(PIXPOINT at, PIXPOINT size) { return {at.x + size.x / 2.0, at.y + size.y / 2.0}; }

void fill_rect(Canvas &c, double x, double y, double w, double h, Colour colour) {
    cairo_set_source_rgb(c.cr(), colour.r, colour.g, colour.b);
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_fill(c.cr());
}

void disc(Canvas &c, Point at, double r, Colour colour) {
    cairo_set_source_rgb(c.cr(), colour.r, colour.g, colour.b);
    cairo_arc(c.cr(), at.x, at.y, r, 0, 2 * M_PI);
    cairo_fill(c.cr());
}

void text(Canvas &c, const char *words, double x, double y, double size, Font font = Font::Condensed) {
    draw_label(c, Label{words, {x, y}, size, font});
}

void title(Canvas &c, const char *words, double x, double y) { text(c, words, x, y, 8.5, Font::CondensedBold); }

// The pivot of a lower-row toggle switch within its icons (both are 32 wide), and the nut's size.
// The nut sits on the middle of the switch's mouse area (y 254 to 276, the icons' top at 251), so
// that the lever's ball, up or down, is inside the area that takes the click.
constexpr Point kTogglePivot{16, 14};
constexpr double kToggleThrow = 9;  // from the nut's centre to the ball's, up or down
constexpr double kToggleNut = 17;

// Column centres of the lower row.
constexpr double kAutoTrimColumn = kAutoTrimSwitchAt.x + kTogglePivot.x;
constexpr double kPowerColumn = kPowerSwitchAt.x + kTogglePivot.x;
constexpr double kEngageColumn = kEngageButtonAt.x + kEngageButtonSize.x / 2.0;
constexpr double kStabilisationColumn = kStabilisationSwitchAt.x + kTogglePivot.x;
constexpr double kPitchModeColumn = kPitchModeSwitchAt.x + kTogglePivot.x;

void draw_panel(Canvas &c) {
    fill_rect(c, 0, 0, c.width(), c.height(), kEnamelEdge);
    fill_rect(c, 3, 3, c.width() - 6, c.height() - 6, kEnamel);
    for (Point at : {Point{11, 11}, Point{c.width() - 11.0, 11}, Point{11, c.height() - 11.0},
                     Point{c.width() - 11.0, c.height() - 11.0}})
        draw_screw(c, at, 5);

    text(c, "АВТОПИЛОТ", c.width() / 2.0, 14, 13, Font::SansBold);

    // Lamps, unlit: their icons draw them lit over the same places.
    Point ready = centre_of(kReadyLampAt, kPanelLampSize), engaged = centre_of(kEngagedLampAt, kPanelLampSize);
    draw_lamp(c, Lamp{ready, kPanelLampSize.x / 2.0, kGreen, false});
    draw_lamp(c, Lamp{engaged, kPanelLampSize.x / 2.0, kYellow, false});
    text(c, "ГОТОВ", ready.x, 59, 9);
    text(c, "ВКЛЮЧЕН", engaged.x, 59, 9);

    // The turn knob over a scale of ticks.
    Point knob{double(kTurnKnobCentre.x), double(kTurnKnobCentre.y)};
    cairo_t *cr = c.cr();
    c.use(kWhiteInk);
    cairo_set_line_width(cr, 1.5);
    for (int k = -6; k <= 6; ++k) {
        double a = -M_PI / 2 + k * M_PI / 9;
        double inner = kTurnKnobRadius + 3, outer = kTurnKnobRadius + (k % 3 == 0 ? 10 : 6);
        cairo_move_to(cr, knob.x + inner * std::cos(a), knob.y + inner * std::sin(a));
        cairo_line_to(cr, knob.x + outer * std::cos(a), knob.y + outer * std::sin(a));
    }
    cairo_stroke(cr);
    draw_knob(c, Knob{knob, double(kTurnKnobRadius), 30});

    // The descent/climb switches: a collar under each lever, labelled above and below.
    for (PIXPOINT at : {kLeftPitchSwitchAt, kRightPitchSwitchAt}) {
        Point centre = centre_of(at, kPitchSwitchSize);
        disc(c, centre, 17, kDarkGrey);
        text(c, "СПУСК", centre.x, at.y - 7, 9);
        text(c, "ПОДЪЕМ", centre.x, at.y + kPitchSwitchSize.y + 10, 9);
    }

    // The lower row: column titles, lever positions above and below, collars under the nuts.
    const double titles = 219, above = 242, below = 308;
    title(c, "АВТОТРИМ", kAutoTrimColumn, titles);
    text(c, "ВКЛЮЧЕНО", kAutoTrimColumn, above, 7.5);
    text(c, "ОТКЛЮЧЕНО", kAutoTrimColumn, below, 7.5);
    title(c, "ПИТАНИЕ", kPowerColumn, titles);
    text(c, "ВКЛЮЧЕНО", kPowerColumn, above, 7.5);
    text(c, "ОТКЛЮЧЕНО", kPowerColumn, below, 7.5);
    title(c, "ВКЛЮЧЕНИЕ", kEngageColumn, titles);
    title(c, "АП", kEngageColumn, 231);
    title(c, "СТАБИЛИЗ", kStabilisationColumn, titles);
    text(c, "ГИК", kStabilisationColumn, above, 7.5);
    text(c, "РАЗВОРОТ", kStabilisationColumn, below, 7.5);
    title(c, "ТАНГАЖ", kPitchModeColumn, titles);
    text(c, "ВКЛЮЧЕНО", kPitchModeColumn, above, 7.5);
    for (PIXPOINT at : {kAutoTrimSwitchAt, kPowerSwitchAt, kStabilisationSwitchAt, kPitchModeSwitchAt})
        disc(c, {at.x + kTogglePivot.x, at.y + kTogglePivot.y}, 13, kDarkGrey);
    // The engage button's square housing; its icon draws the button.
    fill_rect(c, kEngageButtonAt.x + 2, kEngageButtonAt.y + 2, kEngageButtonSize.x - 4, kEngageButtonSize.y - 4,
              kDarkGrey);

    // Force on the control wheel: the push and pull lamps, unlit.
    Point push = centre_of(kPushLampAt, kForceLampSize), pull = centre_of(kPullLampAt, kForceLampSize);
    title(c, "УСИЛИЕ НА ШТУРВАЛ", (push.x + pull.x) / 2, 326);
    draw_lamp(c, Lamp{push, kForceLampSize.x / 2.0, kYellow, false});
    draw_lamp(c, Lamp{pull, kForceLampSize.x / 2.0, kYellow, false});
    text(c, "ОТ СЕБЯ", push.x, 367, 7.5);
    text(c, "НА СЕБЯ", pull.x, 367, 7.5);

    // The horizon button; a second button and the КВ lamp, which do nothing.
    Point horizon{double(kHorizonButtonCentre.x), double(kHorizonButtonCentre.y)};
    title(c, "ГОРИЗОНТ", horizon.x, 331);
    draw_push_button(c, PushButton{horizon, 12});
    draw_push_button(c, PushButton{{kStabilisationColumn, horizon.y}, 12});
    title(c, "КВ", 336, 331);
    draw_lamp(c, Lamp{{336, horizon.y}, 12, kGreen, false});
}

// The engage button in its housing, standing out (released) or pressed in.
void draw_engage_button(Canvas &c, bool pressed) {
    fill_rect(c, 2, 2, c.width() - 4, c.height() - 4, kDarkGrey);
    draw_push_button(c, PushButton{{c.width() / 2.0, c.height() / 2.0}, 21, kRed, pressed});
}

// Lower-row toggle switch: lever thrown down or up, seen from the front.
void draw_toggle(Canvas &c, bool up) { draw_lever_switch(c, LeverSwitch{kTogglePivot, kToggleNut, up, kToggleThrow}); }

// Descent/climb switch: lever centred (seen end on), towards descent (up) or towards climb (down).
void draw_pitch_switch(Canvas &c, int state) {
    Point centre{c.width() / 2.0, c.height() / 2.0};
    double length = state == 0 ? 0.5 : centre.y - 8;
    draw_lever_switch(c, LeverSwitch{centre, 22, state == 1, length});
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    pack.add_picture(kPanelBitmap, kPanelSize.x, kPanelSize.y, draw_panel, Depth::Rgb24);
    for (int state = 0; state < 2; ++state)
        pack.add_picture(kEngageButtonBitmap + 3 * state, kEngageButtonSize.x, kEngageButtonSize.y,
                         [state](Canvas &c) { draw_engage_button(c, state == 1); });
    for (uint32_t base : {kPowerSwitchBitmap, kAutoTrimSwitchBitmap, kPitchModeSwitchBitmap, kStabilisationSwitchBitmap}) {
        pack.add_picture(base, kToggleLeverDownSize.x, kToggleLeverDownSize.y, [](Canvas &c) { draw_toggle(c, false); });
        pack.add_picture(base + 3, kToggleLeverUpSize.x, kToggleLeverUpSize.y, [](Canvas &c) { draw_toggle(c, true); });
    }
    for (auto [number, size, colour] : {std::tuple{kReadyLampBitmap, kPanelLampSize, kGreen},
                                        std::tuple{kEngagedLampBitmap, kPanelLampSize, kYellow},
                                        std::tuple{kPushLampBitmap, kForceLampSize, kYellow},
                                        std::tuple{kPullLampBitmap, kForceLampSize, kYellow}})
        pack.add_picture(number, size.x, size.y, [s = size, lit = colour](Canvas &c) {
            draw_lamp(c, Lamp{{s.x / 2.0, s.y / 2.0}, s.x / 2.0, lit, true});
        });
    for (int state = 0; state < 3; ++state)
        pack.add_picture(kPitchSwitchesBitmap + 3 * state, kPitchSwitchSize.x, kPitchSwitchSize.y,
                         [state](Canvas &c) { draw_pitch_switch(c, state); });

    pack.add_named("WAV", "TUM", recordings::toggle_switch_wave());
    pack.add_named("WAV", "BUTTON", recordings::push_button_wave());
}

}  // namespace artwork
