// tachometer_dial.h - the tachometer's dial: face, thousands and hundreds needles in their three
// copies. "RPM" shows the engine speed on it; "Test_Akkum_Fuel" shows the fuel-feed bias and the
// battery charge on the same pictures.
#pragma once

#include "element_records.h"
#include "lighting_layers.h"
#include "pictures.h"

namespace main_panel {

using namespace gauge;

template <GAUGEHDR *Gauge, VALUE_CALLBACK_700 Long, VALUE_CALLBACK_700 Short, uint32_t Source>
struct TachometerDial {
    static constexpr ELEMENT_NEEDLE_RECORD thousands(uint32_t bitmap, uint32_t flags) {
        return needle(Gauge, bitmap, pictures::kTachoPivot, pictures::kTachoThousandsPivot, flags, Long, 0, Source);
    }
    static constexpr ELEMENT_NEEDLE_RECORD hundreds(uint32_t bitmap, uint32_t flags) {
        return needle(Gauge, bitmap, pictures::kTachoPivot, pictures::kTachoHundredsPivot, flags, Short, 0, Source);
    }
    static constinit inline ELEMENT_STATIC_IMAGE_RECORD face =
        static_image(Gauge, pictures::kTachoFace, {0, 0}, draw::kDay);
    static constinit inline ELEMENT_STATIC_IMAGE_RECORD face_night =
        static_image(Gauge, pictures::kTachoFaceNight, {0, 0}, draw::kNight);
    static constinit inline ELEMENT_ICON_RECORD marks =
        icon(Gauge, pictures::kTachoMarks, {0, 0}, draw::kNight, 1, nullptr);
    static constinit inline ELEMENT_NEEDLE_RECORD long_hands[3] = {
        thousands(pictures::kTachoThousands, draw::kDaySmooth),
        thousands(pictures::kTachoThousandsNight, draw::kNightSmooth),
        thousands(pictures::kTachoThousandsLuminous, draw::kNightSmooth)};
    static constinit inline ELEMENT_NEEDLE_RECORD short_hands[3] = {
        hundreds(pictures::kTachoHundreds, draw::kDaySmooth),
        hundreds(pictures::kTachoHundredsNight, draw::kNightSmooth),
        hundreds(pictures::kTachoHundredsLuminous, draw::kNightSmooth)};
    static inline ElementChain chain{
        layer::day(face),           layer::night(face_night),     layer::luminous(marks),
        layer::day(long_hands[0]),  layer::night(long_hands[1]),  layer::luminous(long_hands[2]),
        layer::day(short_hands[0]), layer::night(short_hands[1]), layer::luminous(short_hands[2])};
};

}  // namespace main_panel
