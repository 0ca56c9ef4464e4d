// Artwork of the breakers: the plates of the breaker rows and the levers (the cowl-flap and
// elevator-trim switches use the main levers too).
#include "main_panel/dial_parts_art.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

#include <algorithm>
#include <cmath>

namespace artwork {

using namespace main_panel::pictures;

namespace {

using namespace dial_parts;

// Breaker levers: state 0 down (off), 1 seen end-on, 2 up (on). The luminous copy is the
// glowing tip of the lever only.
void lever(Canvas &c, Size s, int state) {
    const Point pivot{s.width / 2.0, s.height / 2.0};
    const double nut = std::min(s.width, s.height) * 0.7;
    const double length = state == 1 ? 0.01 : s.height * 0.36;
    draw_lever_switch(c, {.centre = pivot, .size = nut, .up = state == 2, .lever_length = length});
    if (c.layer() == Layer::Luminous && c.use(kLuminousInk)) {
        const double tip_y = state == 1 ? pivot.y : pivot.y + (state == 2 ? -length : length);
        cairo_arc(c.cr(), pivot.x, tip_y, nut * 0.22, 0, 2 * M_PI);
        cairo_fill(c.cr());
    }
}

void add_levers(ResourcePack &pack, uint32_t day, uint32_t night, uint32_t luminous, Size s) {
    for (int state = 0; state < 3; ++state)
        pack.add_lit_picture({day + state, night + state, luminous + state}, s.width, s.height,
                             [s, state](Canvas &c) { lever(c, s, state); });
}

void breaker_plates(ResourcePack &pack) {
    pack.add_picture(kAzsPanelPlate, kAzsPanelSize.width, kAzsPanelSize.height, [](Canvas &c) {
        plate(c, kAzsPanelSize);
        const char *labels[] = {"ПВД", "УФО", "УКВ", "АРК", "МРП", "РВ"};
        for (int k = 0; k < 6; ++k) label(c, labels[k], {kAzsPanelPitch * k + (k == 0 ? 10.0 : 8.0), 43}, 7.5);
    });
    pack.add_picture(kAzsPultPlate, kAzsPultSize.width, kAzsPultSize.height, [](Canvas &c) {
        plate(c, kAzsPultSize);
        const char *labels[] = {"ГЕНЕР", "АККУМ", "ГИК", "АГК", "ТОПЛ", "ЭМИ", "ЗАКР", "ТЕМП."};
        for (int i = 0; i < 8; ++i) label(c, labels[i], {kAzsPultPitch * i + 15.0, 36}, 7);
    });
    pack.add_picture(kAzsLightsPlate, kAzsLightsSize.width, kAzsLightsSize.height, [](Canvas &c) {
        plate(c, kAzsLightsSize);
        label(c, "ФАРА ПОС.", {8, 51}, 7, -90);
        label(c, "ФАРА РУЛЬ.", {8, 118}, 7, -90);
        label(c, "АНО", {8, 184}, 7, -90);
    });
    // A small switch's plate: its label under the lever, in one or two lines.
    struct Labelled {
        uint32_t plate;
        const char *first, *second;
    };
    for (const Labelled &l : {Labelled{kStartBreakerPlate, "ЗАПУСК", nullptr}, Labelled{kWindowHeatPlate, "ОБОГР.", "СТЕКОЛ"},
                              Labelled{kInverterPlate, "ПО-500", nullptr}, Labelled{kTestKeyPlate, "ПРОВ.", "ЛАМП"}})
        pack.add_picture(l.plate, kSingleBreakerSize.width, kSingleBreakerSize.height, [l](Canvas &c) {
            plate(c, kSingleBreakerSize);
            const double middle = kSingleBreakerSize.width / 2.0;
            label(c, l.first, {middle, l.second ? 38.5 : 41.5}, 6.5);
            if (l.second) label(c, l.second, {middle, 45.5}, 6.5);
        });
    add_levers(pack, kLever, kLeverNight, kLeverLuminous, kLeverSize);
    add_levers(pack, kPultLever, kPultLeverNight, kPultLeverLuminous, kPultLeverSize);
}

}  // namespace

void describe_breaker_artwork(ResourcePack &pack) {
    breaker_plates(pack);
}

}  // namespace artwork
