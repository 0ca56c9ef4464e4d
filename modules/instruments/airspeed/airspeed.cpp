// Orv_Airspeed_800_metric: an airspeed indicator with one needle over an interchangeable face.
// A click on the dial steps the face through km/h, knots and mph; the needle callback rescales
// the host's airspeed so that one calibration table serves all three faces.

#include "framework/element_records.h"
#include "framework/standard_routines.h"
#include "instruments/airspeed/airspeed_tables.h"

namespace {

using namespace airspeed;
using namespace gauge;

// 0 km/h, 1 knots, 2 mph; shared by every copy of the gauge, kept across reinstalls.
double unitMode = 0.0;

double face_callback(MODULE_VAR *) { return unitMode; }

double needle_callback(MODULE_VAR *source) {
    double v = source->value;
    if (unitMode == 1.0) v = v * kKnotsFaceFactor;
    else if (unitMode == 0.0) v = v * kMetresPerNauticalMile / 1000.0;
    else if (unitMode == 2.0) v = v * kMphFaceFactor;
    if (v > kNeedleMax) return kNeedleMax;
    if (v < kNeedleMin) return kNeedleMin;
    return v;
}

int32_t face_step(PIXPOINT *, uint32_t) {
    unitMode = unitMode + 1;
    if (unitMode > 2) unitMode = 0;
    return 0;
}

extern GAUGEHDR airspeed_header;

MOUSERECT airspeed_mouse[] = {
    mouse_parent(),
    mouse_area(25, 25, 100, 100, CURSOR_UPARROW, kClick, face_step),
    mouse_end_parent(),
    mouse_end(),
};

const FAILURE_RECORD needle_failures[] = {{6, FAILURE_FREEZE, 0}, {0, 0, 0}};

constexpr uint32_t kAirspeedToken = 0x3D, kUnitToken = 0x14F;
constexpr uint32_t kInstrument = draw::kDay | DRAW_INSTRUMENT;

ELEMENT_STATIC_IMAGE_RECORD bezel = static_image(&airspeed_header, kBezelBitmap, {0, 0}, draw::kDay);
ELEMENT_ICON_RECORD face = icon(&airspeed_header, kFaceBitmap, {0, 0}, kInstrument, 3, face_callback, kUnitToken);
ELEMENT_NEEDLE_RECORD speed_needle =
    with_reference(table_needle(&airspeed_header, kNeedleBitmap, kDialCentre, kNeedlePivot, kInstrument, needle_callback,
                                kNeedleTable, 0, kAirspeedToken, needle_failures),
                   kNeedleReference);
ElementChain airspeed_chain{bezel, face, speed_needle};

GAUGEHDR airspeed_header =
    gauge::header_610<&airspeed_header, airspeed_mouse>("Orv_Airspeed_800_metric", airspeed_chain.list(), 100);

}  // namespace

DEFINE_GAUGE_MODULE(&airspeed_header)
