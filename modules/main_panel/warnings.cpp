// The AC supply and the failures: the inverter switch "PO500_KEY" (which computes the AC
// power), its failure lamp "PO_500_ErorLight", the failure-switch panel "ErrorPanel", and the
// marker-beacon lamp "OMI" with its tone.
#include "framework/element_records.h"
#include "main_panel/breaker_levers.h"
#include "main_panel/gauges.h"
#include "main_panel/host_access.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/panel_sound.h"
#include "main_panel/panel_state.h"
#include "main_panel/pictures.h"

namespace main_panel {

using namespace gauge;
namespace {

using namespace pictures;

// ---- "PO500_KEY": the inverter switch (kInverterOff, kInverterOn).

double inverter_lever(ELEMENT_HEADER *) { return inverterSwitch; }

int32_t inverter_click(PIXPOINT *, uint32_t) {
    clickSoundRequest = 1;
    inverterSwitch = inverterSwitch == kInverterOff ? kInverterOn : kInverterOff;
    return 1;
}

ELEMENT_STATIC_IMAGE_RECORD inverter_plate = static_image(&inverter_key_gauge, kInverterPlate, {0, 0}, draw::kDay);
BreakerLever inverter_lever_icons = BreakerLever::small(&inverter_key_gauge, kSingleBreakerLever, inverter_lever);
ElementChain inverter_chain{inverter_plate, inverter_lever_icons};

MOUSERECT inverter_mouse[] = {
    mouse_parent(),
    mouse_area(kSingleBreakerArea, CURSOR_HAND, kClick, inverter_click),  // the lever and its label
    mouse_end_parent(),
    mouse_end(),
};

void inverter_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    acPowered = inverterSwitch == kInverterOn ? inverterServiceable * dcBusPowered : 0;
    applyLightingLayers(gauge);
}

// ---- "PO_500_ErorLight": red while the inverter is on, powered and failed.

double inverter_failure_lamp(ELEMENT_HEADER *) {
    return inverterServiceable == 0 && inverterSwitch == kInverterOn && dcBusPowered == 1 ? 0 : -1;
}

ELEMENT_STATIC_IMAGE_RECORD inverter_lens = static_image(&inverter_lamp_gauge, kLampLens, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD inverter_lens_night =
    static_image(&inverter_lamp_gauge, kLampLensNight, {0, 0}, draw::kNight);
ELEMENT_ICON_RECORD inverter_lit =
    icon(&inverter_lamp_gauge, kLampLit, {0, 0}, draw::kNight, 1, inverter_failure_lamp, token::kMarkerSignal);
ElementChain inverter_lamp_chain{layer::day(inverter_lens), layer::night(inverter_lens_night), inverter_lit};

// The marker sound's owner is "OMI"; this lamp lets go of it only when no "OMI" is installed.
void inverter_lamp_callback(GAUGEHDR *gauge, int32_t service, uint32_t datum) {
    if (service == PANEL_SERVICE_PRE_KILL) release_unless_owned(markerSound);
    lighting_layers_callback(gauge, service, datum);
}

// ---- "ErrorPanel": six failure switches, a red dot over each failed unit.

Flag *const kFailureRows[kErrorRows] = {&generatorServiceable, &batteryServiceable, &inverterServiceable,
                                        &pt125Serviceable,     &pag1Serviceable,    &adfServiceable};

template <int Row>
double failure_dot(ELEMENT_HEADER *) {
    return *kFailureRows[Row] == 0 ? 0 : -1;
}

template <int Row>
int32_t invert_failure(PIXPOINT *, uint32_t) {
    Flag &f = *kFailureRows[Row];
    f = f == 0 ? 1 : 0;
    return 1;
}

template <int Row>
constexpr ELEMENT_ICON_RECORD dot() {
    return icon(&error_panel_gauge, kErrorDot, error_dot(Row), draw::kNight, 1, failure_dot<Row>);
}

template <int Row>
constexpr MOUSERECT failure_area() {
    return mouse_area(error_dot(Row).x, error_dot(Row).y, kErrorDotSize.width, kErrorDotSize.height, CURSOR_HAND, kClick,
                      invert_failure<Row>);
}

ELEMENT_STATIC_IMAGE_RECORD error_panel_day = static_image(&error_panel_gauge, kErrorPanel, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD error_panel_night =
    static_image(&error_panel_gauge, kErrorPanelNight, {0, 0}, draw::kNight);
ELEMENT_ICON_RECORD error_dots[kErrorRows] = {dot<0>(), dot<1>(), dot<2>(), dot<3>(), dot<4>(), dot<5>()};
ElementChain error_panel_chain{layer::day(error_panel_day), layer::night(error_panel_night), error_dots[0],
                               error_dots[1], error_dots[2], error_dots[3], error_dots[4], error_dots[5]};

MOUSERECT error_panel_mouse[] = {
    mouse_parent(),
    failure_area<0>(), failure_area<1>(), failure_area<2>(), failure_area<3>(), failure_area<4>(), failure_area<5>(),
    mouse_end_parent(),
    mouse_end(),
};

// ---- "OMI": the marker-beacon lamp; a click switches its tone.

Flag markerToneSwitch = 1;
constexpr int32_t kMarkerToneVolume = -1650;  // hundredths of a decibel
Flag markerLampOn = 0;

double marker_lamp(ELEMENT_HEADER *element) {
    if (reinterpret_cast<ELEMENT_ICON_RECORD *>(element)->source.value == 0) {
        markerLampOn = 0;
        return -1;
    }
    markerLampOn = dcBusPowered * azsMarkerReceiver;
    return markerLampOn - 1;
}

int32_t switch_marker_tone(PIXPOINT *, uint32_t) {
    markerToneSwitch = !markerToneSwitch;
    return 1;
}

ELEMENT_STATIC_IMAGE_RECORD marker_lens = static_image(&marker_lamp_gauge, kWhiteLens, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD marker_lens_night = static_image(&marker_lamp_gauge, kWhiteLensNight, {0, 0}, draw::kNight);
ELEMENT_ICON_RECORD marker_lit = icon(&marker_lamp_gauge, kWhiteLit, {0, 0}, draw::kNight, 1, marker_lamp,
                                      token::kMarkerSignal);
ElementChain marker_chain{layer::day(marker_lens), layer::night(marker_lens_night), marker_lit};

MOUSERECT marker_mouse[] = {
    mouse_parent(),
    mouse_area(kMarkerLampButton, CURSOR_HAND, kClick, switch_marker_tone),
    mouse_end_parent(),
    mouse_end(),
};

void marker_callback(GAUGEHDR *gauge, int32_t service, uint32_t datum) {
    switch (service) {
    case PANEL_SERVICE_PRE_INSTALL: owner_installed(markerSound, datum); break;
    case PANEL_SERVICE_PRE_UPDATE:
        if (markerToneSwitch * markerLampOn == 1) {
            setSoundVolume(markerSound, kMarkerToneVolume);
            playSound(markerSound, PLATFORM_PLAY_LOOPING);
        } else {
            stopSound(markerSound);
        }
        applyLightingLayers(gauge);
        break;
    case PANEL_SERVICE_PRE_KILL: owner_killed(markerSound); break;
    default: break;
    }
}

}  // namespace

GAUGEHDR inverter_key_gauge = gauge_header("PO500_KEY", inverter_chain.list(), 28, inverter_mouse, inverter_callback);
GAUGEHDR inverter_lamp_gauge =
    gauge_header("PO_500_ErorLight", inverter_lamp_chain.list(), 34, nullptr, inverter_lamp_callback);
GAUGEHDR error_panel_gauge =
    gauge_header("ErrorPanel", error_panel_chain.list(), 307, error_panel_mouse, lighting_layers_callback);
GAUGEHDR marker_lamp_gauge = gauge_header("OMI", marker_chain.list(), 34, marker_mouse, marker_callback);

}  // namespace main_panel
