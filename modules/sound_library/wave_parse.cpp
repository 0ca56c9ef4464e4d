#include "sound_library/wave_parse.h"

#include <cstring>

namespace {

constexpr uint32_t kRiff = PLATFORM_FOURCC('R', 'I', 'F', 'F');
constexpr uint32_t kWave = PLATFORM_FOURCC('W', 'A', 'V', 'E');
constexpr uint32_t kFormat = PLATFORM_FOURCC('f', 'm', 't', ' ');
constexpr uint32_t kData = PLATFORM_FOURCC('d', 'a', 't', 'a');

// "RIFF", its length and "WAVE"; then chunks, each an id and a length before its bytes.
constexpr uint32_t kRiffHeaderBytes = 12, kChunkHeaderBytes = 8;
constexpr uint32_t kLengthAt = 4, kFormAt = 8;  // offsets in the RIFF header and a chunk's

// The smallest format record a buffer can be made from: tag, channels, rates, block alignment.
constexpr uint32_t kShortestFormat = 14;

uint32_t word_at(const uint8_t *p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);  // chunks need not be aligned
    return w;
}

}  // namespace

int snd_parse_wave(const void *block, uint32_t block_size, const PLATFORM_WAVE_FORMAT **format,
                   const uint8_t **data, uint32_t *size) {
    if (format) *format = nullptr;
    if (data) *data = nullptr;
    if (size) *size = 0;
    const auto *bytes = static_cast<const uint8_t *>(block);
    if (!bytes || block_size < kRiffHeaderBytes) return 0;
    if (word_at(bytes) != kRiff || word_at(bytes + kFormAt) != kWave) return 0;

    // 64-bit arithmetic: neither the RIFF length nor a chunk length may wrap the position.
    const uint64_t riff_end = kChunkHeaderBytes + uint64_t(word_at(bytes + kLengthAt));
    for (uint64_t at = kRiffHeaderBytes; at < riff_end;) {
        if (at + kChunkHeaderBytes > block_size) break;
        const uint32_t id = word_at(bytes + at);
        const uint32_t length = word_at(bytes + at + kLengthAt);
        if (at + kChunkHeaderBytes + length > block_size) break;  // the chunk claims more bytes than there are
        const uint8_t *chunk = bytes + at + kChunkHeaderBytes;

        if (id == kFormat) {
            if (format && !*format) {
                if (length < kShortestFormat) return 0;
                *format = reinterpret_cast<const PLATFORM_WAVE_FORMAT *>(chunk);
                if ((!data || *data) && (!size || *size != 0)) return 1;
            }
        } else if (id == kData) {
            if ((data && !*data) || (size && *size == 0)) {
                if (data) *data = chunk;
                if (size) *size = length;
                if (!format || *format) return 1;
            }
        }
        at += kChunkHeaderBytes + uint64_t(length) + (length & 1u);  // chunks are padded to even lengths
    }
    return 0;
}
