// Panel lighting: the main and left panels' night pictures with the host's panel-light
// commands, the ultraviolet lamp and its switch, and the three panel-window buttons.
#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "main_panel/gauges.h"
#include "main_panel/host_access.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/panel_state.h"
#include "main_panel/pictures.h"

namespace main_panel {

using namespace gauge;
namespace {

using namespace pictures;


int32_t invert_uv_lamp_switch(PIXPOINT *, uint32_t) {
    uvLampSwitch = !uvLampSwitch;
    return 1;
}

// ---- "Panel": the night picture of the whole main panel, shown while the night lighting is on.

ELEMENT_STATIC_IMAGE_RECORD panel_night =
    static_image(&panel_gauge, kPanelNight, {0, 0}, draw::kNight | ELEMENT_HIDDEN);
ElementChain panel_chain{layer::night(panel_night)};

MOUSERECT panel_mouse[] = {
    mouse_parent(),
    mouse_area(kUvLampSwitchArea, CURSOR_HAND, kClick, invert_uv_lamp_switch),
    mouse_end_parent(),
    mouse_end(),
};

void panel_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    nightLightingOn = uvLampsOn * uvLampSwitch;
    applyLightingLayers(gauge);
    send_key(nightLightingOn ? key::kPanelLightsOn : key::kPanelLightsOff, 0);
}

// ---- "UFO_Lamp": the ultraviolet lamp; its window shows the switch.

double uv_lamp_window(ELEMENT_HEADER *) { return uvLampSwitch; }

ELEMENT_STATIC_IMAGE_RECORD ufo_housing = static_image(&ufo_lamp_gauge, kUfoHousing, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD ufo_housing_night = static_image(&ufo_lamp_gauge, kUfoHousingNight, {0, 0}, draw::kNight);
ELEMENT_ICON_RECORD ufo_window = icon(&ufo_lamp_gauge, kUfoWindow, {0, 0}, draw::kDay, 2, uv_lamp_window);
ELEMENT_ICON_RECORD ufo_window_night = icon(&ufo_lamp_gauge, kUfoWindowNight, {0, 0}, draw::kNight, 2, uv_lamp_window);
ElementChain ufo_chain{layer::day(ufo_housing), layer::night(ufo_housing_night), layer::day(ufo_window),
                       layer::night(ufo_window_night)};

MOUSERECT ufo_mouse[] = {
    mouse_parent(),
    mouse_area(kUfoSwitchArea, CURSOR_HAND, kClick, invert_uv_lamp_switch),
    mouse_end_parent(),
    mouse_end(),
};

void ufo_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge);
}

// ---- "Left_panel_n": the left panel window's night picture.

ELEMENT_STATIC_IMAGE_RECORD left_panel_night =
    static_image(&left_panel_night_gauge, kLeftPanelNight, {0, 0}, draw::kNight | ELEMENT_HIDDEN);
ElementChain left_panel_chain{layer::night(left_panel_night)};

void left_panel_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge);
}

// ---- Panel-window buttons: a black square that opens or closes a panel window.

constexpr uint32_t kLeftPanelWindow = 61, kErrorPanelWindow = 63, kRadioPanelWindow = 65;

template <uint32_t Window>
int32_t toggle_window(PIXPOINT *, uint32_t) {
    return gauge::panels()->panel_window_toggle(Window);
}

void window_button_callback(GAUGEHDR *, int32_t, uint32_t) {}

template <GAUGEHDR *Gauge, uint32_t Window>
struct WindowButton {
    static constinit inline ELEMENT_STATIC_IMAGE_RECORD square = static_image(Gauge, kWindowButton, {0, 0}, draw::kDay);
    static inline ElementChain chain{square};
    static inline MOUSERECT mouse[] = {
        mouse_parent(),
        mouse_area(kWindowButtonArea, CURSOR_HAND, kClick, toggle_window<Window>),
        mouse_end_parent(),
        mouse_end(),
    };
};

using RadioPanelButton = WindowButton<&radio_panel_toggle_gauge, kRadioPanelWindow>;
using LeftPanelButton = WindowButton<&left_panel_toggle_gauge, kLeftPanelWindow>;
using ErrorPanelButton = WindowButton<&error_panel_toggle_gauge, kErrorPanelWindow>;

}  // namespace

GAUGEHDR panel_gauge = gauge_header("Panel", panel_chain.list(), 1024, panel_mouse, panel_callback);
GAUGEHDR ufo_lamp_gauge = gauge_header("UFO_Lamp", ufo_chain.list(), 60, ufo_mouse, ufo_callback);
GAUGEHDR left_panel_night_gauge =
    gauge_header("Left_panel_n", left_panel_chain.list(), 100, nullptr, left_panel_callback);
GAUGEHDR radio_panel_toggle_gauge = gauge_header("RadioPanelToggle", RadioPanelButton::chain.list(), 45,
                                                 RadioPanelButton::mouse, window_button_callback);
GAUGEHDR left_panel_toggle_gauge = gauge_header("LeftPanelToggle", LeftPanelButton::chain.list(), 45,
                                                LeftPanelButton::mouse, window_button_callback);
GAUGEHDR error_panel_toggle_gauge = gauge_header("ErrorPanelToggle", ErrorPanelButton::chain.list(), 45,
                                                 ErrorPanelButton::mouse, window_button_callback);

}  // namespace main_panel
