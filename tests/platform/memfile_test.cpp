// The memory file over RIFF data: descend, read, ascend, and never a byte outside the block.
#include "platform/sound.h"
#include "riff_builder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using riff::Bytes;

const uint32_t kWave = PLATFORM_FOURCC('W', 'A', 'V', 'E');
const uint32_t kFmt = PLATFORM_FOURCC('f', 'm', 't', ' ');
const uint32_t kData = PLATFORM_FOURCC('d', 'a', 't', 'a');

// A memory file over a copy of the bytes in a block of exactly their size, so that the
// sanitizer build catches any read past its end.
class MemFile {
public:
    explicit MemFile(const Bytes &bytes) : block_(new uint8_t[bytes.size()]) {
        if (!bytes.empty()) std::memcpy(block_.get(), bytes.data(), bytes.size());
        file_ = platform_memfile_open(block_.get(), uint32_t(bytes.size()));
    }
    ~MemFile() { platform_memfile_close(file_); }
    operator PLATFORM_MEMFILE() const { return file_; }
    const uint8_t *block() const { return block_.get(); }

private:
    std::unique_ptr<uint8_t[]> block_;
    PLATFORM_MEMFILE file_;
};

// The main module's walk: RIFF of form WAVE, "fmt ", read, ascend, "data".
struct Walk {
    int32_t riff = 1, fmt = 1, data = 1;
    PLATFORM_CHUNK wave{}, data_chunk{};
};

Walk walk(PLATFORM_MEMFILE f) {
    Walk w;
    w.wave.form = kWave;
    if ((w.riff = platform_memfile_descend(f, &w.wave, nullptr, PLATFORM_FIND_RIFF)) != 0) return w;
    PLATFORM_CHUNK fmt{};
    fmt.id = kFmt;
    if ((w.fmt = platform_memfile_descend(f, &fmt, &w.wave, PLATFORM_FIND_CHUNK)) != 0) return w;
    uint8_t record[18];
    platform_memfile_read(f, record, sizeof record);
    platform_memfile_ascend(f, &fmt);
    w.data_chunk.id = kData;
    w.data = platform_memfile_descend(f, &w.data_chunk, &w.wave, PLATFORM_FIND_CHUNK);
    return w;
}

const Bytes kFormat18 = riff::pcm_format(1, 22050, 8, 18);
const Bytes kSamples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

TEST(MemFile, FindsFormatAndDataAndReadsTheData) {
    MemFile f(riff::file("WAVE", {riff::chunk("fmt ", kFormat18), riff::chunk("data", kSamples)}));
    Walk w = walk(f);
    ASSERT_EQ(w.riff, PLATFORM_OK);
    EXPECT_EQ(w.wave.id, PLATFORM_FOURCC('R', 'I', 'F', 'F'));
    EXPECT_EQ(w.wave.data_offset, 8u);
    ASSERT_EQ(w.fmt, PLATFORM_OK);
    ASSERT_EQ(w.data, PLATFORM_OK);
    EXPECT_EQ(w.data_chunk.size, kSamples.size());
    Bytes got(kSamples.size() + 4);
    EXPECT_EQ(platform_memfile_read(f, got.data(), int32_t(got.size())), int32_t(kSamples.size()))
        << "a read stops at the end of the block";
    got.resize(kSamples.size());
    EXPECT_EQ(got, kSamples);
    EXPECT_EQ(platform_memfile_read(f, got.data(), 4), 0);
}

// Edge cases of the walk, each one block and what the main module's walk gives for it.
struct WalkCase {
    const char *name;
    Bytes block;
    int32_t riff, fmt, data;
    uint32_t data_size;
};

