// The bitmap decoder on arbitrary bytes.
#include "core/bitmap.h"
#include "core/host_error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    try {
        auto bitmap = host::decode_bmp(data, size, "fuzz");
        volatile uint32_t sink = 0;
        for (uint32_t p : bitmap->pixels) sink = sink + p;  // every decoded pixel is readable
    } catch (const host::HostError &) {
    }
    return 0;
}
