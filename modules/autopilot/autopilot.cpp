// Wen.Kiru.Autopilot: the autopilot's control panel, one version-610 gauge. The background
// carries eleven icons (switch levers, buttons and lamps), driven by host tokens and by the
// panel's own flags; clicks become host key events (autopilot_panel.cpp).

#include "autopilot/autopilot_panel.h"
#include "autopilot/autopilot_tables.h"
#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "framework/standard_routines.h"
#include "sound_library/sound_slots.h"

namespace {

using namespace autopilot;

char sound_names[][kSoundSlotNameSize] = {"TUM", "BUTTON"};
PLATFORM_SOUND_BUFFER sound_buffers[2];

}  // namespace

const SoundSlotTable snd_slots = {"Wen.Kiru.Autopilot.gau", sound_names, sound_buffers, 2};

namespace {

using namespace gauge;

extern GAUGEHDR autopilot_header;

// ---- Mouse areas -----------------------------------------------------------------------------

MOUSERECT autopilot_mouse[] = {
    mouse_parent(kPanelHelp),
    mouse_area(kHorizonButtonArea, CURSOR_HAND, kClick, horizon_button),
    mouse_area(kEngageButtonArea, CURSOR_HAND, kClick, engage_button),
    mouse_area(kPowerSwitchArea, CURSOR_HAND, kClick, power_switch),
    mouse_area(kStabilisationSwitchArea, CURSOR_HAND, kClick, stabilisation_switch),

    mouse_group(kAutoTrimSwitchGroup, kAutoTrimHelp),
    mouse_area(kToggleLeverArea, CURSOR_HAND, kClick, auto_trim_switch),
    mouse_end_parent(),

    mouse_group(kPitchModeSwitchGroup),
    mouse_area(kToggleLeverArea, CURSOR_HAND, kClick, pitch_mode_switch),
    mouse_end_parent(),

    mouse_group(kLeftPitchSwitchGroup, kPitchSwitchHelp),
    mouse_area(kPitchSwitchDescentHalf, CURSOR_DOWNARROW, kHeldClick, descent),
    mouse_area(kPitchSwitchClimbHalf, CURSOR_UPARROW, kHeldClick, climb),
    mouse_end_parent(),

    mouse_group(kRightPitchSwitchGroup, kPitchSwitchHelp),
    mouse_area(kPitchSwitchDescentHalf, CURSOR_DOWNARROW, kHeldClick, descent),
    mouse_area(kPitchSwitchClimbHalf, CURSOR_UPARROW, kHeldClick, climb),
    mouse_end_parent(),

    mouse_group(kTurnKnobGroup, kTurnKnobHelp),
    mouse_area(kTurnKnobLeftHalf, CURSOR_DOWNARROW, kHeldClick, turn_knob_left),
    mouse_area(kTurnKnobRightHalf, CURSOR_UPARROW, kHeldClick, turn_knob_right),
    mouse_end_parent(),

    mouse_end_parent(),
    mouse_end(),
};

// ---- Elements --------------------------------------------------------------------------------

// The electrics' failure hides the engage button and both descent/climb levers; the other icons
// list no failures.
const FAILURE_RECORD hidden_on_failure[] = {{failure::kElectrics, FAILURE_HIDE, 0}, {0, 0, 0}};
const FAILURE_RECORD no_failures[] = {{0, 0, 0}};

constexpr uint32_t kSwitch = draw::kDay | DRAW_INSTRUMENT, kLamp = draw::kNight;
constexpr uint32_t kNoToken = 0;

constexpr ELEMENT_ICON_RECORD panel_icon(uint32_t bitmap, PIXPOINT at, uint32_t flags, const FAILURE_RECORD *failures,
                                         uint32_t token, VALUE_CALLBACK_610 callback, uint32_t states) {
    return with_failures(icon(&autopilot_header, bitmap, at, flags, states, callback, token), failures);
}

ELEMENT_ICON_RECORD engage_button_icon = panel_icon(kEngageButtonBitmap, kEngageButtonAt, kSwitch, hidden_on_failure,
                                                    token::kAutopilotEngaged, engage_button_state, 2);
ELEMENT_ICON_RECORD power_switch_icon =
    panel_icon(kPowerSwitchBitmap, kPowerSwitchAt, kSwitch, no_failures, kNoToken, power_switch_state, 2);
ELEMENT_ICON_RECORD auto_trim_switch_icon =
    panel_icon(kAutoTrimSwitchBitmap, kAutoTrimSwitchAt, kSwitch, no_failures, token::kAutoTrim, nullptr, 2);
ELEMENT_ICON_RECORD pitch_mode_switch_icon = panel_icon(kPitchModeSwitchBitmap, kPitchModeSwitchAt, kSwitch,
                                                        no_failures, token::kAutopilotPitchMode, nullptr, 2);
ELEMENT_ICON_RECORD ready_lamp_icon =
    panel_icon(kReadyLampBitmap, kReadyLampAt, kLamp, no_failures, kNoToken, ready_lamp_state, 1);
ELEMENT_ICON_RECORD engaged_lamp_icon = panel_icon(kEngagedLampBitmap, kEngagedLampAt, kLamp, no_failures,
                                                   token::kAutopilotEngaged, engaged_lamp_state, 1);
ELEMENT_ICON_RECORD push_lamp_icon =
    panel_icon(kPushLampBitmap, kPushLampAt, kLamp, no_failures, token::kElevatorTrimLoad, push_lamp_state, 1);
ELEMENT_ICON_RECORD pull_lamp_icon =
    panel_icon(kPullLampBitmap, kPullLampAt, kLamp, no_failures, token::kElevatorTrimLoad, pull_lamp_state, 1);
ELEMENT_ICON_RECORD left_pitch_switch_icon = panel_icon(kPitchSwitchesBitmap, kLeftPitchSwitchAt, kSwitch,
                                                        hidden_on_failure, token::kHeldVerticalSpeed,
                                                        left_pitch_switch_state, 3);
ELEMENT_ICON_RECORD right_pitch_switch_icon = panel_icon(kPitchSwitchesBitmap, kRightPitchSwitchAt, kSwitch,
                                                         hidden_on_failure, token::kHeldVerticalSpeed,
                                                         right_pitch_switch_state, 3);
ELEMENT_ICON_RECORD stabilisation_switch_icon = panel_icon(kStabilisationSwitchBitmap, kStabilisationSwitchAt, kSwitch,
                                                           no_failures, kNoToken, stabilisation_switch_state, 2);

// The background's children, drawn in this order over it.
ELEMENT_HEADER *panel_icons[] = {
    &engage_button_icon.header,    &power_switch_icon.header,      &auto_trim_switch_icon.header,
    &pitch_mode_switch_icon.header, &ready_lamp_icon.header,       &engaged_lamp_icon.header,
    &push_lamp_icon.header,        &pull_lamp_icon.header,         &left_pitch_switch_icon.header,
    &right_pitch_switch_icon.header, &stabilisation_switch_icon.header, nullptr,
};

ELEMENT_STATIC_IMAGE_RECORD panel = with_children(
    static_image(&autopilot_header, kPanelBitmap, {0, 0}, DRAW_TRANSPARENT | DRAW_INSTRUMENT), panel_icons);
ELEMENT_HEADER *autopilot_elements[] = {&panel.header, nullptr};

// ---- Routines --------------------------------------------------------------------------------

void query() { gauge::query_610(&autopilot_header); }

void install(uint32_t argument) {
    gauge::install_610(&autopilot_header, autopilot_mouse, argument);
    on_install();
}

void initialize() {
    on_initialize();
    gauge::initialize_610(&autopilot_header);
}

void update() {
    on_update();
    gauge::update_610(&autopilot_header);
}

void generate(uint32_t argument) { gauge::generate_610(&autopilot_header, argument); }
void draw() { gauge::draw_610(&autopilot_header); }

void kill() {
    gauge::panels()->mouse_list_unregister(autopilot_mouse, &autopilot_header);
    on_kill();
    gauge::panels()->element_list_kill(gauge::first_element(&autopilot_header));
}

GAUGEHDR autopilot_header = gauge::header_with(GAUGE_HEADER_VERSION_610, "Wen.Kiru.Autopilot", autopilot_elements, 100,
                                               {query, install, initialize, update, generate, draw, kill});

}  // namespace

DEFINE_GAUGE_MODULE(&autopilot_header)
