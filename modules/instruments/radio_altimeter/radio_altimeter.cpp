// Orv_2K_RadioAlt_RVUM_V1.1: an RV-UM radio altimeter. The beam is fixed to the airframe, so the
// needle shows the host's height above ground divided by the cosines of bank and pitch, and goes
// off scale when the aircraft is banked beyond 89 degrees.

#include "radio_altimeter_tables.h"
#include "standard_routines.h"

#include <cmath>

namespace {

using namespace radio_altimeter;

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
MOUSERECT radio_altimeter_mouse[] = {
    {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
};

const FAILURE_RECORD needle_failures[] = {{1, 2, 0}, {0, 0, 0}};

ELEMENT_NEEDLE_RECORD needle = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kNeedleBitmap, .position = kDialCentre,
               .image_offset = kNeedlePivot, .gauge = &radio_altimeter_header, .failure = needle_failures,
               .draw_flags = 0x4083},
    .source = {kHeightToken},
    .callback = {.v610 = needle_callback},
    .table = kNeedleTable,
    .table_size = kNeedleTableSize,
    .max_degrees_per_update = 0,
    .reference = kNeedleReference,
};
ELEMENT_HEADER *needle_list[] = {&needle.header, nullptr};

// One state, no source and no callback: the face always shows.
ELEMENT_ICON_RECORD face = {
    .header = {.kind = ELEMENT_ICON, .resource_id = kFaceBitmap, .gauge = &radio_altimeter_header,
               .next_element = needle_list, .draw_flags = 0x4003},
    .source = {0},
    .callback = {},
    .state_count = 1,
};
ELEMENT_HEADER *face_list[] = {&face.header, nullptr};

ELEMENT_STATIC_IMAGE_RECORD bezel = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kBezelBitmap, .gauge = &radio_altimeter_header,
               .next_element = face_list, .draw_flags = 0x3},
};
ELEMENT_HEADER *radio_altimeter_elements[] = {&bezel.header, nullptr};

GAUGEHDR radio_altimeter_header = gauge::header_610<&radio_altimeter_header, radio_altimeter_mouse>(
    "Orv_2K_RadioAlt_RVUM_V1.1", radio_altimeter_elements, 100);

}  // namespace

DEFINE_GAUGE_MODULE(&radio_altimeter_header)
