// Artwork of the lighting family: the night backgrounds of the main and left panels, the UFO
// lamp and the panel-window buttons.
#include "main_panel/dial_parts_art.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

namespace artwork {

using namespace main_panel::pictures;

namespace {

using namespace dial_parts;

// UFO lamp: housing, and its window dark or glowing violet.
void ufo_lamp(ResourcePack &pack) {
    pack.add_lit_picture({kUfoHousing, kUfoHousingNight}, kUfoSize.width, kUfoSize.height, [](Canvas &c) {
        plate(c, kUfoSize);
        draw_screw(c, {6, 6}, 3);
        draw_screw(c, {kUfoSize.width - 6.0, kUfoSize.height - 6.0}, 3);
        label(c, "УФО", {kUfoSize.width / 2.0, 66}, 8);
    });
    const Colour violet{0.55, 0.25, 0.95};
    for (int state = 0; state < 2; ++state)
        pack.add_lit_picture({kUfoWindow + state, kUfoWindowNight + state}, kUfoSize.width, kUfoSize.height,
                             [state, violet](Canvas &c) {
                                 draw_lamp(c, {.centre = {29, 34}, .radius = 20, .colour = violet, .lit = state == 1});
                             });
}

// Panel-window buttons: a square black key in a steel frame, raised from the panel, with a
// window's outline on it (the three buttons share this picture; tooltips say which window).
void window_button(ResourcePack &pack) {
    pack.add_picture(kWindowButton, kWindowButtonSize.width, kWindowButtonSize.height, [](Canvas &c) {
        const double w = kWindowButtonSize.width, h = kWindowButtonSize.height;
        cairo_t *cr = c.cr();
        fill_rectangle(c, {kSteel, false}, 1, 1, w - 2, h - 2);
        fill_rectangle(c, {kGrey, false}, 3, 3, w - 4, h - 4);  // the frame's shadow side
        fill_rectangle(c, {kDarkGrey, false}, 4, 4, w - 8, h - 8);
        fill_rectangle(c, {{0.06, 0.06, 0.065}, false}, 6, 6, w - 11, h - 11);
        if (c.use(kWhiteInk)) {
            cairo_set_line_width(cr, 2);
            cairo_rectangle(cr, 13, 15, w - 26, h - 28);  // a window, its title bar filled
            cairo_stroke(cr);
            cairo_rectangle(cr, 13, 13, w - 26, 5);
            cairo_fill(cr);
        }
    });
}

// Night backgrounds of the main and left panels: the panel's plate in the dark.
void night_backgrounds(ResourcePack &pack) {
    auto night_plate = [](Size s) {
        return [s](Canvas &c) {
            fill_rectangle(c, {{0.035, 0.04, 0.05}, false}, 0, 0, s.width, s.height);
            if (c.use({{0.08, 0.09, 0.11}, false})) {
                cairo_set_line_width(c.cr(), 2);
                cairo_rectangle(c.cr(), 4, 4, s.width - 8, s.height - 8);
                cairo_stroke(c.cr());
            }
        };
    };
    pack.add_picture(kPanelNight, kPanelSize.width, kPanelSize.height, night_plate(kPanelSize));
    pack.add_picture(kLeftPanelNight, kLeftPanelSize.width, kLeftPanelSize.height, night_plate(kLeftPanelSize));
}

}  // namespace

void describe_lighting_artwork(ResourcePack &pack) {
    night_backgrounds(pack);
    ufo_lamp(pack);
    window_button(pack);
}

}  // namespace artwork
