#include "artwork/wav.h"

#include <stdexcept>
#include <string>

namespace artwork {
namespace {

void put32(std::vector<uint8_t> &out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void put16(std::vector<uint8_t> &out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put_id(std::vector<uint8_t> &out, const char (&id)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(id[i]));
}

// Samples that do not fill whole frames of the channels would make a wave no reader takes.
void check_frames(size_t samples, uint16_t channels) {
    if (channels == 0 || samples % channels != 0)
        throw std::invalid_argument("wave: " + std::to_string(samples) + " samples do not fill " + std::to_string(channels) +
                                    "-channel frames");
}

// "RIFF" <length> "WAVE" and a PCM "fmt " chunk of `fmt_bytes`: 16, or 18 with an empty extension.
void put_riff_and_format(std::vector<uint8_t> &out, uint32_t riff_length, const WavOptions &options, uint16_t bits,
                         uint32_t fmt_bytes) {
    const uint16_t block_align = uint16_t(bits / 8 * options.channels);
    out.reserve(8 + riff_length);
    put_id(out, "RIFF");
    put32(out, riff_length);
    put_id(out, "WAVE");
    put_id(out, "fmt ");
    put32(out, fmt_bytes);
    put16(out, 1);  // PCM
    put16(out, options.channels);
    put32(out, options.sample_rate);
    put32(out, options.sample_rate * block_align);
    put16(out, block_align);
    put16(out, bits);
    if (fmt_bytes == 18) put16(out, 0);
}

}  // namespace

std::vector<uint8_t> encode_wav_pcm16(const std::vector<int16_t> &samples, const WavOptions &options) {
    check_frames(samples.size(), options.channels);
    const uint32_t data_bytes = uint32_t(samples.size() * 2);
    const uint32_t riff_length = 4 + (8 + 16) + (options.fact_chunk ? 8 + 4 : 0) + 8 + data_bytes;
    std::vector<uint8_t> out;
    put_riff_and_format(out, riff_length, options, 16, 16);
    if (options.fact_chunk) {
        put_id(out, "fact");
        put32(out, 4);
        put32(out, uint32_t(samples.size() / options.channels));
    }
    put_id(out, "data");
    put32(out, data_bytes);
    for (int16_t s : samples) put16(out, uint16_t(s));
    return out;
}

std::vector<uint8_t> encode_wav_pcm8(const std::vector<uint8_t> &samples, const WavOptions &options) {
    check_frames(samples.size(), options.channels);
    const uint32_t data_bytes = uint32_t(samples.size());
    const uint32_t riff_length = 4 + (8 + 18) + 8 + data_bytes + (data_bytes & 1);
    std::vector<uint8_t> out;
    put_riff_and_format(out, riff_length, options, 8, 18);
    put_id(out, "data");
    put32(out, data_bytes);
    out.insert(out.end(), samples.begin(), samples.end());
    if (data_bytes & 1) out.push_back(0);  // chunks are padded to even lengths
    return out;
}

}  // namespace artwork
