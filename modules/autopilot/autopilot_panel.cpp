#include "autopilot/autopilot_panel.h"

#include "autopilot/autopilot_tables.h"
#include "framework/host_numbers.h"
#include "framework/module_exports.h"
#include "sound_library/host_window.h"
#include "sound_library/sound_library.h"

#include <cmath>
#include <cstdint>

namespace autopilot {

using namespace gauge;

int32_t ap_power = 0;
int32_t ap_engaged = 0;
int32_t heading_stab = 1;
int32_t pitch_mode_pending = 1;

namespace {

// The heading (token 81), read afresh by the engage and horizon buttons at every click.
MODULE_VAR heading = {token::kMagneticHeading};

// Thresholds of the host's pitch command (token 120) and control force (token 309).
constexpr double kPitchBand = 40.0;
constexpr double kForceBand = 200.0;

// The altitude reference the engage button sends with key::kAltitudeReference.
constexpr uint32_t kAltitudeReferenceSent = 80000;

void key(uint32_t event, uint32_t argument) { gauge::panels()->trigger_key_event(event, argument); }

// The heading as the host wants it with key::kHeadingHoldTo: truncated towards zero. Values beyond
// what a 32-bit argument holds are clamped first, since converting them would be undefined.
uint32_t heading_argument() {
    double v = std::trunc(heading.value);
    if (!(v >= double(INT32_MIN))) v = INT32_MIN;  // also NaN
    if (v > double(INT32_MAX)) v = INT32_MAX;
    return uint32_t(int32_t(v));
}

bool powered_and_engaged() { return ap_power && ap_engaged; }

// What the host needs to hear before the first pitch command since the panel last armed it.
void pitch_command(uint32_t event) {
    snd_play_slot(kToggleSound);
    if (pitch_mode_pending) {
        key(key::kLevelAndTakeHeading, 0);
        key(key::kPitchModeOn, 0);
    }
    key(event, 0);
    pitch_mode_pending = 0;
}

}  // namespace

// ---- Value callbacks -------------------------------------------------------------------------

// The only place where ap_engaged follows the host.
double engage_button_state(MODULE_VAR *engaged_token) {
    ap_engaged = ap_power && engaged_token->value != 0.0 ? 1 : 0;
    return ap_engaged;
}

double power_switch_state(MODULE_VAR *) { return ap_power; }
double ready_lamp_state(MODULE_VAR *) { return ap_power ? 0 : -1; }

double engaged_lamp_state(MODULE_VAR *engaged_token) {
    return ap_power && engaged_token->value != 0.0 ? 0 : -1;
}

double push_lamp_state(MODULE_VAR *force_token) { return force_token->value < -kForceBand ? 0 : -1; }
double pull_lamp_state(MODULE_VAR *force_token) { return force_token->value > kForceBand ? 0 : -1; }

// Lever towards climb or descent while the host commands one, centred in between.
double right_pitch_switch_state(MODULE_VAR *pitch_token) {
    if (pitch_token->value > kPitchBand) return kPitchSwitchClimb;
    if (pitch_token->value < -kPitchBand) return kPitchSwitchDescent;
    return kPitchSwitchCentred;
}

// As the right switch; while the lever is centred it also keeps telling the host so.
double left_pitch_switch_state(MODULE_VAR *pitch_token) {
    double state = right_pitch_switch_state(pitch_token);
    if (state == kPitchSwitchCentred) key(key::kHoldLevelFlight, 0);
    return state;
}

double stabilisation_switch_state(MODULE_VAR *) { return heading_stab; }

// ---- Mouse handlers --------------------------------------------------------------------------

int32_t horizon_button(PIXPOINT *, uint32_t) {
    gauge::panels()->lookup_var(&heading);
    snd_play_slot(kButtonSound);
    if (powered_and_engaged()) {
        key(key::kHeadingHoldTo, heading_argument());
        key(key::kLevelAndTakeHeading, 0);
        key(key::kHoldLevelFlight, 0);
    }
    return 0;
}

// Engaging and disengaging send the same events; token 103 then tells which way it went.
int32_t engage_button(PIXPOINT *, uint32_t) {
    gauge::panels()->lookup_var(&heading);
    snd_play_slot(kButtonSound);
    if (ap_power) {
        key(key::kAutopilotEngage, 0);
        key(key::kHeadingHoldTo, heading_argument());
        key(key::kAltitudeReference, kAltitudeReferenceSent);
        key(key::kHeadingMode, 0);
        ap_engaged = !ap_engaged;
    }
    if (!ap_engaged) {
        heading_stab = 1;
        pitch_mode_pending = 1;
    }
    return 0;
}

int32_t power_switch(PIXPOINT *, uint32_t) {
    snd_play_slot(kToggleSound);
    ap_power = !ap_power;
    if (!ap_power) {
        key(key::kAutopilotOff, 0);
        key(key::kHoldLevelFlight, 0);
        key(key::kHeadingMode, 0);
        key(key::kPitchModeOff, 0);
        key(key::kHeadingModeOff, 0);
        heading_stab = 1;
        ap_engaged = 0;
        pitch_mode_pending = 1;
    }
    return 0;
}

int32_t stabilisation_switch(PIXPOINT *, uint32_t) {
    if (powered_and_engaged()) {
        snd_play_slot(kToggleSound);
        key(key::kStabilisationToggle, 1);
        heading_stab = !heading_stab;
    }
    return 0;
}

// The lever image follows the host (token 114); the panel only asks for the change.
int32_t auto_trim_switch(PIXPOINT *, uint32_t) {
    if (ap_power) {
        snd_play_slot(kToggleSound);
        key(key::kAutoTrimToggle, 1);
    }
    return 0;
}

// The lever image follows the host (token 108); the switch itself sends nothing.
int32_t pitch_mode_switch(PIXPOINT *, uint32_t) {
    if (powered_and_engaged()) snd_play_slot(kToggleSound);
    return 0;
}

int32_t climb(PIXPOINT *, uint32_t) {
    if (powered_and_engaged()) pitch_command(key::kClimbFaster);
    return 0;
}

int32_t descent(PIXPOINT *, uint32_t) {
    if (powered_and_engaged()) pitch_command(key::kDescendFaster);
    return 0;
}

// The knob turns whatever the panel's state, silently.
int32_t turn_knob_left(PIXPOINT *, uint32_t) {
    key(key::kHeadingHoldDown, 1);
    return 0;
}

int32_t turn_knob_right(PIXPOINT *, uint32_t) {
    key(key::kHeadingHoldUp, 1);
    return 0;
}

// ---- Routines --------------------------------------------------------------------------------

void on_install() {
    key(key::kAutopilotOff, 0);
    gauge::panels()->initialize_var(&heading);
}

void on_initialize() {
    // Without a host window the empty handle goes to the sound library as it is.
    snd_start(find_host_main_window());
    key(key::kHoldLevelFlight, 0);
}

// Uses ap_engaged as the previous update (or a click since) left it: when the host disengages
// on its own, the lever drops back to GIK one update after the panel saw it.
void on_update() {
    if (!ap_engaged) heading_stab = 1;
}

void on_kill() { snd_shutdown(); }

}  // namespace autopilot
