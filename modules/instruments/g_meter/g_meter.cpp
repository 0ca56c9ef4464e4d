// Orv_G_meter_AM10_V1.1: an AM-10 accelerometer. A white needle shows the present load factor,
// two red needles the highest and lowest reached since the reset knob was last clicked. The
// needles have no calibration tables: their values are angles, 22.5 degrees per g.

#include "g_meter_tables.h"
#include "standard_routines.h"

namespace {

using namespace g_meter;

// Needle angles in degrees (not g), shared by every copy of the gauge, kept across reinstalls.
double peakHigh = 0;
double peakLow = 0;

double load_needle(MODULE_VAR *source) {
    double g = source->value * kGPerTokenUnit;
    if (g > kMaxG) g = kMaxG;
    else if (g < kMinG) g = kMinG;
    double a = g * kDegreesPerG;
    if (a > peakHigh) peakHigh = a;
    if (a < peakLow) peakLow = a;
    return a;
}

// The peak needles come before the load needle, so they show the peaks as they stood before
// this update's reading.
double high_peak(MODULE_VAR *) { return peakHigh; }
double low_peak(MODULE_VAR *) { return peakLow; }

int32_t reset(PIXPOINT *, uint32_t) {
    peakHigh = 0;
    peakLow = 0;
    return 0;
}

extern GAUGEHDR g_meter_header;

MOUSERECT g_meter_mouse[] = {
    {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, kKnobX, kKnobY, kKnobSize, kKnobSize, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, reset, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
};

ELEMENT_NEEDLE_RECORD load = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kLoadNeedleBitmap, .position = kDialCentre,
               .image_offset = kLoadNeedlePivot, .gauge = &g_meter_header, .draw_flags = 0x4083},
    .source = {kLoadToken},
    .callback = {.v610 = load_needle},
    .max_degrees_per_update = 0,
    .reference = kLoadNeedleReference,
};
ELEMENT_HEADER *load_list[] = {&load.header, nullptr};

ELEMENT_NEEDLE_RECORD low = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kLowPeakBitmap, .position = kDialCentre,
               .image_offset = kPeakNeedlePivot, .gauge = &g_meter_header, .next_element = load_list,
               .draw_flags = 0x4083},
    .source = {0},
    .callback = {.v610 = low_peak},
    .max_degrees_per_update = 0,
    .reference = kPeakNeedleReference,
};
ELEMENT_HEADER *low_list[] = {&low.header, nullptr};

ELEMENT_NEEDLE_RECORD high = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kHighPeakBitmap, .position = kDialCentre,
               .image_offset = kPeakNeedlePivot, .gauge = &g_meter_header, .next_element = low_list,
               .draw_flags = 0x4083},
    .source = {0},
    .callback = {.v610 = high_peak},
    .max_degrees_per_update = 0,
    .reference = kPeakNeedleReference,
};
ELEMENT_HEADER *high_list[] = {&high.header, nullptr};

ELEMENT_ICON_RECORD cover = {
    .header = {.kind = ELEMENT_ICON, .resource_id = kCoverBitmap, .gauge = &g_meter_header,
               .next_element = high_list, .draw_flags = 0x4003},
    .source = {0},
    .callback = {},
    .state_count = 1,
};
ELEMENT_HEADER *cover_list[] = {&cover.header, nullptr};

ELEMENT_STATIC_IMAGE_RECORD dial = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kDialBitmap, .gauge = &g_meter_header,
               .next_element = cover_list, .draw_flags = 0x3},
};
ELEMENT_HEADER *g_meter_elements[] = {&dial.header, nullptr};

GAUGEHDR g_meter_header =
    gauge::header_610<&g_meter_header, g_meter_mouse>("Orv_G_meter_AM10_V1.2", g_meter_elements, 100);

}  // namespace

DEFINE_GAUGE_MODULE(&g_meter_header)
