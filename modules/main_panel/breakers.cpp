// Circuit breakers: the radio and lighting row "AZS_Panel", the eight main breakers "AZS_Pult",
// the light breakers "AZS_lights" that keep the host's lights in step, the single breakers
// "AZS_zapusk" and "AZS_glass", and the inverter test switch "TestKey".
#include "framework/element_records.h"
#include "framework/host_numbers.h"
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

constexpr int kLeverUp = 2, kLeverDown = 0;

// The click sound's volume, in hundredths of a decibel.
constexpr int32_t kClickVolume = -1850;

template <Flag *F>
double breaker_lever(ELEMENT_HEADER *) {
    return *F ? kLeverUp : kLeverDown;
}

// A breaker click: asks for the click sound and inverts the breaker.
template <Flag *F>
int32_t breaker_click(PIXPOINT *, uint32_t) {
    clickSoundRequest = 1;
    *F = *F == 0 ? 1 : 0;
    return 1;
}

// ---- "AZS_Panel": pitot heat (the host's own switch), УФО, УКВ, АРК, МРП, РВ.


// The pitot breaker shows the host's pitot heat, whoever switched it.
double pitot_heat_lever(ELEMENT_HEADER *element) {
    const double v = reinterpret_cast<ELEMENT_ICON_RECORD *>(element)->source.value;
    pitotHeatOn = truncate_to_int(v);
    return v != 0 ? kLeverUp : kLeverDown;
}

double uv_lamps_lever(ELEMENT_HEADER *) {
    uvLampsOn = dcBusPowered * azsUvLamps;
    return azsUvLamps ? kLeverUp : kLeverDown;
}

ELEMENT_STATIC_IMAGE_RECORD azs_panel_plate = static_image(&azs_panel_gauge, kAzsPanelPlate, {0, 0}, draw::kDay);
BreakerLever azs_panel_levers[6] = {
    BreakerLever::small(&azs_panel_gauge, azs_panel_lever(0), pitot_heat_lever, token::kPitotHeat),
    BreakerLever::small(&azs_panel_gauge, azs_panel_lever(1), uv_lamps_lever),
    BreakerLever::small(&azs_panel_gauge, azs_panel_lever(2), breaker_lever<&azsVhfRadio>),
    BreakerLever::small(&azs_panel_gauge, azs_panel_lever(3), breaker_lever<&azsAdf>),
    BreakerLever::small(&azs_panel_gauge, azs_panel_lever(4), breaker_lever<&azsMarkerReceiver>),
    BreakerLever::small(&azs_panel_gauge, azs_panel_lever(5), breaker_lever<&azsRadioAltimeter>),
};
ElementChain azs_panel_chain{azs_panel_plate, azs_panel_levers[0], azs_panel_levers[1], azs_panel_levers[2],
                             azs_panel_levers[3], azs_panel_levers[4], azs_panel_levers[5]};

MOUSERECT azs_panel_mouse[] = {
    mouse_parent(),
    mouse_key_area(lever_area(azs_panel_lever(0)), CURSOR_HAND, kClick, key::kPitotHeatToggle),
    mouse_area(lever_area(azs_panel_lever(1)), CURSOR_HAND, kClick, breaker_click<&azsUvLamps>),
    mouse_area(lever_area(azs_panel_lever(2)), CURSOR_HAND, kClick, breaker_click<&azsVhfRadio>),
    mouse_area(lever_area(azs_panel_lever(3)), CURSOR_HAND, kClick, breaker_click<&azsAdf>),
    mouse_area(lever_area(azs_panel_lever(4)), CURSOR_HAND, kClick, breaker_click<&azsMarkerReceiver>),
    mouse_area(lever_area(azs_panel_lever(5)), CURSOR_HAND, kClick, breaker_click<&azsRadioAltimeter>),
    mouse_end_parent(),
    mouse_end(),
};

// "AZS_Panel" owns the click sound: every click any switch asked for since its last update
// sounds once here.
void azs_panel_callback(GAUGEHDR *gauge, int32_t service, uint32_t datum) {
    switch (service) {
    case PANEL_SERVICE_PRE_INSTALL: owner_installed(clickSound, datum); break;
    case PANEL_SERVICE_PRE_UPDATE:
        if (clickSoundRequest == 1) {
            setSoundVolume(clickSound, kClickVolume);
            playSound(clickSound, 0);
            clickSoundRequest = 0;
        }
        applyLightingLayers(gauge);
        break;
    case PANEL_SERVICE_PRE_KILL: owner_killed(clickSound); break;
    default: break;
    }
}

