// Orv_Airspeed_800_metric: an airspeed indicator with one needle over an interchangeable face.
// A click on the dial steps the face through km/h, knots and mph; the needle callback rescales
// the host's airspeed so that one calibration table serves all three faces.

#include "airspeed_tables.h"
#include "standard_routines.h"

namespace {

using namespace airspeed;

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
    {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, 25, 25, 100, 100, CURSOR_UPARROW, 0, MOUSE_LEFTSINGLE, 0, face_step, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
};

const FAILURE_RECORD needle_failures[] = {{6, 1, 0}, {0, 0, 0}};

ELEMENT_NEEDLE_RECORD needle = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kNeedleBitmap, .position = kDialCentre,
               .image_offset = kNeedlePivot, .gauge = &airspeed_header, .failure = needle_failures,
               .draw_flags = 0x4003},
    .source = {0x3D},
    .callback = {.v610 = needle_callback},
    .table = kNeedleTable,
    .table_size = 12,
    .max_degrees_per_update = 0,
    .reference = kNeedleReference,
};
ELEMENT_HEADER *needle_list[] = {&needle.header, nullptr};

ELEMENT_ICON_RECORD face = {
    .header = {.kind = ELEMENT_ICON, .resource_id = kFaceBitmap, .gauge = &airspeed_header,
               .next_element = needle_list, .draw_flags = 0x4003},
    .source = {0x14F},
    .callback = {.v610 = face_callback},
    .state_count = 3,
};
ELEMENT_HEADER *face_list[] = {&face.header, nullptr};

ELEMENT_STATIC_IMAGE_RECORD bezel = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kBezelBitmap, .gauge = &airspeed_header,
               .next_element = face_list, .draw_flags = 0x3},
};
ELEMENT_HEADER *airspeed_elements[] = {&bezel.header, nullptr};

GAUGEHDR airspeed_header =
    gauge::header_610<&airspeed_header, airspeed_mouse>("Orv_Airspeed_800_metric", airspeed_elements, 100);

}  // namespace

DEFINE_GAUGE_MODULE(&airspeed_header)
