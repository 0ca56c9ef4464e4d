// tachometer_dial.h - the tachometer's dial: face, thousands and hundreds needles in their three
// copies. "RPM" shows the engine speed on it; "Test_Akkum_Fuel" shows the fuel-feed bias and the
// battery charge on the same pictures.
#pragma once

#include "elements.h"
#include "lighting_layers.h"
#include "pictures.h"

namespace main_panel {

template <GAUGEHDR *Gauge, VALUE_CALLBACK_700 Long, VALUE_CALLBACK_700 Short, uint32_t Source>
struct TachometerDial {
    static constexpr ELEMENT_NEEDLE_RECORD thousands(uint32_t bitmap, uint32_t flags) {
        return needle(Gauge, bitmap, pictures::kTachoPivot, pictures::kTachoThousandsPivot, flags, Long, 0, Source);
    }
    static constexpr ELEMENT_NEEDLE_RECORD hundreds(uint32_t bitmap, uint32_t flags) {
        return needle(Gauge, bitmap, pictures::kTachoPivot, pictures::kTachoHundredsPivot, flags, Short, 0, Source);
    }
    static constinit inline ELEMENT_STATIC_IMAGE_RECORD face = static_image(Gauge, pictures::kTachoFace, {0, 0}, 0x3);
    static constinit inline ELEMENT_STATIC_IMAGE_RECORD face_night = static_image(Gauge, pictures::kTachoFaceNight, {0, 0}, 0x7);
    static constinit inline ELEMENT_ICON_RECORD marks = icon(Gauge, pictures::kTachoMarks, {0, 0}, 0x7, 1, nullptr);
    static constinit inline ELEMENT_NEEDLE_RECORD long_hands[3] = {
        thousands(pictures::kTachoThousands, 0x83), thousands(pictures::kTachoThousandsNight, 0x87), thousands(pictures::kTachoThousandsLuminous, 0x87)};
    static constinit inline ELEMENT_NEEDLE_RECORD short_hands[3] = {
        hundreds(pictures::kTachoHundreds, 0x83), hundreds(pictures::kTachoHundredsNight, 0x87), hundreds(pictures::kTachoHundredsLuminous, 0x87)};
    static inline ElementChain chain{face,          face_night,    marks,          long_hands[0], long_hands[1],
                                     long_hands[2], short_hands[0], short_hands[1], short_hands[2]};
};


inline void tachometer_layers(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge, {{0, 3, 6}, {1, 4, 7}, {2, 5, 8}});
}

}  // namespace main_panel
