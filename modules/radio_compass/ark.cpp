// Wen.Kiru.ARK: the radio-compass indicator. One needle shows the bearing the host reports; the
// host draws everything from the declarations and the module only offsets the bearing.

#include "ark_tables.h"
#include "standard_routines.h"

namespace {

using namespace ark;

// The needle turns from its drawn direction (pointing right); the bearing counts from the top.
double needle_callback(MODULE_VAR *source) { return source->value + kBearingToNeedle; }

extern GAUGEHDR ark_header;

// Only a whole-gauge area for the tooltip: the indicator has no controls.
MOUSERECT ark_mouse[] = {
    {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, kHelpId, 0, 0, nullptr, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
};

const FAILURE_RECORD needle_failures[] = {{5, 1, 0}, {1, 1, 0}, {0, 0, 0}};

ELEMENT_NEEDLE_RECORD needle = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kNeedleBitmap, .position = kDialCentre,
               .image_offset = kNeedlePivot, .gauge = &ark_header, .failure = needle_failures,
               .draw_flags = 0x4003},
    .source = {kBearingToken},
    .callback = {.v610 = needle_callback},
    .table = nullptr,
    .table_size = 0,
    .max_degrees_per_update = 0,
    .reference = kNeedleReference,
};
ELEMENT_HEADER *needle_list[] = {&needle.header, nullptr};

ELEMENT_STATIC_IMAGE_RECORD dial = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kDialBitmap, .gauge = &ark_header,
               .next_element = needle_list, .draw_flags = 0x4001},
};
ELEMENT_HEADER *ark_elements[] = {&dial.header, nullptr};

GAUGEHDR ark_header = gauge::header_610<&ark_header, ark_mouse>("Wen.Kiru.ARK", ark_elements, 128);

}  // namespace

DEFINE_GAUGE_MODULE(&ark_header)
