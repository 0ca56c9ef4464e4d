// The wave walk of the sound library: which chunk layouts give a format and samples, and that no
// layout, however its lengths lie, makes the walk read outside the block.
#include "sound_library/wave_parse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds a RIFF/WAVE block chunk by chunk and remembers where each chunk's data starts.
class WaveBuilder {
public:
    WaveBuilder() { bytes_ = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}; }

    // A chunk of `length` data bytes (and a pad byte when the length is odd, unless told not to).
    WaveBuilder &chunk(const std::string &id, uint32_t length, bool pad = true) {
        bytes_.insert(bytes_.end(), id.begin(), id.end());
        put32(length);
        if (!data_at_.count(id)) data_at_[id] = bytes_.size();
        bytes_.insert(bytes_.end(), length, uint8_t(0x5A));
        if (pad && (length & 1)) bytes_.push_back(0);
        return *this;
    }
    // A chunk header that claims `length` bytes; only `present` of them follow.
    WaveBuilder &truncated_chunk(const std::string &id, uint32_t length, uint32_t present) {
        bytes_.insert(bytes_.end(), id.begin(), id.end());
        put32(length);
        if (!data_at_.count(id)) data_at_[id] = bytes_.size();
        bytes_.insert(bytes_.end(), present, uint8_t(0x5A));
        return *this;
    }
    WaveBuilder &raw(const std::vector<uint8_t> &tail) {
        bytes_.insert(bytes_.end(), tail.begin(), tail.end());
        return *this;
    }
    WaveBuilder &riff_length(uint32_t length) {
        length_ = length;
        return *this;
    }
    // The RIFF length that ends exactly where the chunk of `id` starts.
    uint32_t length_up_to(const std::string &id) const { return uint32_t(data_at_.at(id) - 8 - 8); }

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out = bytes_;
        uint32_t length = length_ ? *length_ : uint32_t(out.size() - 8);
        std::memcpy(out.data() + 4, &length, 4);
        return out;
    }
    long at(const std::string &id) const { return data_at_.count(id) ? long(data_at_.at(id)) : -1; }

private:
    void put32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
    }
    std::vector<uint8_t> bytes_;
    std::map<std::string, size_t> data_at_;
    std::optional<uint32_t> length_;
};

// The block in a heap allocation of exactly its size, so that the address sanitizer reports any
// read past its end.
struct ExactBlock {
    explicit ExactBlock(const std::vector<uint8_t> &bytes)
        : size(uint32_t(bytes.size())), memory(new uint8_t[bytes.size()]) {
        std::memcpy(memory.get(), bytes.data(), bytes.size());
    }
    uint32_t size;
    std::unique_ptr<uint8_t[]> memory;
};

struct Parsed {
    int result;
    long format_at;  // offsets into the block; -1 for none
    long data_at;
    uint32_t size;
};

Parsed parse(const std::vector<uint8_t> &bytes) {
    ExactBlock block(bytes);
    const PLATFORM_WAVE_FORMAT *format = reinterpret_cast<const PLATFORM_WAVE_FORMAT *>(1);
    const uint8_t *data = reinterpret_cast<const uint8_t *>(1);
    uint32_t size = 77;  // each output must be cleared first
    int result = snd_parse_wave(block.memory.get(), block.size, &format, &data, &size);
    auto offset = [&](const void *p) { return p ? long(static_cast<const uint8_t *>(p) - block.memory.get()) : -1L; };
    return {result, offset(format), offset(data), size};
}

struct Case {
    const char *name;
    WaveBuilder wave;
    int result;
    const char *format_chunk;  // the chunk the format is expected in, nullptr for none
    const char *data_chunk;
    uint32_t size;
};