// ---- "AZS_Pult": ГЕНЕР, АККУМ, ГИК, АГК, ТОПЛ, ЭМИ, ЗАКР, ТЕМП.

ELEMENT_STATIC_IMAGE_RECORD azs_pult_plate = static_image(&azs_pult_gauge, kAzsPultPlate, {0, 0}, draw::kDay);
BreakerLever azs_pult_levers[8] = {
    BreakerLever::pult(&azs_pult_gauge, 0, breaker_lever<&azsGenerator>),
    BreakerLever::pult(&azs_pult_gauge, 1, breaker_lever<&azsBattery>),
    BreakerLever::pult(&azs_pult_gauge, 2, breaker_lever<&azsGyroCompass>),
    BreakerLever::pult(&azs_pult_gauge, 3, breaker_lever<&azsAttitude>),
    BreakerLever::pult(&azs_pult_gauge, 4, breaker_lever<&azsFuelGauge>),
    BreakerLever::pult(&azs_pult_gauge, 5, breaker_lever<&azsEngineInstr>),
    BreakerLever::pult(&azs_pult_gauge, 6, breaker_lever<&azsFlaps>),
    BreakerLever::pult(&azs_pult_gauge, 7, breaker_lever<&azsOutsideTemp>),
};
ElementChain azs_pult_chain{azs_pult_plate, azs_pult_levers[0], azs_pult_levers[1], azs_pult_levers[2],
                            azs_pult_levers[3], azs_pult_levers[4], azs_pult_levers[5], azs_pult_levers[6],
                            azs_pult_levers[7]};

constexpr MOUSERECT pult_area(int i, MOUSE_HANDLER handler) {
    return mouse_area(kAzsPultFirstArea.x + kAzsPultPitch * i, kAzsPultFirstArea.y, kAzsPultFirstArea.w,
                      kAzsPultFirstArea.h, CURSOR_HAND, kClick, handler);
}

MOUSERECT azs_pult_mouse[] = {
    mouse_parent(),
    pult_area(0, breaker_click<&azsGenerator>),
    pult_area(1, breaker_click<&azsBattery>),
    pult_area(2, breaker_click<&azsGyroCompass>),
    pult_area(3, breaker_click<&azsAttitude>),
    pult_area(4, breaker_click<&azsFuelGauge>),
    pult_area(5, breaker_click<&azsEngineInstr>),
    pult_area(6, breaker_click<&azsFlaps>),
    pult_area(7, breaker_click<&azsOutsideTemp>),
    mouse_end_parent(),
    mouse_end(),
};

void azs_pult_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE)
        applyLightingLayers(gauge);
}

// ---- "AZS_lights": landing light, taxi light, navigation lights.

struct HostLight {
    MODULE_VAR token;
    Flag &breaker;
    Flag &host_state;   // the token's last value, as an integer
    uint32_t toggle_event;
};

HostLight landing_light{{token::kLandingLights}, azsLandingLight, landingLightOn, key::kLandingLightsToggle};
HostLight taxi_light{{token::kTaxiLights}, azsTaxiLight, taxiLightOn, key::kTaxiLightsToggle};
HostLight nav_lights{{token::kNavigationLights}, azsNavLights, navLightsOn, key::kNavigationLightsToggle};

// Toggles the host light while it differs from what breaker and bus want. The host value is
// compared with exactly 0 and 1, so any other value sends nothing while the light is unwanted.
void keep_in_step(HostLight &light) {
    const Flag wanted = dcBusPowered * light.breaker;
    if ((wanted == 1 && light.host_state == 0) || (wanted != 1 && light.host_state == 1))
        send_key(light.toggle_event, 0);
}

ELEMENT_STATIC_IMAGE_RECORD azs_lights_plate = static_image(&azs_lights_gauge, kAzsLightsPlate, {0, 0}, draw::kDay);
BreakerLever azs_lights_levers[3] = {
    BreakerLever::small(&azs_lights_gauge, {0, kAzsLightsRows[0]}, breaker_lever<&azsLandingLight>),
    BreakerLever::small(&azs_lights_gauge, {0, kAzsLightsRows[1]}, breaker_lever<&azsTaxiLight>),
    BreakerLever::small(&azs_lights_gauge, {0, kAzsLightsRows[2]}, breaker_lever<&azsNavLights>),
};
ElementChain azs_lights_chain{azs_lights_plate, azs_lights_levers[0], azs_lights_levers[1], azs_lights_levers[2]};

