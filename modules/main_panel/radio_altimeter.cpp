// The radio altimeter: the indicator "RV_UM" (the height corrected for pitch and bank, on AC
// power), the warning-height knob "RV_WarnKey" and the warning lamp "RV_WarnLamp".
#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "main_panel/gauges.h"
#include "main_panel/host_access.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/panel_state.h"
#include "main_panel/pictures.h"

#include <cmath>

namespace main_panel {

using namespace gauge;
namespace {

using namespace pictures;

constexpr double kRadiansPerDegree = 0.017452006980802792;  // 1 / 57.3

// The altimeter reads -3 to 600 m; the beam finds no ground while the bank lies between 89 and
// 271 degrees (inverted), and then shows its top.
constexpr double kRvLeast = -3, kRvMost = 600, kInvertedAbove = 89, kInvertedBelow = 271;
constexpr double kLeastBeamCosine = 0.01;
constexpr int32_t kRvNeedleMaxTurn = 10;  // degrees an update

// The warning knob: 30 degrees a position from -30 (position 0, "off") to 210; each position is
// 50 m, and the last, which would be 350, sets 400.
constexpr int32_t kKnobDegreesPerPosition = 30, kKnobLowest = -30, kKnobHighest = 210;
constexpr int32_t kMetresPerPosition = 50, kLastPositionAbove = 330, kLastPositionHeight = 400;

int32_t radioAltWarnKnob = kKnobLowest;
int32_t radioAltWarnHeight = 0;
double rvBankCos = 0, rvPitchCos = 0;
MODULE_VAR bankVar{token::kBank};
MODULE_VAR pitchVar{token::kPitch};

// Each cosine is held at 0.01 or more, so a beam near the horizontal never divides by zero.
double beam_cosine(double degrees) { return std::fmax(std::cos(degrees * kRadiansPerDegree), kLeastBeamCosine); }

double radio_height(ELEMENT_HEADER *element) {
    const double h = source_value(element);
    if (azsRadioAltimeter * acPowered == 0) {
        radioAltitude = kRvLeast;
        return kRvLeast;
    }
    const double b = read_token(bankVar);
    if (b < kInvertedBelow && b > kInvertedAbove) return kRvMost;  // inverted: no reading
    rvBankCos = beam_cosine(b);
    rvPitchCos = beam_cosine(read_token(pitchVar));
    double r = h / rvPitchCos / rvBankCos;
    if (r > kRvMost)
        r = kRvMost;
    else if (r < kRvLeast)
        r = kRvLeast;
    radioAltitude = r;
    return r;
}

constexpr ELEMENT_NEEDLE_RECORD rv_needle(uint32_t bitmap, uint32_t flags) {
    return table_needle(&rv_um_gauge, bitmap, kRvPivot, kRvNeedlePivot, flags, radio_height, kRvTable,
                        kRvNeedleMaxTurn, token::kHeightAboveField);
}

LitDial<1> rv_dial = lit_dial(&rv_um_gauge, kRvFace, kRvFaceNight, kRvMarks,
                              lit_needle(rv_needle, kRvNeedle, kRvNeedleNight, kRvNeedleLuminous));
ElementChain rv_chain{rv_dial};

// ---- "RV_WarnKey": nine positions, -50 to 400.

double warn_knob(ELEMENT_HEADER *) { return radioAltWarnKnob + kKnobDegreesPerPosition; }

int32_t warn_knob_down(PIXPOINT *, uint32_t) {
    if (radioAltWarnKnob - kKnobDegreesPerPosition >= kKnobLowest) radioAltWarnKnob -= kKnobDegreesPerPosition;
    clickSoundRequest = 1;
    return 1;
}

int32_t warn_knob_up(PIXPOINT *, uint32_t) {
    if (radioAltWarnKnob + kKnobDegreesPerPosition <= kKnobHighest) radioAltWarnKnob += kKnobDegreesPerPosition;
    clickSoundRequest = 1;
    return 1;
}

void warn_key_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    radioAltWarnHeight = (radioAltWarnKnob / kKnobDegreesPerPosition) * kMetresPerPosition;
    if (radioAltWarnHeight > kLastPositionAbove) radioAltWarnHeight = kLastPositionHeight;
    const bool lit = radioAltWarnHeight == 0 || radioAltWarnHeight > radioAltitude;
    radioAltWarning = azsRadioAltimeter * acPowered * dcBusPowered * (lit ? 1 : 0);
    applyLightingLayers(gauge);
}

constexpr ELEMENT_NEEDLE_RECORD knob_needle(uint32_t bitmap, uint32_t flags) {
    return needle(&rv_warn_key_gauge, bitmap, kRvKnobPivot, kRvKnobNeedlePivot, flags, warn_knob, 0);
}

LitDial<1> knob_dial = lit_dial(&rv_warn_key_gauge, kRvKnobFace, kRvKnobFaceNight, kRvKnobMarks,
                                lit_needle(knob_needle, kRvKnob, kRvKnobNight, kRvKnobLuminous));
ElementChain knob_chain{knob_dial};

MOUSERECT knob_mouse[] = {
    mouse_parent(),
    mouse_area(kRvKnobLeftHalf, CURSOR_DOWNARROW, kHeldClick, warn_knob_down),
    mouse_area(kRvKnobRightHalf, CURSOR_UPARROW, kHeldClick, warn_knob_up),
    mouse_end_parent(),
    mouse_end(),
};

// ---- "RV_WarnLamp"

double warn_lamp(ELEMENT_HEADER *) { return radioAltWarning - 1; }

ELEMENT_STATIC_IMAGE_RECORD warn_lens = static_image(&rv_warn_lamp_gauge, kLampLens, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD warn_lens_night = static_image(&rv_warn_lamp_gauge, kLampLensNight, {0, 0}, draw::kNight);
ELEMENT_ICON_RECORD warn_lit = icon(&rv_warn_lamp_gauge, kLampLit, {0, 0}, draw::kNight, 1, warn_lamp);
ElementChain warn_lamp_chain{layer::day(warn_lens), layer::night(warn_lens_night), warn_lit};

}  // namespace

GAUGEHDR rv_um_gauge = gauge_header("RV_UM", rv_chain.list(), 100, nullptr, lighting_layers_callback);
GAUGEHDR rv_warn_key_gauge = gauge_header("RV_WarnKey", knob_chain.list(), 75, knob_mouse, warn_key_callback);
GAUGEHDR rv_warn_lamp_gauge =
    gauge_header("RV_WarnLamp", warn_lamp_chain.list(), 30, nullptr, lighting_layers_callback);

}  // namespace main_panel
