// Orv_98_altim_metric: a two-hand barometric altimeter whose face switches between metres and
// feet, with a pressure card in millimetres of mercury seen through a window, two indices that
// show the altitude offset of the pressure setting, and a setting knob. The altitude arrives in
// the host's own unit and is converted to the unit of the face chosen on the instrument.

#include "metric_altimeter_tables.h"
#include "standard_routines.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace metric_altimeter;

int32_t displayMode = 0;    // 0 metres face, 1 feet face; changed only by the toggle
int32_t hostFeet = 0;       // 1 while the host sends the altitude in feet
int32_t altitudeWhole = 0;  // computed by the short hand, read by the long hand in the same pass

double card_callback(MODULE_VAR *source) {
    double m = source->value * kMillimetresPerInch;
    if (m > kCardMax) return kCardMax;
    if (m < kCardMin) return kCardMin;
    return m;
}

double face_callback(MODULE_VAR *source) {
    hostFeet = source->value == 0 ? 1 : 0;
    return displayMode;
}

double metre_index(MODULE_VAR *source) {
    if (displayMode == 1) return 0;
    return (kStandardPressure - source->value * kMillimetresPerInch) * kMetresPerMillimetre;
}

// A tenth of the offset on a scale of one turn per 1000 marks on the short hand's scale (one
// turn per 10000) what the metre index marks on the long hand's.
double kilometre_index(MODULE_VAR *source) {
    if (displayMode == 1) return 0;
    return (kStandardPressure - source->value * kMillimetresPerInch) * kKilometreIndexFactor;
}

// The whole part of an altitude, towards zero. A value no 32-bit whole number can hold (or not a
// number at all) saturates instead of being undefined.
int32_t whole_part(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int32_t(std::trunc(v));
}

double short_hand(MODULE_VAR *source) {
    altitudeWhole = whole_part(source->value);
    if (displayMode != hostFeet) {
        if (displayMode == 1) altitudeWhole = whole_part(altitudeWhole * kFeetPerMetre);
        else altitudeWhole = whole_part(altitudeWhole * kMetresPerFoot);
    }
    return altitudeWhole;
}

// The short hand is this hand's parent, so its callback has run earlier in the same pass.
double long_hand(MODULE_VAR *) {
    altitudeWhole = altitudeWhole % kLongHandTurn;  // keeps the sign of the altitude
    if (altitudeWhole < kLongHandFloor) altitudeWhole = kLongHandFloor;
    return altitudeWhole;
}

int32_t face_toggle(PIXPOINT *, uint32_t) {
    displayMode = displayMode == 0 ? 1 : 0;
    return 0;
}

extern GAUGEHDR altimeter_header;

MOUSERECT altimeter_mouse[] = {
    {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, kKnobLeft, kKnobTop, kKnobHalfWidth, kKnobHeight, CURSOR_DOWNARROW, 0,
     MOUSE_LEFTSINGLE | MOUSE_REPEAT, kPressureDownEvent, nullptr, 0},
    {MOUSE_RECT_CHILD, kKnobLeft + kKnobHalfWidth, kKnobTop, kKnobHalfWidth, kKnobHeight, CURSOR_UPARROW, 0,
     MOUSE_LEFTSINGLE | MOUSE_REPEAT, kPressureUpEvent, nullptr, 0},
    {MOUSE_RECT_CHILD, kToggleLeft, kToggleTop, kToggleSize, kToggleSize, CURSOR_UPARROW, 0, MOUSE_LEFTSINGLE, 0,
     face_toggle, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
};

const FAILURE_RECORD hand_failures[] = {{3, 2, 0}, {7, 1, 0}, {0, 0, 0}};

ELEMENT_NEEDLE_RECORD long_needle = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kLongHandBitmap, .position = kDialCentre,
               .image_offset = kLongHandPivot, .gauge = &altimeter_header, .failure = hand_failures,
               .draw_flags = 0x4003},
    .source = {0},
    .callback = {.v610 = long_hand},
    .table = kLongTable,
    .table_size = entries(kLongTable),
    .reference = kLongHandReference,
};
ELEMENT_HEADER *long_list[] = {&long_needle.header, nullptr};

ELEMENT_NEEDLE_RECORD short_needle = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kShortHandBitmap, .position = kDialCentre,
               .image_offset = kShortHandPivot, .gauge = &altimeter_header, .next_element = long_list,
               .failure = hand_failures, .draw_flags = 0x4003},
    .source = {kAltitudeToken},
    .callback = {.v610 = short_hand},
    .table = kShortTable,
    .table_size = entries(kShortTable),
    .reference = kShortHandReference,
};
ELEMENT_HEADER *short_list[] = {&short_needle.header, nullptr};

ELEMENT_NEEDLE_RECORD kilometre_needle = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kKilometreIndexBitmap, .position = kDialCentre,
               .image_offset = kKilometreIndexPivot, .gauge = &altimeter_header, .next_element = short_list,
               .failure = hand_failures, .draw_flags = 0x4003},
    .source = {kPressureToken},
    .callback = {.v610 = kilometre_index},
    .table = kKilometreIndexTable,
    .table_size = entries(kKilometreIndexTable),
    .reference = kKilometreIndexReference,
};

ELEMENT_NEEDLE_RECORD metre_needle = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kMetreIndexBitmap, .position = kDialCentre,
               .image_offset = kMetreIndexPivot, .gauge = &altimeter_header, .failure = hand_failures,
               .draw_flags = 0x4003},
    .source = {kPressureToken},
    .callback = {.v610 = metre_index},
    .table = kLongTable,
    .table_size = entries(kLongTable),
    .reference = kMetreIndexReference,
};
// The face's two children: the metre index, then the kilometre index that carries the hands.
ELEMENT_HEADER *face_children[] = {&metre_needle.header, &kilometre_needle.header, nullptr};

ELEMENT_ICON_RECORD face = {
    .header = {.kind = ELEMENT_ICON, .resource_id = kFaceBitmap, .gauge = &altimeter_header,
               .next_element = face_children, .draw_flags = 0x4003},
    .source = {kUnitsToken},
    .callback = {.v610 = face_callback},
    .state_count = 2,
};
ELEMENT_HEADER *face_list[] = {&face.header, nullptr};

ELEMENT_NEEDLE_RECORD card = {
    .header = {.kind = ELEMENT_NEEDLE, .resource_id = kCardBitmap, .position = kDialCentre,
               .image_offset = kCardPivot, .gauge = &altimeter_header, .next_element = face_list,
               .draw_flags = 0x3},
    .source = {kPressureToken},
    .callback = {.v610 = card_callback},
    .table = kCardTable,
    .table_size = entries(kCardTable),
    .reference = kCardReference,
};
ELEMENT_HEADER *card_list[] = {&card.header, nullptr};

ELEMENT_STATIC_IMAGE_RECORD bezel = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kBezelBitmap, .gauge = &altimeter_header,
               .next_element = card_list, .draw_flags = 0x3},
};
ELEMENT_HEADER *altimeter_elements[] = {&bezel.header, nullptr};

GAUGEHDR altimeter_header =
    gauge::header_610<&altimeter_header, altimeter_mouse>("Orv_98_Altimetr_Metric", altimeter_elements, 83);

}  // namespace

DEFINE_GAUGE_MODULE(&altimeter_header)
