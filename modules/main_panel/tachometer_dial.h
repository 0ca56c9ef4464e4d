// tachometer_dial.h - the tachometer's dial: face, thousands and hundreds needles in their three
// copies. "RPM" shows the engine speed on it; "Test_Akkum_Fuel" shows the fuel-feed bias and the
// battery charge on the same pictures.
#pragma once

#include "framework/element_records.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/pictures.h"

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
    static constinit inline LitDial<2> dial =
        lit_dial(Gauge, pictures::kTachoFace, pictures::kTachoFaceNight, pictures::kTachoMarks,
                 lit_needle(thousands, pictures::kTachoThousands, pictures::kTachoThousandsNight,
                            pictures::kTachoThousandsLuminous),
                 lit_needle(hundreds, pictures::kTachoHundreds, pictures::kTachoHundredsNight,
                            pictures::kTachoHundredsLuminous));
    static inline ElementChain chain{dial};
};

}  // namespace main_panel
