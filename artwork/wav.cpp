#include "wav.h"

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

}  // namespace

std::vector<uint8_t> encode_wav_pcm16(const std::vector<int16_t> &samples, const WavOptions &options) {
    if (options.channels == 0 || samples.size() % options.channels != 0)
        throw std::invalid_argument("wave: " + std::to_string(samples.size()) + " samples do not fill " +
                                    std::to_string(options.channels) + "-channel frames");
    const uint32_t data_bytes = uint32_t(samples.size() * 2);
    const uint16_t block_align = uint16_t(2 * options.channels);
    const uint32_t riff_length = 4 + (8 + 16) + (options.fact_chunk ? 8 + 4 : 0) + 8 + data_bytes;

    std::vector<uint8_t> out;
    out.reserve(8 + riff_length);
    put_id(out, "RIFF");
    put32(out, riff_length);
    put_id(out, "WAVE");

    put_id(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, options.channels);
    put32(out, options.sample_rate);
    put32(out, options.sample_rate * block_align);
    put16(out, block_align);
    put16(out, 16);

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
    if (options.channels == 0 || samples.size() % options.channels != 0)
        throw std::invalid_argument("wave: " + std::to_string(samples.size()) + " samples do not fill " +
                                    std::to_string(options.channels) + "-channel frames");
    const uint32_t data_bytes = uint32_t(samples.size());
    const uint32_t riff_length = 4 + (8 + 18) + 8 + data_bytes + (data_bytes & 1);
    std::vector<uint8_t> out;
    out.reserve(8 + riff_length);
    put_id(out, "RIFF");
    put32(out, riff_length);
    put_id(out, "WAVE");
    put_id(out, "fmt ");
    put32(out, 18);
    put16(out, 1);  // PCM
    put16(out, options.channels);
    put32(out, options.sample_rate);
    put32(out, options.sample_rate * options.channels);
    put16(out, options.channels);  // one byte per sample
    put16(out, 8);
    put16(out, 0);
    put_id(out, "data");
    put32(out, data_bytes);
    out.insert(out.end(), samples.begin(), samples.end());
    if (data_bytes & 1) out.push_back(0);  // chunks are padded to even lengths
    return out;
}

}  // namespace artwork
