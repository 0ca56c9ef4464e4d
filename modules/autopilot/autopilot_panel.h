// autopilot_panel.h - the panel's own flags, the value callbacks of its switches and lamps, its
// mouse handlers and the work its routines do beyond the standard host calls.
//
// The autopilot itself is the host's: the panel turns clicks into key events and keeps four
// flags so that it only sends what makes sense in its current state (off, powered, engaged).
#pragma once

#include "framework/gauge_declarations.h"

#include <cstdint>

namespace autopilot {

// Module-level state, shared by every copy of the gauge, 0 or 1 each.
extern int32_t ap_power;            // the power switch is on
extern int32_t ap_engaged;          // engaged, as the host last reported it (token 103) while powered
extern int32_t heading_stab;        // stabilisation lever up at GIK (1) or down at turn (0)
extern int32_t pitch_mode_pending;  // the next descent/climb click is the first since power-off
                                    // or disengagement

// Sound slots of this module.
enum SoundSlot : uint32_t { kToggleSound = 0, kButtonSound = 1 };

// Value callbacks.
double engage_button_state(MODULE_VAR *engaged_token);
double power_switch_state(MODULE_VAR *);
double ready_lamp_state(MODULE_VAR *);
double engaged_lamp_state(MODULE_VAR *engaged_token);
double push_lamp_state(MODULE_VAR *force_token);
double pull_lamp_state(MODULE_VAR *force_token);
double left_pitch_switch_state(MODULE_VAR *pitch_token);
double right_pitch_switch_state(MODULE_VAR *pitch_token);
double stabilisation_switch_state(MODULE_VAR *);

// Mouse handlers; every one returns 0.
int32_t horizon_button(PIXPOINT *, uint32_t);
int32_t engage_button(PIXPOINT *, uint32_t);
int32_t power_switch(PIXPOINT *, uint32_t);
int32_t stabilisation_switch(PIXPOINT *, uint32_t);
int32_t auto_trim_switch(PIXPOINT *, uint32_t);
int32_t pitch_mode_switch(PIXPOINT *, uint32_t);
int32_t climb(PIXPOINT *, uint32_t);
int32_t descent(PIXPOINT *, uint32_t);
int32_t turn_knob_left(PIXPOINT *, uint32_t);
int32_t turn_knob_right(PIXPOINT *, uint32_t);

// The routines' own work, done around the standard host calls (see autopilot.cpp).
void on_install();     // after the mouse list is registered
void on_initialize();  // before the elements are initialised
void on_update();      // before the elements are updated
void on_kill();        // after the mouse list is unregistered, before the elements are killed

}  // namespace autopilot
