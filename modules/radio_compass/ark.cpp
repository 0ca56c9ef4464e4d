// Wen.Kiru.ARK: the radio-compass indicator. One needle shows the bearing the host reports; the
// host draws everything from the declarations and the module only offsets the bearing.

#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "framework/standard_routines.h"
#include "radio_compass/ark_tables.h"

namespace {

using namespace ark;
using namespace gauge;

// The needle turns from its drawn direction (pointing right); the bearing counts from the top.
double needle_callback(MODULE_VAR *source) { return source->value + kBearingToNeedle; }

extern GAUGEHDR ark_header;

// Only a whole-gauge area for the tooltip: the indicator has no controls.
MOUSERECT ark_mouse[] = {mouse_parent(kHelpId), mouse_end_parent(), mouse_end()};

const FAILURE_RECORD needle_failures[] = {
    {failure::kRadioCompass, FAILURE_FREEZE, 0}, {failure::kElectrics, FAILURE_FREEZE, 0}, {0, 0, 0}};

ELEMENT_STATIC_IMAGE_RECORD dial = static_image(&ark_header, kDialBitmap, {0, 0}, DRAW_TRANSPARENT | DRAW_INSTRUMENT);
ELEMENT_NEEDLE_RECORD bearing_needle = with_failures(
    with_reference(needle(&ark_header, kNeedleBitmap, kDialCentre, kNeedlePivot, draw::kDay | DRAW_INSTRUMENT,
                          needle_callback, 0, kBearingToken),
                   kNeedleReference),
    needle_failures);
ElementChain ark_chain{dial, bearing_needle};

GAUGEHDR ark_header = gauge::header_610<&ark_header, ark_mouse>("Wen.Kiru.ARK", ark_chain.list(), 128);

}  // namespace

DEFINE_GAUGE_MODULE(&ark_header)
