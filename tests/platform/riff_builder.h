// riff_builder.h - builds RIFF blocks byte by byte for the tests, lengths right or wrong on purpose.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace riff {

using Bytes = std::vector<uint8_t>;

inline void put32(Bytes &out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

inline void put_id(Bytes &out, const char *id) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(id[i]));
}

// A chunk: id, length (the data's, unless `length` says otherwise), data, pad byte when odd.
inline Bytes chunk(const char *id, const Bytes &data, std::optional<uint32_t> length = std::nullopt, bool pad = true) {
    Bytes out;
    put_id(out, id);
    put32(out, length.value_or(uint32_t(data.size())));
    out.insert(out.end(), data.begin(), data.end());
    if (pad && data.size() % 2) out.push_back(0);
    return out;
}

// "RIFF", L, form, then the chunks; L is the true length unless `length` says otherwise.
inline Bytes file(const char *form, const std::vector<Bytes> &chunks, std::optional<uint32_t> length = std::nullopt) {
    Bytes body;
    put_id(body, form);
    for (const Bytes &c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out;
    put_id(out, "RIFF");
    put32(out, length.value_or(uint32_t(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A PCM format record of `size` bytes (14, 16 or 18).
inline Bytes pcm_format(uint16_t channels, uint32_t rate, uint16_t bits, size_t size = 16) {
    Bytes out;
    auto put16 = [&](uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
    uint16_t align = uint16_t(channels * bits / 8);
    put16(1);
    put16(channels);
    put32(out, rate);
    put32(out, rate * align);
    put16(align);
    if (size >= 16) put16(bits);
    if (size >= 18) put16(0);
    return out;
}

}  // namespace riff
