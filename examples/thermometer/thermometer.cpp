// Example_Thermometer: an outside-air thermometer, the smallest whole gauge module. A needle
// shows the host's outside air temperature on a -50 to +50 °C face; a frost lamp lights below
// +2 °C, and a click on the lamp lights it for as long as the test is switched on.
//
// A gauge is a block of declarations plus small callbacks: records declared a table row at a
// time with the framework's helpers (element_records.h), chained in drawing order, a mouse list,
// and a header made with the standard routines of its generation (here version 610).
#include "framework/element_records.h"
#include "framework/standard_routines.h"
#include "thermometer/thermometer_tables.h"

namespace {

using namespace gauge;
using namespace thermometer;

// Module state lives in module-level variables, shared by every copy of the gauge.
int32_t lampTest = 0;

// Value callbacks. A version-610 callback gets the element's source token, already refreshed.
double temperature(MODULE_VAR *source) {
    const double t = source->value;
    return t > kScaleMax ? kScaleMax : t < kScaleMin ? kScaleMin : t;  // the needle stops at the scale's ends
}

double frost_lamp(MODULE_VAR *source) { return source->value < kFrostBelow || lampTest ? 0 : -1; }  // -1: dark

// A mouse handler: flips the lamp test.
int32_t test_lamp(PIXPOINT *, uint32_t) {
    lampTest = 1 - lampTest;
    return 0;
}

extern GAUGEHDR thermometer_header;

MOUSERECT thermometer_mouse[] = {
    mouse_parent(),
    mouse_area(kFrostLampAt.x, kFrostLampAt.y, kFrostLampSize, kFrostLampSize, CURSOR_HAND, kClick, test_lamp),
    mouse_end_parent(),
    mouse_end(),
};

// The face, the lamp over it, the needle over both.
ELEMENT_STATIC_IMAGE_RECORD face = static_image(&thermometer_header, kFaceBitmap, {0, 0}, draw::kDay);
ELEMENT_ICON_RECORD lamp =
    icon(&thermometer_header, kFrostLampBitmap, kFrostLampAt, draw::kDay, 1, frost_lamp, kOutsideAirToken);
ELEMENT_NEEDLE_RECORD needle_record = with_reference(
    table_needle(&thermometer_header, kNeedleBitmap, kDialCentre, kNeedlePivot, draw::kDaySmooth, temperature, kScale,
                 5, kOutsideAirToken),
    kNeedleReference);
ElementChain thermometer_chain{face, lamp, needle_record};

GAUGEHDR thermometer_header = gauge::header_610<&thermometer_header, thermometer_mouse>(
    "Example_Thermometer", thermometer_chain.list(), 60);

}  // namespace

DEFINE_GAUGE_MODULE(&thermometer_header)
