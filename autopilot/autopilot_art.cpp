// Artwork of the autopilot panel: the 368 x 379 background with its Russian labels, painted
// controls and unlit lamps, the lamps lit, the switch levers and the engage button, and the two
// recordings the panel plays.
#include "autopilot_tables.h"
#include "recordings.h"
#include "resource_pack_writer.h"

#include <cmath>
#include <tuple>

namespace artwork {

using namespace autopilot;

namespace {

struct Rgb {
    double r, g, b;
};

// Colours; none of them is pure black, which the host draws as transparent.
constexpr Rgb kEnamel{0.20, 0.24, 0.23};
constexpr Rgb kEnamelEdge{0.13, 0.16, 0.15};
constexpr Rgb kLettering{0.93, 0.92, 0.86};
constexpr Rgb kChrome{0.72, 0.73, 0.74};
constexpr Rgb kChromeShade{0.42, 0.43, 0.45};
constexpr Rgb kBlackened{0.09, 0.09, 0.10};
constexpr Rgb kGreenDark{0.07, 0.17, 0.08}, kGreenLit{0.55, 1.00, 0.45}, kGreenGlow{0.10, 0.70, 0.12};
constexpr Rgb kAmberDark{0.22, 0.17, 0.05}, kAmberLit{1.00, 0.95, 0.55}, kAmberGlow{0.95, 0.65, 0.05};

void set(cairo_t *cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void disc(cairo_t *cr, double x, double y, double r, Rgb c) {
    set(cr, c);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

void ring(cairo_t *cr, double x, double y, double r, double width, Rgb c) {
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_stroke(cr);
}

// A label centred on x with its baseline at y.
void label(cairo_t *cr, const char *text, double x, double y, double size, bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    set(cr, kLettering);
    cairo_move_to(cr, x - e.x_advance / 2, y);
    cairo_show_text(cr, text);
}

// A lamp's lens: lit with a glow towards its centre, or dark.
void lens(cairo_t *cr, double x, double y, double r, Rgb core, Rgb rim) {
    cairo_pattern_t *p = cairo_pattern_create_radial(x - r / 3, y - r / 3, r / 6, x, y, r);
    cairo_pattern_add_color_stop_rgb(p, 0, core.r, core.g, core.b);
    cairo_pattern_add_color_stop_rgb(p, 1, rim.r, rim.g, rim.b);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A lamp in its chrome bezel, drawn the same on the background (dark) and on its icon (lit).
void lamp(cairo_t *cr, double x, double y, double outer, Rgb core, Rgb rim) {
    disc(cr, x, y, outer, kChromeShade);
    ring(cr, x, y, outer - 1.5, 2, kChrome);
    lens(cr, x, y, outer - 3.5, core, rim);
}

void screw(cairo_t *cr, double x, double y) {
    disc(cr, x, y, 5, kChromeShade);
    set(cr, kBlackened);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x - 3.5, y - 1);
    cairo_line_to(cr, x + 3.5, y + 1);
    cairo_stroke(cr);
}

// A toggle switch's hexagonal nut around its pivot.
void nut(cairo_t *cr, double x, double y, double r) {
    set(cr, kChrome);
    for (int k = 0; k < 6; ++k) {
        double a = M_PI / 6 + k * M_PI / 3;
        if (k == 0) cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        else cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    disc(cr, x, y, r * 0.55, kChromeShade);
}

// A lever from the pivot to its tip, ending in a ball.
void lever(cairo_t *cr, double x0, double y0, double x1, double y1, double width) {
    set(cr, kChrome);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    disc(cr, x1, y1, width * 0.9, kChrome);
    disc(cr, x1 - width * 0.3, y1 - width * 0.3, width * 0.35, Rgb{0.95, 0.95, 0.95});
}

// The pivot of a lower-row toggle switch, within its icons (both of them 32 wide).
constexpr double kTogglePivotX = 16, kTogglePivotY = 17;

// Column centres of the lower row.
constexpr double kAutoTrimColumn = kAutoTrimSwitchAt.x + 16;
constexpr double kPowerColumn = kPowerSwitchAt.x + 16;
constexpr double kEngageColumn = kEngageButtonAt.x + kEngageButtonSize.x / 2.0;
constexpr double kStabilisationColumn = kStabilisationSwitchAt.x + 16;
constexpr double kPitchModeColumn = kPitchModeSwitchAt.x + 16;

void draw_panel(Canvas &c) {
    cairo_t *cr = c.cr();
    set(cr, kEnamelEdge);
    cairo_paint(cr);
    set(cr, kEnamel);
    cairo_rectangle(cr, 3, 3, c.width() - 6, c.height() - 6);
    cairo_fill(cr);
    screw(cr, 11, 11);
    screw(cr, c.width() - 11, 11);
    screw(cr, 11, c.height() - 11);
    screw(cr, c.width() - 11, c.height() - 11);

    label(cr, "АВТОПИЛОТ", c.width() / 2.0, 19, 13, true);

    // Lamps, unlit: their icons draw them lit.
    const double ready_x = kReadyLampAt.x + kPanelLampSize.x / 2.0, ready_y = kReadyLampAt.y + kPanelLampSize.y / 2.0;
    const double engaged_x = kEngagedLampAt.x + kPanelLampSize.x / 2.0,
                 engaged_y = kEngagedLampAt.y + kPanelLampSize.y / 2.0;
    lamp(cr, ready_x, ready_y, kPanelLampSize.x / 2.0, kGreenDark, kGreenDark);
    lamp(cr, engaged_x, engaged_y, kPanelLampSize.x / 2.0, kAmberDark, kAmberDark);
    label(cr, "ГОТОВ", ready_x, 62, 9);
    label(cr, "ВКЛЮЧЕН", engaged_x, 62, 9);

    // The turn knob, with a scale of ticks around it.
    const double kx = kTurnKnobCentre.x, ky = kTurnKnobCentre.y;
    set(cr, kLettering);
    cairo_set_line_width(cr, 1.5);
    for (int k = -6; k <= 6; ++k) {
        double a = -M_PI / 2 + k * M_PI / 9;
        double inner = kTurnKnobRadius + 3, outer = kTurnKnobRadius + (k % 3 == 0 ? 10 : 6);
        cairo_move_to(cr, kx + inner * std::cos(a), ky + inner * std::sin(a));
        cairo_line_to(cr, kx + outer * std::cos(a), ky + outer * std::sin(a));
    }
    cairo_stroke(cr);
    disc(cr, kx, ky, kTurnKnobRadius, kChromeShade);
    disc(cr, kx, ky, kTurnKnobRadius - 3, kBlackened);
    set(cr, Rgb{0.2, 0.2, 0.21});
    cairo_set_line_width(cr, 2);
    for (int k = 0; k < 24; ++k) {
        double a = k * M_PI / 12;
        cairo_move_to(cr, kx + (kTurnKnobRadius - 9) * std::cos(a), ky + (kTurnKnobRadius - 9) * std::sin(a));
        cairo_line_to(cr, kx + (kTurnKnobRadius - 4) * std::cos(a), ky + (kTurnKnobRadius - 4) * std::sin(a));
    }
    cairo_stroke(cr);
    disc(cr, kx, ky, kTurnKnobRadius - 12, Rgb{0.14, 0.14, 0.15});
    set(cr, kLettering);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, kx, ky - 6);
    cairo_line_to(cr, kx, ky - kTurnKnobRadius + 5);
    cairo_stroke(cr);

    // The descent/climb switches: a base plate under each lever, labelled above and below.
    for (PIXPOINT at : {kLeftPitchSwitchAt, kRightPitchSwitchAt}) {
        const double x = at.x + kPitchSwitchSize.x / 2.0, y = at.y + kPitchSwitchSize.y / 2.0;
        disc(cr, x, y, 17, kChromeShade);
        ring(cr, x, y, 16, 1.5, kChrome);
        label(cr, "СПУСК", x, at.y - 4, 9);
        label(cr, "ПОДЪЕМ", x, at.y + kPitchSwitchSize.y + 13, 9);
    }

    // The lower row: column titles, positions above and below the levers, washers under the nuts.
    const double title = 222, above = 245, below = 311;
    label(cr, "АВТОТРИМ", kAutoTrimColumn, title, 8.5, true);
    label(cr, "ВКЛЮЧЕНО", kAutoTrimColumn, above, 7.5);
    label(cr, "ОТКЛЮЧЕНО", kAutoTrimColumn, below, 7.5);
    label(cr, "ПИТАНИЕ", kPowerColumn, title, 8.5, true);
    label(cr, "ВКЛЮЧЕНО", kPowerColumn, above, 7.5);
    label(cr, "ОТКЛЮЧЕНО", kPowerColumn, below, 7.5);
    label(cr, "ВКЛЮЧЕНИЕ", kEngageColumn, title, 8.5, true);
    label(cr, "АП", kEngageColumn, 234, 8.5, true);
    label(cr, "СТАБИЛИЗ", kStabilisationColumn, title, 8.5, true);
    label(cr, "ГИК", kStabilisationColumn, above, 7.5);
    label(cr, "РАЗВОРОТ", kStabilisationColumn, below, 7.5);
    label(cr, "ТАНГАЖ", kPitchModeColumn, title, 8.5, true);
    label(cr, "ВКЛЮЧЕНО", kPitchModeColumn, above, 7.5);
    for (PIXPOINT at : {kAutoTrimSwitchAt, kPowerSwitchAt, kStabilisationSwitchAt, kPitchModeSwitchAt}) {
        disc(cr, at.x + kTogglePivotX, at.y + kTogglePivotY, 14, kChromeShade);
        ring(cr, at.x + kTogglePivotX, at.y + kTogglePivotY, 13, 1, kChrome);
    }
    // The engage button's square housing; its icon draws the cap.
    set(cr, kChromeShade);
    cairo_rectangle(cr, kEngageButtonAt.x + 2, kEngageButtonAt.y + 2, kEngageButtonSize.x - 4, kEngageButtonSize.y - 4);
    cairo_fill(cr);

    // Force on the control wheel: two lamps, push and pull.
    const double force_y = kPushLampAt.y + kForceLampSize.y / 2.0;
    const double push_x = kPushLampAt.x + kForceLampSize.x / 2.0, pull_x = kPullLampAt.x + kForceLampSize.x / 2.0;
    label(cr, "УСИЛИЕ НА ШТУРВАЛ", (push_x + pull_x) / 2, 329, 8.5, true);
    lamp(cr, push_x, force_y, kForceLampSize.x / 2.0, kAmberDark, kAmberDark);
    lamp(cr, pull_x, force_y, kForceLampSize.x / 2.0, kAmberDark, kAmberDark);
    label(cr, "ОТ СЕБЯ", push_x, 370, 7.5);
    label(cr, "НА СЕБЯ", pull_x, 370, 7.5);

    // Horizon button under the engage column; a second button and the КВ lamp, which do nothing.
    label(cr, "ГОРИЗОНТ", kHorizonButtonCentre.x, 334, 8.5, true);
    for (double x : {double(kHorizonButtonCentre.x), kStabilisationColumn}) {
        disc(cr, x, kHorizonButtonCentre.y, 12, kChromeShade);
        lens(cr, x, kHorizonButtonCentre.y, 9.5, Rgb{0.45, 0.45, 0.47}, Rgb{0.16, 0.16, 0.17});
    }
    label(cr, "КВ", 336, 334, 8.5, true);
    lamp(cr, 336, kHorizonButtonCentre.y, 11, kGreenDark, kGreenDark);
}

void draw_lamp_lit(Canvas &c, Rgb core, Rgb glow) {
    lamp(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() / 2.0, core, glow);
}

// The engage button's cap, standing out (released) or pressed in.
void draw_engage_button(Canvas &c, bool pressed) {
    cairo_t *cr = c.cr();
    const double x = c.width() / 2.0, y = c.height() / 2.0 + (pressed ? 1.5 : 0);
    set(cr, kChromeShade);
    cairo_rectangle(cr, 2, 2, c.width() - 4, c.height() - 4);
    cairo_fill(cr);
    if (!pressed) disc(cr, x + 2, y + 3, 19, Rgb{0.16, 0.16, 0.17});  // its shadow
    ring(cr, x, y, 19, 2.5, kChrome);
    lens(cr, x, y, pressed ? 16.5 : 17.5, pressed ? Rgb{0.38, 0.12, 0.10} : Rgb{0.85, 0.30, 0.25},
         pressed ? Rgb{0.22, 0.05, 0.04} : Rgb{0.50, 0.10, 0.08});
}

// Lower-row toggle switch: lever down (long, towards the viewer's bottom) or up (foreshortened).
void draw_toggle(Canvas &c, bool up) {
    cairo_t *cr = c.cr();
    nut(cr, kTogglePivotX, kTogglePivotY, 10);
    if (up) lever(cr, kTogglePivotX, kTogglePivotY, kTogglePivotX, 5, 5);
    else lever(cr, kTogglePivotX, kTogglePivotY, kTogglePivotX, c.height() - 6, 5);
}

// Descent/climb switch: lever centred (seen end on), towards descent (up) or towards climb (down).
void draw_pitch_switch(Canvas &c, int state) {
    cairo_t *cr = c.cr();
    const double x = c.width() / 2.0, y = c.height() / 2.0;
    nut(cr, x, y, 12);
    if (state == 0) {
        disc(cr, x, y, 6, kChrome);
        disc(cr, x - 2, y - 2, 2.5, Rgb{0.95, 0.95, 0.95});
    } else {
        lever(cr, x, y, x, state == 1 ? 8 : c.height() - 8, 6);
    }
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    {
        Canvas panel(kPanelSize.x, kPanelSize.y);
        draw_panel(panel);
        pack.add_bitmap(kPanelBitmap, panel, Depth::Rgb24);
    }
    for (int state = 0; state < 2; ++state) {
        Canvas button(kEngageButtonSize.x, kEngageButtonSize.y);
        draw_engage_button(button, state == 1);
        pack.add_bitmap(kEngageButtonBitmap + 3 * state, button, Depth::Rgb24);
    }
    for (uint32_t base : {kPowerSwitchBitmap, kAutoTrimSwitchBitmap, kPitchModeSwitchBitmap, kStabilisationSwitchBitmap}) {
        Canvas down(kToggleLeverDownSize.x, kToggleLeverDownSize.y);
        draw_toggle(down, false);
        pack.add_bitmap(base, down);
        Canvas up(kToggleLeverUpSize.x, kToggleLeverUpSize.y);
        draw_toggle(up, true);
        pack.add_bitmap(base + 3, up);
    }
    for (auto [base, size, core, glow] : {std::tuple{kReadyLampBitmap, kPanelLampSize, kGreenLit, kGreenGlow},
                                          std::tuple{kEngagedLampBitmap, kPanelLampSize, kAmberLit, kAmberGlow},
                                          std::tuple{kPushLampBitmap, kForceLampSize, kAmberLit, kAmberGlow},
                                          std::tuple{kPullLampBitmap, kForceLampSize, kAmberLit, kAmberGlow}}) {
        Canvas lamp_lit(size.x, size.y);
        draw_lamp_lit(lamp_lit, core, glow);
        pack.add_bitmap(base, lamp_lit, Depth::Rgb24);
    }
    for (int state = 0; state < 3; ++state) {
        Canvas lever_icon(kPitchSwitchSize.x, kPitchSwitchSize.y);
        draw_pitch_switch(lever_icon, state);
        pack.add_bitmap(kPitchSwitchesBitmap + 3 * state, lever_icon);
    }
    pack.add_named("WAV", "TUM", recordings::toggle_switch_wave());
    pack.add_named("WAV", "BUTTON", recordings::push_button_wave());
}

}  // namespace artwork