std::vector<WalkCase> walk_cases() {
    Bytes fmt = riff::chunk("fmt ", kFormat18), data = riff::chunk("data", kSamples);
    Bytes odd_fact = riff::chunk("fact", {9, 9, 9});  // odd: one pad byte follows
    Bytes body_len = riff::file("WAVE", {fmt, data});
    uint32_t true_length = uint32_t(body_len.size() - 8);
    Bytes data_cut = riff::file("WAVE", {fmt, riff::chunk("data", kSamples, 400)});
    Bytes unpadded_last = riff::file("WAVE", {fmt, riff::chunk("data", {1, 2, 3}, std::nullopt, false)});
    Bytes huge = riff::file("WAVE", {fmt, riff::chunk("data", kSamples, 0xFFFFFFF8u)});
    return {
        {"odd chunk with pad byte before data", riff::file("WAVE", {fmt, odd_fact, data}), 0, 0, 0, 10},
        {"data before format", riff::file("WAVE", {data, fmt}), 0, 0, PLATFORM_E_NOT_FOUND, 0},
        {"no data chunk", riff::file("WAVE", {fmt, odd_fact}), 0, 0, PLATFORM_E_NOT_FOUND, 0},
        {"RIFF length past the block", riff::file("WAVE", {fmt, data}, true_length + 100), PLATFORM_E_CORRUPT, 1, 1, 0},
        {"RIFF length ends before data", riff::file("WAVE", {fmt, data}, 4 + uint32_t(fmt.size())), 0, 0,
         PLATFORM_E_NOT_FOUND, 0},
        {"RIFF length cuts data in two", riff::file("WAVE", {fmt, data}, true_length - 2), 0, 0, PLATFORM_E_CORRUPT, 0},
        {"data chunk running past the block", data_cut, 0, 0, PLATFORM_E_CORRUPT, 0},
        {"data length near 4 GiB", huge, 0, 0, PLATFORM_E_CORRUPT, 0},
        {"odd last chunk without its pad byte", unpadded_last, 0, 0, 0, 3},
        {"another form", riff::file("AVI ", {fmt, data}), PLATFORM_E_NOT_FOUND, 1, 1, 0},
        {"block shorter than a chunk header", Bytes{'R', 'I', 'F', 'F', 4}, PLATFORM_E_NOT_FOUND, 1, 1, 0},
        {"empty block", Bytes{}, PLATFORM_E_NOT_FOUND, 1, 1, 0},
    };
}

TEST(MemFile, WalkEdgeCases) {
    for (const WalkCase &c : walk_cases()) {
        SCOPED_TRACE(c.name);
        MemFile f(c.block);
        Walk w = walk(f);
        EXPECT_EQ(w.riff, c.riff);
        EXPECT_EQ(w.fmt, c.fmt);
        EXPECT_EQ(w.data, c.data);
        if (c.data == PLATFORM_OK) {
            EXPECT_EQ(w.data_chunk.size, c.data_size);
        }
    }
}

TEST(MemFile, AscendStepsOverThePadByteAndStopsAtTheBlockEnd) {
    Bytes block = riff::file("WAVE", {riff::chunk("odd ", {7, 7, 7}), riff::chunk("data", kSamples)});
    MemFile f(block);
    PLATFORM_CHUNK wave{}, odd{}, next{};
    wave.form = kWave;
    ASSERT_EQ(platform_memfile_descend(f, &wave, nullptr, PLATFORM_FIND_RIFF), PLATFORM_OK);
    ASSERT_EQ(platform_memfile_descend(f, &odd, &wave, 0), PLATFORM_OK) << "no flag: the next chunk";
    EXPECT_EQ(odd.id, PLATFORM_FOURCC('o', 'd', 'd', ' '));
    EXPECT_EQ(odd.size, 3u);
    ASSERT_EQ(platform_memfile_ascend(f, &odd), PLATFORM_OK);
    ASSERT_EQ(platform_memfile_descend(f, &next, &wave, 0), PLATFORM_OK);
    EXPECT_EQ(next.id, kData) << "the pad byte is not taken for the next chunk's id";

    PLATFORM_CHUNK beyond{0, 1000, 0, uint32_t(block.size() - 2), 0};
    ASSERT_EQ(platform_memfile_ascend(f, &beyond), PLATFORM_OK);
    uint8_t byte;
    EXPECT_EQ(platform_memfile_read(f, &byte, 1), 0) << "ascend goes no further than the block's end";
}

TEST(MemFile, BadArguments) {
    Bytes block = riff::file("WAVE", {});
    MemFile f(block);
    PLATFORM_CHUNK c{};
    uint8_t byte;
    EXPECT_EQ(platform_memfile_descend(f, nullptr, nullptr, 0), PLATFORM_E_INVALID);
    EXPECT_EQ(platform_memfile_descend(f, &c, nullptr, PLATFORM_FIND_CHUNK | PLATFORM_FIND_RIFF), PLATFORM_E_INVALID);
    EXPECT_EQ(platform_memfile_read(f, &byte, -1), -1);
    EXPECT_EQ(platform_memfile_read(0, &byte, 1), -1) << "a handle that names no file";
    EXPECT_EQ(platform_memfile_open(nullptr, 4), 0u);
    PLATFORM_MEMFILE closed = platform_memfile_open(block.data(), uint32_t(block.size()));
    platform_memfile_close(closed);
    EXPECT_EQ(platform_memfile_descend(closed, &c, nullptr, 0), PLATFORM_E_INVALID);
}

}  // namespace