// The bottom area starts 3 pixels below its lever.
MOUSERECT azs_lights_mouse[] = {
    mouse_parent(),
    mouse_area(lever_area({0, kAzsLightsAreaRows[0]}), CURSOR_HAND, kClick, breaker_click<&azsLandingLight>),
    mouse_area(lever_area({0, kAzsLightsAreaRows[1]}), CURSOR_HAND, kClick, breaker_click<&azsTaxiLight>),
    mouse_area(lever_area({0, kAzsLightsAreaRows[2]}), CURSOR_HAND, kClick, breaker_click<&azsNavLights>),
    mouse_end_parent(),
    mouse_end(),
};

void azs_lights_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    for (HostLight *light : {&nav_lights, &taxi_light, &landing_light})
        light->host_state = truncate_to_int(read_token(light->token));
    for (HostLight *light : {&nav_lights, &taxi_light, &landing_light}) keep_in_step(*light);
    applyLightingLayers(gauge);
}

// ---- "AZS_zapusk", "AZS_glass": a breaker with its own lever position (kLeverDown, kLeverUp).

int32_t startBreakerPosition = kLeverDown;
int32_t windowHeatBreakerPosition = kLeverDown;

template <int32_t *Position>
double lever_position(ELEMENT_HEADER *) {
    return *Position;
}

template <int32_t *Position, Flag *F>
int32_t positioned_breaker_click(PIXPOINT *, uint32_t) {
    clickSoundRequest = 1;
    if (*Position == kLeverDown) {
        *Position = kLeverUp;
        *F = 1;
    } else {
        *Position = kLeverDown;
        *F = 0;
    }
    return 1;
}

void single_breaker_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) applyLightingLayers(gauge);
}

template <GAUGEHDR *Gauge, uint32_t Plate, VALUE_CALLBACK_700 Lever, MOUSE_HANDLER Click, MouseBox Area>
struct SingleBreaker {
    static constinit inline ELEMENT_STATIC_IMAGE_RECORD plate = static_image(Gauge, Plate, {0, 0}, draw::kDay);
    static constinit inline BreakerLever lever = BreakerLever::small(Gauge, kSingleBreakerLever, Lever);
    static inline ElementChain chain{plate, lever};
    static inline MOUSERECT mouse[] = {
        mouse_parent(),
        mouse_area(Area, CURSOR_HAND, kClick, Click),
        mouse_end_parent(),
        mouse_end(),
    };
};

// The lever and its label take the click.
using StartBreaker = SingleBreaker<&azs_start_gauge, kStartBreakerPlate, lever_position<&startBreakerPosition>,
                                   positioned_breaker_click<&startBreakerPosition, &azsStarter>, kSingleBreakerArea>;
using WindowHeatBreaker =
    SingleBreaker<&azs_glass_gauge, kWindowHeatPlate, lever_position<&windowHeatBreakerPosition>,
                  positioned_breaker_click<&windowHeatBreakerPosition, &azsWindowHeat>, kSingleBreakerArea>;

// ---- "TestKey": fails and restores the inverter; its lever shows the engine's power factor.

int32_t testKeyPosition = kLeverUp;

double test_key_lever(ELEMENT_HEADER *) { return enginePowerFactor == 1 ? kLeverUp : kLeverDown; }

int32_t test_key_click(PIXPOINT *, uint32_t) {
    if (testKeyPosition == kLeverDown) {
        testKeyPosition = kLeverUp;
        inverterServiceable = 1;
    } else {
        testKeyPosition = kLeverDown;
        inverterServiceable = 0;
    }
    return 1;
}

using TestKey = SingleBreaker<&test_key_gauge, kTestKeyPlate, test_key_lever, test_key_click, kTestKeyArea>;

}  // namespace

GAUGEHDR azs_panel_gauge = gauge_header("AZS_Panel", azs_panel_chain.list(), 166, azs_panel_mouse, azs_panel_callback);
GAUGEHDR azs_pult_gauge = gauge_header("AZS_Pult", azs_pult_chain.list(), 240, azs_pult_mouse, azs_pult_callback);
GAUGEHDR azs_lights_gauge =
    gauge_header("AZS_lights", azs_lights_chain.list(), 16, azs_lights_mouse, azs_lights_callback);
GAUGEHDR azs_start_gauge =
    gauge_header("AZS_zapusk", StartBreaker::chain.list(), 28, StartBreaker::mouse, single_breaker_callback);
GAUGEHDR azs_glass_gauge =
    gauge_header("AZS_glass", WindowHeatBreaker::chain.list(), 28, WindowHeatBreaker::mouse, single_breaker_callback);
GAUGEHDR test_key_gauge = gauge_header("TestKey", TestKey::chain.list(), 28, TestKey::mouse, single_breaker_callback);

}  // namespace main_panel
