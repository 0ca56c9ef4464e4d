// tick_gate.h - an action once every P counts of a host counter, however often the gauge runs.
//
// The gate arms when (n + offset) mod P is 0 and fires K counts later, when it is 0 again with
// the offset K: in steady state it arms at n = -K and fires at n = 0 (mod P), once per period
// even when several updates see the same counter value.
#pragma once

#include "main_panel/host_access.h"

namespace main_panel {

struct TickGate {
    int32_t offset = 0;
    int32_t phase = 0;

    // Evaluates the gate on `counter`; runs `fire` (or `arm`) when its step comes.
    template <class Fire, class Arm>
    void step(MODULE_VAR &counter, uint32_t period, int32_t rearm_offset, Fire &&fire, Arm &&arm) {
        const uint32_t n = uint32_t(truncate_to_int(read_token(counter)));
        if ((n + uint32_t(offset)) % period != 0) return;
        if (phase == 1) {
            fire();
            phase = 0;
            offset = rearm_offset;
        } else {
            arm();
            phase = 1;
            offset = 0;
        }
    }

    template <class Fire>
    void step(MODULE_VAR &counter, uint32_t period, int32_t rearm_offset, Fire &&fire) {
        step(counter, period, rearm_offset, fire, [] {});
    }
};

}  // namespace main_panel
