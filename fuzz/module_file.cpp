// A module file's checks as far as they go before any module code runs: the ELF section table
// and the resource section the platform reads when it registers the file.
#include "platform/host_only/platform_host.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string path = "/tmp/fuzz_module_file." + std::to_string(getpid()) + ".gau";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    PLATFORM_MODULE module = platform_register_module(path.c_str());
    if (module) platform_unregister_module(module);
    return 0;
}
