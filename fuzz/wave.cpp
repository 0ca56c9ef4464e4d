// The sound library's wave walk and the platform's RIFF memory file on arbitrary bytes.
#include "platform/sound.h"
#include "sound_library/wave_parse.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    const PLATFORM_WAVE_FORMAT *format = nullptr;
    const uint8_t *samples = nullptr;
    uint32_t bytes = 0;
    if (snd_parse_wave(data, uint32_t(size), &format, &samples, &bytes)) {
        volatile uint8_t sink = 0;
        for (uint32_t i = 0; i < bytes; ++i) sink = sink + samples[i];
    }
    // The memory file: every chunk the walk finds, descended into, read and left.
    PLATFORM_MEMFILE file = platform_memfile_open(data, uint32_t(size));
    if (!file) return 0;
    PLATFORM_CHUNK riff{}, chunk{};
    if (platform_memfile_descend(file, &riff, nullptr, 0) == PLATFORM_OK) {
        std::vector<uint8_t> buffer(256);
        for (int n = 0; n < 64 && platform_memfile_descend(file, &chunk, &riff, 0) == PLATFORM_OK; ++n) {
            platform_memfile_read(file, buffer.data(), int32_t(buffer.size()));
            platform_memfile_ascend(file, &chunk);
        }
    }
    platform_memfile_close(file);
    return 0;
}
