// The viewer's bindings file on arbitrary bytes (through a file, as the viewer reads it), its
// control lines resolved against a few controls of each kind.
#include "core/host_error.h"
#include "help/key_bindings.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string path = "/tmp/fuzz_bindings." + std::to_string(getpid());
    static const std::map<std::string, std::string> kinds = {{"battery-breaker", "toggle"}, {"pressure-setting", "knob"},
                                                             {"throttle", "lever"}, {"starter", "held"},
                                                             {"fuel-stop-cock", "click"}};
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    try {
        host::KeyBindings keys = host::KeyBindings::load(path);
        keys.resolve_controls(kinds);
        keys.help_lines();
        int which = 0;
        keys.control_key(',', 0, which);
    } catch (const host::HostError &) {
        // refused, with a message: what the reader must do with bad input
    }
    return 0;
}
