#include "audio/sound_trace.h"

namespace host {

std::vector<std::string> sound_trace_lines(const PLATFORM_SOUND_CALL &c) {
    const std::string who = std::string(c.module) + " ";
    const std::string res = c.resource;
    const std::string arg = std::to_string(c.argument);
    const bool device_call = c.op == PLATFORM_SOUND_OP_CREATE || c.op == PLATFORM_SOUND_OP_BIND;
    std::vector<std::string> lines;
    if (c.injected)
        lines.push_back(who + "fail " + platform_sound_op_name(c.op) + " " + (device_call ? "device" : res));
    if (device_call && c.result != PLATFORM_OK) {
        lines.push_back(who + "device refused");
        return lines;
    }
    if (c.result != PLATFORM_OK) return lines;
    switch (c.op) {
    case PLATFORM_SOUND_OP_BIND: lines.push_back(who + "device open"); break;
    case PLATFORM_SOUND_OP_RELEASE_DEVICE: lines.push_back(who + "device close"); break;
    case PLATFORM_SOUND_OP_BUFFER: lines.push_back(who + "load " + res + " " + arg); break;
    case PLATFORM_SOUND_OP_PLAY:
        lines.push_back(who + "play " + res + ((c.argument & PLATFORM_PLAY_LOOPING) ? " loop" : " once"));
        break;
    case PLATFORM_SOUND_OP_STOP: lines.push_back(who + "stop " + res); break;
    case PLATFORM_SOUND_OP_POSITION: lines.push_back(who + "position " + res + " " + arg); break;
    case PLATFORM_SOUND_OP_VOLUME: lines.push_back(who + "volume " + res + " " + arg); break;
    case PLATFORM_SOUND_OP_FREQUENCY: lines.push_back(who + "frequency " + res + " " + arg); break;
    case PLATFORM_SOUND_OP_RESTORE: lines.push_back(who + "restore " + res); break;
    case PLATFORM_SOUND_OP_RELEASE_BUFFER: lines.push_back(who + "release " + res); break;
    default: break;  // create (shown once bound), lock, unlock
    }
    return lines;
}

}  // namespace host
