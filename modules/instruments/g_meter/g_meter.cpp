// Orv_G_meter_AM10_V1.1: an AM-10 accelerometer. A white needle shows the present load factor,
// two red needles the highest and lowest reached since the reset knob was last clicked. The
// needles have no calibration tables: their values are angles, 22.5 degrees per g.

#include "framework/element_records.h"
#include "framework/standard_routines.h"
#include "instruments/g_meter/g_meter_tables.h"

namespace {

using namespace g_meter;
using namespace gauge;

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
    mouse_parent(),
    mouse_area(kKnobX, kKnobY, kKnobSize, kKnobSize, CURSOR_HAND, kClick, reset),
    mouse_end_parent(),
    mouse_end(),
};

constexpr uint32_t kNeedleFlags = draw::kDaySmooth | DRAW_INSTRUMENT;

constexpr ELEMENT_NEEDLE_RECORD peak_needle(uint32_t bitmap, VALUE_CALLBACK_610 peak) {
    return with_reference(needle(&g_meter_header, bitmap, kDialCentre, kPeakNeedlePivot, kNeedleFlags, peak, 0),
                          kPeakNeedleReference);
}

ELEMENT_STATIC_IMAGE_RECORD dial = static_image(&g_meter_header, kDialBitmap, {0, 0}, draw::kDay);
ELEMENT_ICON_RECORD cover = icon(&g_meter_header, kCoverBitmap, {0, 0}, draw::kDay | DRAW_INSTRUMENT, 1, nullptr);
ELEMENT_NEEDLE_RECORD high = peak_needle(kHighPeakBitmap, high_peak);
ELEMENT_NEEDLE_RECORD low = peak_needle(kLowPeakBitmap, low_peak);
ELEMENT_NEEDLE_RECORD load = with_reference(
    needle(&g_meter_header, kLoadNeedleBitmap, kDialCentre, kLoadNeedlePivot, kNeedleFlags, load_needle, 0, kLoadToken),
    kLoadNeedleReference);
ElementChain g_meter_chain{dial, cover, high, low, load};

GAUGEHDR g_meter_header =
    gauge::header_610<&g_meter_header, g_meter_mouse>("Orv_G_meter_AM10_V1.2", g_meter_chain.list(), 100);

}  // namespace

DEFINE_GAUGE_MODULE(&g_meter_header)
