// Orv_Airspeed_800_metric: an airspeed indicator with one needle over an interchangeable face.
// A click on the dial steps the face through km/h, knots and mph; the needle callback rescales
// the host's airspeed so that one calibration table serves all three faces.

#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "framework/standard_routines.h"
#include "instruments/airspeed/airspeed_tables.h"

namespace {

using namespace airspeed;
using namespace gauge;

// The face shown, kKmhFace, kKnotsFace or kMphFace; shared by every copy of the gauge, kept
// across reinstalls.
double unitMode = kKmhFace;

double face_callback(MODULE_VAR *) { return unitMode; }

double needle_callback(MODULE_VAR *source) {
    double v = source->value;
    if (unitMode == kKnotsFace) v = v * kKnotsFaceFactor;
    else if (unitMode == kKmhFace) v = v * kMetresPerNauticalMile / kMetresPerKilometre;
    else if (unitMode == kMphFace) v = v * kMphFaceFactor;
    if (v > kNeedleMax) return kNeedleMax;
    if (v < kNeedleMin) return kNeedleMin;
    return v;
}

int32_t face_step(PIXPOINT *, uint32_t) {
    unitMode = unitMode + 1;
    if (unitMode > kMphFace) unitMode = kKmhFace;
    return 0;
}

extern GAUGEHDR airspeed_header;

MOUSERECT airspeed_mouse[] = {
    mouse_parent(),
    mouse_area(kFaceStepArea, CURSOR_UPARROW, kClick, face_step),
    mouse_end_parent(),
    mouse_end(),
};

const FAILURE_RECORD needle_failures[] = {{failure::kAirspeedIndicator, FAILURE_FREEZE, 0}, {0, 0, 0}};

// The face declares the host's units token as its source; its callback shows the face chosen.
constexpr uint32_t kAirspeedToken = token::kIndicatedAirspeed, kUnitToken = token::kAltitudesInMetres;
constexpr uint32_t kInstrument = draw::kDay | DRAW_INSTRUMENT;

ELEMENT_STATIC_IMAGE_RECORD bezel = static_image(&airspeed_header, kBezelBitmap, {0, 0}, draw::kDay);
ELEMENT_ICON_RECORD face = icon(&airspeed_header, kFaceBitmap, {0, 0}, kInstrument, kFaceCount, face_callback,
                                kUnitToken);
ELEMENT_NEEDLE_RECORD speed_needle =
    with_reference(table_needle(&airspeed_header, kNeedleBitmap, kDialCentre, kNeedlePivot, kInstrument, needle_callback,
                                kNeedleTable, 0, kAirspeedToken, needle_failures),
                   kNeedleReference);
ElementChain airspeed_chain{bezel, face, speed_needle};

GAUGEHDR airspeed_header =
    gauge::header_610<&airspeed_header, airspeed_mouse>("Orv_Airspeed_800_metric", airspeed_chain.list(), 100);

}  // namespace

DEFINE_GAUGE_MODULE(&airspeed_header)
