// Orv_2K_RadioAlt_RVUM_V1.1: an RV-UM radio altimeter. The beam is fixed to the airframe, so the
// needle shows the host's height above ground divided by the cosines of bank and pitch, and goes
// off scale when the aircraft is banked beyond 89 degrees.

#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "framework/standard_routines.h"
#include "instruments/radio_altimeter/radio_altimeter_tables.h"

#include <cmath>

namespace {

using namespace radio_altimeter;
using namespace gauge;

MODULE_VAR bank{kBankToken};
MODULE_VAR pitch{kPitchToken};

double needle_callback(MODULE_VAR *source) {
    double h = source->value;  // taken before the lookups below
    gauge::panels()->lookup_var(&bank);
    double b = bank.value;
    if (b < kBankWindowHigh && b > kBankWindowLow) return kNeedleMax;
    double cb = std::cos(b * kRadiansPerDegree);
    if (cb < kCosineFloor) cb = kCosineFloor;
    gauge::panels()->lookup_var(&pitch);
    double cp = std::cos(pitch.value * kRadiansPerDegree);
    if (cp < kCosineFloor) cp = kCosineFloor;
    double r = h / cp / cb;
    if (r > kNeedleMax) return kNeedleMax;
    if (r < kNeedleMin) return kNeedleMin;
    return r;
}

extern GAUGEHDR radio_altimeter_header;

// No active area: the list only frames the gauge.
MOUSERECT radio_altimeter_mouse[] = {mouse_parent(), mouse_end_parent(), mouse_end()};

const FAILURE_RECORD needle_failures[] = {{failure::kElectrics, FAILURE_REST, 0}, {0, 0, 0}};

ELEMENT_STATIC_IMAGE_RECORD bezel = static_image(&radio_altimeter_header, kBezelBitmap, {0, 0}, draw::kDay);
// One state, no source and no callback: the face always shows.
ELEMENT_ICON_RECORD face = icon(&radio_altimeter_header, kFaceBitmap, {0, 0}, draw::kDay | DRAW_INSTRUMENT, 1, nullptr);
ELEMENT_NEEDLE_RECORD height_needle =
    with_reference(table_needle(&radio_altimeter_header, kNeedleBitmap, kDialCentre, kNeedlePivot,
                                draw::kDaySmooth | DRAW_INSTRUMENT, needle_callback, kNeedleTable, 0, kHeightToken,
                                needle_failures),
                   kNeedleReference);
ElementChain radio_altimeter_chain{bezel, face, height_needle};

GAUGEHDR radio_altimeter_header = gauge::header_610<&radio_altimeter_header, radio_altimeter_mouse>(
    "Orv_2K_RadioAlt_RVUM_V1.1", radio_altimeter_chain.list(), 100);

}  // namespace

DEFINE_GAUGE_MODULE(&radio_altimeter_header)
