// Orv_98_altim_metric: a two-hand barometric altimeter whose face switches between metres and
// feet, with a pressure card in millimetres of mercury seen through a window, two indices that
// show the altitude offset of the pressure setting, and a setting knob. The altitude arrives in
// the host's own unit and is converted to the unit of the face chosen on the instrument.

#include "framework/element_records.h"
#include "framework/standard_routines.h"
#include "instruments/metric_altimeter/metric_altimeter_tables.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace metric_altimeter;
using namespace gauge;

// The face shown, kMetresFace or kFeetFace; changed only by the toggle.
constexpr int32_t kMetresFace = 0, kFeetFace = 1, kFaces = 2;
constexpr uint32_t kNoSource = 0;
int32_t displayMode = kMetresFace;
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
    if (displayMode == kFeetFace) return 0;
    return (kStandardPressure - source->value * kMillimetresPerInch) * kMetresPerMillimetre;
}

// A tenth of the offset on a scale of one turn per 1000 marks on the short hand's scale (one
// turn per 10000) what the metre index marks on the long hand's.
double kilometre_index(MODULE_VAR *source) {
    if (displayMode == kFeetFace) return 0;
    return (kStandardPressure - source->value * kMillimetresPerInch) * kKilometreIndexFactor;
}

// The whole part of an altitude, towards zero. A value no 32-bit whole number can hold (or not a
// number at all) saturates instead of being undefined.
int32_t whole_part(double v) {
    if (!(v == v)) return 0;
    if (v >= double(INT32_MAX)) return INT32_MAX;
    if (v <= double(INT32_MIN)) return INT32_MIN;
    return int32_t(std::trunc(v));
}

double short_hand(MODULE_VAR *source) {
    altitudeWhole = whole_part(source->value);
    if (displayMode != hostFeet) {
        if (displayMode == kFeetFace) altitudeWhole = whole_part(altitudeWhole * kFeetPerMetre);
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
    displayMode = displayMode == kMetresFace ? kFeetFace : kMetresFace;
    return 0;
}

extern GAUGEHDR altimeter_header;

MOUSERECT altimeter_mouse[] = {
    mouse_parent(),
    mouse_key_area(kKnobLeft, kKnobTop, kKnobHalfWidth, kKnobHeight, CURSOR_DOWNARROW, kHeldClick, kPressureDownEvent),
    mouse_key_area(kKnobLeft + kKnobHalfWidth, kKnobTop, kKnobHalfWidth, kKnobHeight, CURSOR_UPARROW, kHeldClick,
                   kPressureUpEvent),
    mouse_area(kToggleLeft, kToggleTop, kToggleSize, kToggleSize, CURSOR_UPARROW, kClick, face_toggle),
    mouse_end_parent(),
    mouse_end(),
};

const FAILURE_RECORD hand_failures[] = {
    {failure::kStaticPort, FAILURE_REST, 0}, {failure::kAltimeter, FAILURE_FREEZE, 0}, {0, 0, 0}};

constexpr uint32_t kInstrument = draw::kDay | DRAW_INSTRUMENT;

// A hand or index over the face, turned by its calibration table.
template <size_t N>
constexpr ELEMENT_NEEDLE_RECORD hand(uint32_t bitmap, PIXPOINT pivot, PIXPOINT reference, uint32_t source,
                                     VALUE_CALLBACK_610 callback, const NONLINEARITY (&table)[N]) {
    return with_reference(table_needle(&altimeter_header, bitmap, kDialCentre, pivot, kInstrument, callback, table, 0,
                                       source, hand_failures),
                          reference);
}

// The tree, parent first: bezel, card, face; the face's two children are the metre index and the
// kilometre index, which carries the short hand, which carries the long hand.
extern ELEMENT_HEADER *card_list[], *face_list[], *face_children[], *short_list[], *long_list[];

ELEMENT_STATIC_IMAGE_RECORD bezel =
    with_children(static_image(&altimeter_header, kBezelBitmap, {0, 0}, draw::kDay), card_list);
ELEMENT_NEEDLE_RECORD card = with_children(
    with_reference(table_needle(&altimeter_header, kCardBitmap, kDialCentre, kCardPivot, draw::kDay, card_callback,
                                kCardTable, 0, kPressureToken),
                   kCardReference),
    face_list);
ELEMENT_ICON_RECORD face =
    with_children(icon(&altimeter_header, kFaceBitmap, {0, 0}, kInstrument, kFaces, face_callback, kUnitsToken),
                  face_children);
ELEMENT_NEEDLE_RECORD metre_needle =
    hand(kMetreIndexBitmap, kMetreIndexPivot, kMetreIndexReference, kPressureToken, metre_index, kLongTable);
ELEMENT_NEEDLE_RECORD kilometre_needle = with_children(
    hand(kKilometreIndexBitmap, kKilometreIndexPivot, kKilometreIndexReference, kPressureToken, kilometre_index,
         kKilometreIndexTable),
    short_list);
ELEMENT_NEEDLE_RECORD short_needle = with_children(
    hand(kShortHandBitmap, kShortHandPivot, kShortHandReference, kAltitudeToken, short_hand, kShortTable), long_list);
// The short hand is this hand's parent, so its callback has run earlier in the same pass.
ELEMENT_NEEDLE_RECORD long_needle = hand(kLongHandBitmap, kLongHandPivot, kLongHandReference, kNoSource, long_hand,
                                   kLongTable);

ELEMENT_HEADER *card_list[] = {&card.header, nullptr};
ELEMENT_HEADER *face_list[] = {&face.header, nullptr};
ELEMENT_HEADER *face_children[] = {&metre_needle.header, &kilometre_needle.header, nullptr};
ELEMENT_HEADER *short_list[] = {&short_needle.header, nullptr};
ELEMENT_HEADER *long_list[] = {&long_needle.header, nullptr};
ELEMENT_HEADER *altimeter_elements[] = {&bezel.header, nullptr};

GAUGEHDR altimeter_header =
    gauge::header_610<&altimeter_header, altimeter_mouse>("Orv_98_Altimetr_Metric", altimeter_elements, 83);

}  // namespace

DEFINE_GAUGE_MODULE(&altimeter_header)
