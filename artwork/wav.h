// wav.h - RIFF/WAVE files of 16-bit PCM samples, as the modules' wave resources carry them.
#pragma once

#include <cstdint>
#include <vector>

namespace artwork {

struct WavOptions {
    uint32_t sample_rate = 22050;
    uint16_t channels = 1;
    // A "fact" chunk (the sample count) between "fmt " and "data", as some recorders write it.
    bool fact_chunk = false;
};

// "RIFF" <length> "WAVE", a 16-byte "fmt " chunk, optionally "fact", then "data" with the
// samples (interleaved when there are several channels), little-endian.
std::vector<uint8_t> encode_wav_pcm16(const std::vector<int16_t> &samples, const WavOptions &options);

// 8-bit unsigned PCM with an 18-byte "fmt " chunk (the format record with its size field, 0),
// then "data": the older recorders' layout.
std::vector<uint8_t> encode_wav_pcm8(const std::vector<uint8_t> &samples, const WavOptions &options);

}  // namespace artwork
