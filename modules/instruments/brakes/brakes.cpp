// Orv_BrakesInd: a dual brake-pressure indicator, 0 to 12 kgf/cm2, one needle per wheel brake.
// Both needles share one callback that rescales the host's brake value; the host limits each to
// 6 degrees per update, so a needle sweeps along the scale towards a new reading.

#include "framework/element_records.h"
#include "framework/standard_routines.h"
#include "instruments/brakes/brakes_tables.h"

namespace {

using namespace brakes;
using namespace gauge;

double brake_callback(MODULE_VAR *source) { return source->value * kKgfPerTokenUnit; }

extern GAUGEHDR brakes_header;

// The one area lies wholly below the 150-pixel background, so no click on the drawn gauge reaches
// it; it is kept as the instrument has always declared it.
MOUSERECT brakes_mouse[] = {
    mouse_parent(),
    mouse_key_area(kUnreachableArea, CURSOR_DOWNARROW, kHeldClick, kUnreachableEvent),
    mouse_end_parent(),
    mouse_end(),
};

constexpr uint32_t kInstrument = draw::kDay | DRAW_INSTRUMENT;

constexpr ELEMENT_NEEDLE_RECORD brake_needle(uint32_t bitmap, uint32_t source) {
    return with_reference(table_needle(&brakes_header, bitmap, kDialCentre, kNeedlePivot, kInstrument, brake_callback,
                                       kNeedleTable, kMaxDegreesPerUpdate, source),
                          kNeedleReference);
}

ELEMENT_STATIC_IMAGE_RECORD bezel = static_image(&brakes_header, kBezelBitmap, {0, 0}, draw::kDay);
ELEMENT_ICON_RECORD face = icon(&brakes_header, kFaceBitmap, {0, 0}, kInstrument, 1, nullptr);
ELEMENT_NEEDLE_RECORD left_needle = brake_needle(kLeftNeedleBitmap, kLeftBrakeToken);
ELEMENT_NEEDLE_RECORD right_needle = brake_needle(kRightNeedleBitmap, kRightBrakeToken);
ElementChain brakes_chain{bezel, face, left_needle, right_needle};

GAUGEHDR brakes_header = gauge::header_610<&brakes_header, brakes_mouse>("Orv_BrakesInd", brakes_chain.list(), 100);

}  // namespace

DEFINE_GAUGE_MODULE(&brakes_header)
