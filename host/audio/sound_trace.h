// sound_trace.h - the trace lines of the platform's sound calls ("sound MODULE OP ...").
#pragma once

#include "platform/host_only/sound_host.h"

#include <string>
#include <vector>

namespace host {

// The lines one answered sound call prints, without the leading "sound "; none for calls the
// trace does not show (locks, unlocks, and failures nobody asked for, but for devices).
std::vector<std::string> sound_trace_lines(const PLATFORM_SOUND_CALL &call);

}  // namespace host
