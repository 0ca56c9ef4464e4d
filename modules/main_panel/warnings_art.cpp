// Artwork of the warnings: the red lamp ("Generator", "PO_500_ErorLight", "RV_WarnLamp" show it),
// the marker lamp of "OMI", and the failure panel "ErrorPanel".
#include "main_panel/dial_parts_art.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

namespace artwork {

using namespace main_panel::pictures;

namespace {

using namespace dial_parts;

// Lamps: the lens unlit (day and night copies) and the lit lens drawn over it.
void lamps(ResourcePack &pack) {
    const Point centre{kLampSize.width / 2.0, kLampSize.height / 2.0};
    pack.add_lit_picture({kLampLens, kLampLensNight}, kLampSize.width, kLampSize.height,
                         [centre](Canvas &c) { draw_lamp(c, {.centre = centre, .radius = 24, .colour = kRed}); });
    pack.add_picture(kLampLit, kLampSize.width, kLampSize.height, [centre](Canvas &c) {
        draw_lamp(c, {.centre = centre, .radius = 24, .colour = kRed, .lit = true});
    });
    const Point marker{kMarkerLampSize.width / 2.0, 39.5};
    const Colour white{0.95, 0.95, 0.9};
    pack.add_lit_picture({kWhiteLens, kWhiteLensNight}, kMarkerLampSize.width, kMarkerLampSize.height,
                         [marker, white](Canvas &c) {
                             plate(c, kMarkerLampSize);
                             label(c, "МАРКЕР", {marker.x, 10}, 8);
                             draw_lamp(c, {.centre = marker, .radius = 18, .colour = white});
                         });
    pack.add_picture(kWhiteLit, kMarkerLampSize.width, kMarkerLampSize.height, [marker, white](Canvas &c) {
        draw_lamp(c, {.centre = marker, .radius = 18, .colour = white, .lit = true});
    });
}

// Failure panel: six rows, a green dot and its label; the red dot covers a failed unit.
void error_panel(ResourcePack &pack) {
    pack.add_lit_picture({kErrorPanel, kErrorPanelNight}, kErrorPanelSize.width, kErrorPanelSize.height,
                         [](Canvas &c) {
                             plate(c, kErrorPanelSize);
                             const char *labels[] = {"ГЕНЕРАТОР", "АККУМУЛЯТОР", "ПО-500", "ПТ-125", "ПАГ-1", "АРК-9"};
                             for (int k = 0; k < kErrorRows; ++k) {
                                 const PIXPOINT dot = error_dot(k);
                                 draw_lamp(c, {.centre = {dot.x + 7.0, dot.y + 7.0}, .radius = 7, .colour = {0.2, 0.8, 0.3},
                                               .lit = true});
                                 draw_label(c, {.text = labels[k], .at = {dot.x + 22.0, dot.y + 7.0}, .size = 11,
                                                .font = Font::CondensedBold, .anchor = Anchor::Left});
                             }
                         });
    pack.add_picture(kErrorDot, kErrorDotSize.width, kErrorDotSize.height, [](Canvas &c) {
        draw_lamp(c, {.centre = {7, 7}, .radius = 7, .colour = kRed, .lit = true});
    });
}

}  // namespace

void describe_warning_lamp_artwork(ResourcePack &pack) {
    lamps(pack);
}

void describe_failure_panel_artwork(ResourcePack &pack) {
    error_panel(pack);
}

}  // namespace artwork
