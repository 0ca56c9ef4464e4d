// host_access.h - what the main panel's gauges ask of the host: tokens, key events, windows.
#pragma once

#include "framework/host_numbers.h"
#include "framework/module_exports.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace main_panel {

// A host token's value now.
inline double read_token(MODULE_VAR &var) {
    gauge::panels()->lookup_var(&var);
    return var.value;
}

inline void send_key(uint32_t event, uint32_t argument = 0) { gauge::panels()->trigger_key_event(event, argument); }

// A host value truncated toward zero, as the gauges use counters and switch positions. A value
// beyond the 32-bit range stops at its end and one that is not a number counts as 0, so no
// host value can make the conversion undefined.
inline int32_t truncate_to_int(double value) {
    if (std::isnan(value)) return 0;
    if (value >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

// The host tokens several gauges share.
inline MODULE_VAR tickVar{gauge::token::kTickCount};           // tick counter, gauge::kTicksPerSecond a second
inline MODULE_VAR clockSecondVar{gauge::token::kClockSecond};  // seconds of the host clock

inline int32_t tick_count() { return truncate_to_int(read_token(tickVar)); }

}  // namespace main_panel
