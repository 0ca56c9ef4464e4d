// The panel-configuration reader on arbitrary bytes (through a file, as the host reads it).
#include "core/host_error.h"
#include "core/panel_config.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string path = "/tmp/fuzz_panel_config." + std::to_string(getpid()) + ".cfg";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    try {
        host::load_panel_config(path);
    } catch (const host::HostError &) {
        // refused, with a message: what the reader must do with bad input
    }
    return 0;
}
