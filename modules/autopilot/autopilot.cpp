// Wen.Kiru.Autopilot: the autopilot's control panel, one version-610 gauge. The background
// carries eleven icons (switch levers, buttons and lamps), driven by host tokens and by the
// panel's own flags; clicks become host key events (autopilot_panel.cpp).

#include "autopilot_panel.h"
#include "autopilot_tables.h"
#include "sound_slots.h"
#include "standard_routines.h"

namespace {

using namespace autopilot;

char sound_names[][kSoundSlotNameSize] = {"TUM", "BUTTON"};
PLATFORM_SOUND_BUFFER sound_buffers[2];

}  // namespace

const SoundSlotTable snd_slots = {"Wen.Kiru.Autopilot.gau", sound_names, sound_buffers, 2};

namespace {

extern GAUGEHDR autopilot_header;

// ---- Mouse areas -----------------------------------------------------------------------------

constexpr uint32_t kClick = MOUSE_LEFTSINGLE;
constexpr uint32_t kHeld = MOUSE_LEFTSINGLE | MOUSE_REPEAT;

MOUSERECT autopilot_mouse[] = {
    {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, 0xA402, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, 171, 340, 25, 25, CURSOR_HAND, 0, kClick, 0, horizon_button, 0},
    {MOUSE_RECT_CHILD, 165, 264, 26, 25, CURSOR_HAND, 0, kClick, 0, engage_button, 0},
    {MOUSE_RECT_CHILD, 91, 254, 30, 22, CURSOR_HAND, 0, kClick, 0, power_switch, 0},
    {MOUSE_RECT_CHILD, 247, 254, 26, 25, CURSOR_HAND, 0, kClick, 0, stabilisation_switch, 0},

    {MOUSE_RECT_PARENT, 20, 254, 30, 22, CURSOR_NONE, 0xA42D, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, 0, 0, 30, 22, CURSOR_HAND, 0, kClick, 0, auto_trim_switch, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},

    {MOUSE_RECT_PARENT, 325, 254, 30, 22, CURSOR_NONE, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, 0, 0, 30, 22, CURSOR_HAND, 0, kClick, 0, pitch_mode_switch, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},

    {MOUSE_RECT_PARENT, 18, 76, 60, 60, CURSOR_NONE, 0xA441, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, 16, 0, 26, 30, CURSOR_DOWNARROW, 0, kHeld, 0, descent, 0},
    {MOUSE_RECT_CHILD, 16, 30, 26, 30, CURSOR_UPARROW, 0, kHeld, 0, climb, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},

    {MOUSE_RECT_PARENT, 298, 76, 60, 60, CURSOR_NONE, 0xA441, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, 16, 0, 26, 30, CURSOR_DOWNARROW, 0, kHeld, 0, descent, 0},
    {MOUSE_RECT_CHILD, 16, 30, 26, 30, CURSOR_UPARROW, 0, kHeld, 0, climb, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},

    {MOUSE_RECT_PARENT, 146, 72, 86, 86, CURSOR_NONE, 0xA037, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, 0, 0, 43, 86, CURSOR_DOWNARROW, 0, kHeld, 0, turn_knob_left, 0},
    {MOUSE_RECT_CHILD, 43, 0, 86, 86, CURSOR_UPARROW, 0, kHeld, 0, turn_knob_right, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},

    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
};

// ---- Elements --------------------------------------------------------------------------------

// Failure key 1 hides the engage button and both descent/climb levers; the other icons list no
// failures.
const FAILURE_RECORD hidden_on_failure[] = {{1, 3, 0}, {0, 0, 0}};
const FAILURE_RECORD no_failures[] = {{0, 0, 0}};

constexpr ELEMENT_ICON_RECORD icon(uint32_t bitmap, PIXPOINT at, uint32_t flags, const FAILURE_RECORD *failures,
                                   uint32_t token, VALUE_CALLBACK_610 callback, uint32_t states) {
    return ELEMENT_ICON_RECORD{
        .header = {.kind = ELEMENT_ICON, .resource_id = bitmap, .position = at, .gauge = &autopilot_header,
                   .failure = failures, .draw_flags = flags},
        .source = {token},
        .callback = {.v610 = callback},
        .state_count = states,
    };
}

ELEMENT_ICON_RECORD engage_button_icon =
    icon(kEngageButtonBitmap, kEngageButtonAt, 0x4003, hidden_on_failure, 0x67, engage_button_state, 2);
ELEMENT_ICON_RECORD power_switch_icon =
    icon(kPowerSwitchBitmap, kPowerSwitchAt, 0x4003, no_failures, 0, power_switch_state, 2);
ELEMENT_ICON_RECORD auto_trim_switch_icon =
    icon(kAutoTrimSwitchBitmap, kAutoTrimSwitchAt, 0x4003, no_failures, 0x72, nullptr, 2);
ELEMENT_ICON_RECORD pitch_mode_switch_icon =
    icon(kPitchModeSwitchBitmap, kPitchModeSwitchAt, 0x4003, no_failures, 0x6C, nullptr, 2);
ELEMENT_ICON_RECORD ready_lamp_icon = icon(kReadyLampBitmap, kReadyLampAt, 0x7, no_failures, 0, ready_lamp_state, 1);
ELEMENT_ICON_RECORD engaged_lamp_icon =
    icon(kEngagedLampBitmap, kEngagedLampAt, 0x7, no_failures, 0x67, engaged_lamp_state, 1);
ELEMENT_ICON_RECORD push_lamp_icon = icon(kPushLampBitmap, kPushLampAt, 0x7, no_failures, 0x135, push_lamp_state, 1);
ELEMENT_ICON_RECORD pull_lamp_icon = icon(kPullLampBitmap, kPullLampAt, 0x7, no_failures, 0x135, pull_lamp_state, 1);
ELEMENT_ICON_RECORD left_pitch_switch_icon =
    icon(kPitchSwitchesBitmap, kLeftPitchSwitchAt, 0x4003, hidden_on_failure, 0x78, left_pitch_switch_state, 3);
ELEMENT_ICON_RECORD right_pitch_switch_icon =
    icon(kPitchSwitchesBitmap, kRightPitchSwitchAt, 0x4003, hidden_on_failure, 0x78, right_pitch_switch_state, 3);
ELEMENT_ICON_RECORD stabilisation_switch_icon =
    icon(kStabilisationSwitchBitmap, kStabilisationSwitchAt, 0x4003, no_failures, 0, stabilisation_switch_state, 2);

// Drawn in this order, over the background.
ELEMENT_HEADER *panel_icons[] = {
    &engage_button_icon.header,    &power_switch_icon.header,      &auto_trim_switch_icon.header,
    &pitch_mode_switch_icon.header, &ready_lamp_icon.header,       &engaged_lamp_icon.header,
    &push_lamp_icon.header,        &pull_lamp_icon.header,         &left_pitch_switch_icon.header,
    &right_pitch_switch_icon.header, &stabilisation_switch_icon.header, nullptr,
};

ELEMENT_STATIC_IMAGE_RECORD panel = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kPanelBitmap, .gauge = &autopilot_header,
               .next_element = panel_icons, .draw_flags = 0x4001},
};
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