TEST(WaveParse, ChunkLayouts) {
    WaveBuilder short_riff = WaveBuilder().chunk("fmt ", 16).chunk("fact", 4).chunk("data", 100);
    short_riff.riff_length(short_riff.length_up_to("data"));
    WaveBuilder riff_ends_inside_data = WaveBuilder().chunk("fmt ", 16).chunk("data", 100);
    riff_ends_inside_data.riff_length(riff_ends_inside_data.length_up_to("data") + 8 + 10);

    std::vector<Case> cases = {
        {"usual order with a fact chunk", WaveBuilder().chunk("fmt ", 16).chunk("fact", 4).chunk("data", 1534), 1,
         "fmt ", "data", 1534},
        {"data before format", WaveBuilder().chunk("data", 5752).chunk("fmt ", 16), 1, "fmt ", "data", 5752},
        {"odd chunk stepped over with its pad byte", WaveBuilder().chunk("fmt ", 16).chunk("LIST", 3).chunk("data", 64),
         1, "fmt ", "data", 64},
        {"odd data chunk is found", WaveBuilder().chunk("fmt ", 18).chunk("data", 33), 1, "fmt ", "data", 33},
        {"12-byte format refused", WaveBuilder().chunk("fmt ", 12).chunk("data", 64), 0, nullptr, nullptr, 0},
        {"14-byte format accepted", WaveBuilder().chunk("fmt ", 14).chunk("data", 64), 1, "fmt ", "data", 64},
        {"no data chunk", WaveBuilder().chunk("fmt ", 16).chunk("fact", 4), 0, "fmt ", nullptr, 0},
        {"no format chunk", WaveBuilder().chunk("data", 64), 0, nullptr, "data", 64},
        // The RIFF length bounds where chunks may start.
        {"RIFF length ends before the data chunk", short_riff, 0, "fmt ", nullptr, 0},
        {"data chunk starting inside the RIFF length", riff_ends_inside_data, 1, "fmt ", "data", 100},
        // The block's real size bounds the walk whatever the RIFF length says.
        {"overlong RIFF length, chunks all inside the block",
         WaveBuilder().chunk("fmt ", 16).chunk("data", 64).riff_length(0xFFFFFFF0u), 1, "fmt ", "data", 64},
        {"overlong RIFF length, block ends after the format",
         WaveBuilder().chunk("fmt ", 16).riff_length(100000), 0, "fmt ", nullptr, 0},
        {"overlong RIFF length, data claims more than the block holds",
         WaveBuilder().chunk("fmt ", 16).truncated_chunk("data", 5752, 100).riff_length(5752 + 36), 0, "fmt ",
         nullptr, 0},
        {"format chunk claims more than the block holds",
         WaveBuilder().chunk("data", 64).truncated_chunk("fmt ", 16, 6).riff_length(200), 0, nullptr, "data", 64},
        {"a chunk length that would wrap the position",
         WaveBuilder().chunk("fmt ", 16).truncated_chunk("LIST", 0xFFFFFFF8u, 0).chunk("data", 8).riff_length(0xFFFFFFFFu),
         0, "fmt ", nullptr, 0},
        {"block ends inside a chunk header",
         WaveBuilder().chunk("fmt ", 16).raw({'d', 'a', 't', 'a', 0x40}).riff_length(1000), 0, "fmt ", nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Parsed p = parse(c.wave.bytes());
        EXPECT_EQ(p.result, c.result);
        EXPECT_EQ(p.format_at, c.format_chunk ? c.wave.at(c.format_chunk) : -1);
        EXPECT_EQ(p.data_at, c.data_chunk ? c.wave.at(c.data_chunk) : -1);
        EXPECT_EQ(p.size, c.size);
    }
}

TEST(WaveParse, NotAWave) {
    std::vector<uint8_t> good = WaveBuilder().chunk("fmt ", 16).chunk("data", 8).bytes();
    std::vector<uint8_t> not_riff = good, not_wave = good;
    not_riff[0] = 'X';
    not_wave[8] = 'A';
    for (const auto &bytes : {not_riff, not_wave, std::vector<uint8_t>(good.begin(), good.begin() + 11)}) {
        Parsed p = parse(bytes);
        EXPECT_EQ(p.result, 0);
        EXPECT_EQ(p.format_at, -1);
        EXPECT_EQ(p.data_at, -1);
        EXPECT_EQ(p.size, 0u);
    }
}

// A refill asks for the samples only: the format chunk is then not looked at at all.
TEST(WaveParse, SamplesOnly) {
    WaveBuilder wave = WaveBuilder().chunk("fmt ", 12).chunk("data", 40);
    ExactBlock block(wave.bytes());
    const uint8_t *data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(snd_parse_wave(block.memory.get(), block.size, nullptr, &data, &size), 1);
    EXPECT_EQ(data, block.memory.get() + wave.at("data"));
    EXPECT_EQ(size, 40u);

    // And the format alone is enough when only the format is asked for.
    const PLATFORM_WAVE_FORMAT *format = nullptr;
    ExactBlock format_only(WaveBuilder().chunk("fmt ", 16).bytes());
    EXPECT_EQ(snd_parse_wave(format_only.memory.get(), format_only.size, &format, nullptr, nullptr), 1);
    EXPECT_NE(format, nullptr);
}

}  // namespace
