// Orv_BrakesInd: a dual brake-pressure indicator, 0 to 12 kgf/cm2, one needle per wheel brake.
// Both needles share one callback that rescales the host's brake value; the host limits each to
// 6 degrees per update, so a needle sweeps along the scale towards a new reading.

#include "brakes_tables.h"
#include "standard_routines.h"

namespace {

using namespace brakes;

double brake_callback(MODULE_VAR *source) { return source->value * kKgfPerTokenUnit; }

extern GAUGEHDR brakes_header;

// The one area lies wholly below the 150-pixel background, so no click on the drawn gauge reaches
// it; it is kept as the instrument has always declared it.
MOUSERECT brakes_mouse[] = {
    {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, 100, 285, 50, 80, CURSOR_DOWNARROW, 0, MOUSE_LEFTSINGLE | MOUSE_REPEAT, kUnreachableEvent,
     nullptr, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
};

ELEMENT_NEEDLE_RECORD right_needle = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kRightNeedleBitmap, .position = kDialCentre,
               .image_offset = kNeedlePivot, .gauge = &brakes_header, .draw_flags = 0x4003},
    .source = {kRightBrakeToken},
    .callback = {.v610 = brake_callback},
    .table = kNeedleTable,
    .table_size = kNeedleTableSize,
    .max_degrees_per_update = kMaxDegreesPerUpdate,
    .reference = kNeedleReference,
};
ELEMENT_HEADER *right_list[] = {&right_needle.header, nullptr};

ELEMENT_NEEDLE_RECORD left_needle = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kLeftNeedleBitmap, .position = kDialCentre,
               .image_offset = kNeedlePivot, .gauge = &brakes_header, .next_element = right_list,
               .draw_flags = 0x4003},
    .source = {kLeftBrakeToken},
    .callback = {.v610 = brake_callback},
    .table = kNeedleTable,
    .table_size = kNeedleTableSize,
    .max_degrees_per_update = kMaxDegreesPerUpdate,
    .reference = kNeedleReference,
};
ELEMENT_HEADER *left_list[] = {&left_needle.header, nullptr};

ELEMENT_ICON_RECORD face = {
    .header = {.kind = ELEMENT_ICON, .resource_id = kFaceBitmap, .gauge = &brakes_header,
               .next_element = left_list, .draw_flags = 0x4003},
    .source = {0},
    .callback = {},
    .state_count = 1,
};
ELEMENT_HEADER *face_list[] = {&face.header, nullptr};

ELEMENT_STATIC_IMAGE_RECORD bezel = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kBezelBitmap, .gauge = &brakes_header,
               .next_element = face_list, .draw_flags = 0x3},
};
ELEMENT_HEADER *brakes_elements[] = {&bezel.header, nullptr};

GAUGEHDR brakes_header = gauge::header_610<&brakes_header, brakes_mouse>("Orv_BrakesInd", brakes_elements, 100);

}  // namespace

DEFINE_GAUGE_MODULE(&brakes_header)
