// The platform's sound devices and buffers: binding, two-part locks, the lost state, failure
// injection, and what the host's observer is told.
#include "platform/host_only/platform_host.h"
#include "platform/host_only/sound_host.h"
#include "riff_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Seen {
    PLATFORM_SOUND_OP op;
    std::string module, resource;
    int64_t argument;
    int32_t result, injected;
};

class SoundBuffers : public ::testing::Test {
protected:
    void SetUp() override {
        platform_sound_set_observer(
            [](const PLATFORM_SOUND_CALL *c, void *self) {
                static_cast<SoundBuffers *>(self)->seen.push_back(
                    {c->op, c->module, c->resource, c->argument, c->result, c->injected});
            },
            this);
        window = platform_register_window("FS98MAIN", "test");
        ASSERT_EQ(platform_sound_create(&device), PLATFORM_OK);
        ASSERT_EQ(platform_sound_set_cooperative_level(device, window, PLATFORM_COOPERATIVE_NORMAL), PLATFORM_OK);
    }
    void TearDown() override {
        platform_sound_set_observer(nullptr, nullptr);
        platform_sound_release_device(device);
        platform_unregister_window(window);
    }

    // A 16-bit mono buffer of `bytes` bytes with every control.
    PLATFORM_SOUND_BUFFER make_buffer(uint32_t bytes, uint32_t flags = 0xE2) {
        format = riff::pcm_format(1, 22050, 16);
        PLATFORM_BUFFER_DESC desc{20, flags, bytes, 0, reinterpret_cast<const PLATFORM_WAVE_FORMAT *>(format.data())};
        PLATFORM_SOUND_BUFFER b = 0;
        EXPECT_EQ(platform_sound_create_buffer(device, &desc, &b), PLATFORM_OK);
        return b;
    }
    PLATFORM_SOUND_BUFFER_STATE state_of(PLATFORM_SOUND_BUFFER b) {
        PLATFORM_SOUND_BUFFER_STATE s{};
        EXPECT_EQ(platform_sound_buffer_state(b, &s), PLATFORM_OK);
        return s;
    }

    PLATFORM_WINDOW window = 0;
    PLATFORM_SOUND_DEVICE device = 0;
    riff::Bytes format;
    std::vector<Seen> seen;
};

TEST_F(SoundBuffers, BindingNeedsARegisteredWindow) {
    PLATFORM_SOUND_DEVICE d = 0;
    ASSERT_EQ(platform_sound_create(&d), PLATFORM_OK);
    EXPECT_EQ(platform_sound_set_cooperative_level(d, 0, PLATFORM_COOPERATIVE_NORMAL), PLATFORM_E_NO_WINDOW);
    EXPECT_EQ(platform_sound_set_cooperative_level(d, window + 77, PLATFORM_COOPERATIVE_NORMAL), PLATFORM_E_INVALID);
    EXPECT_EQ(platform_sound_set_cooperative_level(d, window, PLATFORM_COOPERATIVE_NORMAL), PLATFORM_OK);
    EXPECT_EQ(platform_sound_set_cooperative_level(d + 100, window, PLATFORM_COOPERATIVE_NORMAL), PLATFORM_E_INVALID);
    platform_sound_release_device(d);
    EXPECT_EQ(seen.back().op, PLATFORM_SOUND_OP_RELEASE_DEVICE);
    EXPECT_EQ(seen.back().module, "host") << "calls from outside any module are the host's";
}

TEST_F(SoundBuffers, LockComesInTwoPartsWhenItWraps) {
    struct Case {
        uint32_t offset, bytes, flags;
        int32_t result;
        uint32_t start1, length1, length2;  // start1: offset of part 1 in the buffer
    };
    const Case cases[] = {
        {0, 100, 0, PLATFORM_OK, 0, 100, 0},        // the whole buffer
        {40, 20, 0, PLATFORM_OK, 40, 20, 0},        // inside
        {40, 60, 0, PLATFORM_OK, 40, 60, 0},        // up to the end exactly
        {40, 100, 0, PLATFORM_OK, 40, 60, 40},      // wraps round
        {99, 2, 0, PLATFORM_OK, 99, 1, 1},
        {40, 7, PLATFORM_LOCK_ENTIRE_BUFFER, PLATFORM_OK, 0, 100, 0},
        {0, 0, 0, PLATFORM_E_INVALID, 0, 0, 0},     // nothing
        {0, 101, 0, PLATFORM_E_INVALID, 0, 0, 0},   // more than the buffer
        {100, 1, 0, PLATFORM_E_INVALID, 0, 0, 0},   // from past the end
    };
    PLATFORM_SOUND_BUFFER b = make_buffer(100);
    const uint8_t *base = state_of(b).samples;
    for (const Case &c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + " bytes " + std::to_string(c.bytes));
        void *p1 = reinterpret_cast<void *>(1), *p2 = reinterpret_cast<void *>(1);
        uint32_t l1 = 9, l2 = 9;
        ASSERT_EQ(platform_sound_lock(b, c.offset, c.bytes, &p1, &l1, &p2, &l2, c.flags), c.result);
        EXPECT_EQ(l1, c.length1);
        EXPECT_EQ(l2, c.length2);
        if (c.result != PLATFORM_OK) {
            EXPECT_EQ(p1, nullptr);
            continue;
        }
        EXPECT_EQ(static_cast<uint8_t *>(p1), base + c.start1);
        EXPECT_EQ(static_cast<uint8_t *>(p2), c.length2 ? base : nullptr);
        EXPECT_EQ(platform_sound_unlock(b, p1, l1, p2, l2), PLATFORM_OK);
    }
    uint8_t outside[4];
    EXPECT_EQ(platform_sound_unlock(b, outside, 4, nullptr, 0), PLATFORM_E_INVALID) << "parts must lie in the buffer";
    void *p1;
    uint32_t l1;
    EXPECT_EQ(platform_sound_lock(b, 40, 100, &p1, &l1, nullptr, nullptr, 0), PLATFORM_E_INVALID)
        << "a wrapping lock needs somewhere to put its second part";
    platform_sound_release_buffer(b);
}

TEST_F(SoundBuffers, WrittenSamplesReachTheMixerInOrder) {
    PLATFORM_SOUND_BUFFER b = make_buffer(8);
    void *p1, *p2;
    uint32_t l1, l2;
    ASSERT_EQ(platform_sound_lock(b, 6, 8, &p1, &l1, &p2, &l2, 0), PLATFORM_OK);
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(p1, bytes, l1);
    std::memcpy(p2, bytes + l1, l2);
    ASSERT_EQ(platform_sound_unlock(b, p1, l1, p2, l2), PLATFORM_OK);
    const uint8_t *s = state_of(b).samples;
    EXPECT_EQ(std::vector<uint8_t>(s, s + 8), (std::vector<uint8_t>{3, 4, 5, 6, 7, 8, 1, 2}));
    platform_sound_release_buffer(b);
}

TEST_F(SoundBuffers, LostBufferRefusesPlayAndLockUntilRestored) {
    PLATFORM_SOUND_BUFFER b = make_buffer(4);
    void *p1, *p2;
    uint32_t l1, l2;
    ASSERT_EQ(platform_sound_lock(b, 0, 4, &p1, &l1, &p2, &l2, 0), PLATFORM_OK);
    std::memset(p1, 0x55, 4);
    platform_sound_unlock(b, p1, l1, p2, l2);
    ASSERT_EQ(platform_sound_play(b, PLATFORM_PLAY_LOOPING), PLATFORM_OK);

    std::string name = state_of(b).resource;
    EXPECT_EQ(platform_sound_lose(name.c_str()), 1u);
    PLATFORM_SOUND_BUFFER_STATE lost = state_of(b);
    EXPECT_TRUE(lost.lost);
    EXPECT_FALSE(lost.playing) << "a lost buffer stops";
    EXPECT_EQ(std::vector<uint8_t>(lost.samples, lost.samples + 4), std::vector<uint8_t>(4, 0)) << "its contents are gone";
    EXPECT_EQ(platform_sound_play(b, 0), PLATFORM_E_BUFFER_LOST);
    EXPECT_EQ(platform_sound_lock(b, 0, 4, &p1, &l1, &p2, &l2, 0), PLATFORM_E_BUFFER_LOST);
    EXPECT_EQ(platform_sound_set_position(b, 0), PLATFORM_OK) << "only play and lock need the memory";

    EXPECT_EQ(platform_sound_restore(b), PLATFORM_OK);
    EXPECT_EQ(platform_sound_restore(b), PLATFORM_OK) << "restoring a buffer that is not lost is harmless";
    ASSERT_EQ(platform_sound_lock(b, 0, 4, &p1, &l1, &p2, &l2, 0), PLATFORM_OK);
    std::memset(p1, 0x22, 4);
    platform_sound_unlock(b, p1, l1, p2, l2);
    ASSERT_EQ(platform_sound_restore(b), PLATFORM_OK);
    EXPECT_EQ(state_of(b).samples[0], 0x22) << "restore keeps what was written after it";
    EXPECT_EQ(platform_sound_play(b, 0), PLATFORM_OK);
    EXPECT_EQ(platform_sound_lose("no such sound"), 0u);
    platform_sound_release_buffer(b);
}

TEST_F(SoundBuffers, InjectedFailureHitsTheNextCallOfThatOpOnly) {
    PLATFORM_SOUND_BUFFER a = make_buffer(4), b = make_buffer(4);
    std::string name_b = state_of(b).resource;
    ASSERT_NE(state_of(a).resource, name_b);

    ASSERT_EQ(platform_sound_fail_next(PLATFORM_SOUND_OP_PLAY, name_b.c_str()), PLATFORM_OK);
    EXPECT_EQ(platform_sound_stop(b), PLATFORM_OK) << "another op";
    EXPECT_EQ(platform_sound_play(a, 0), PLATFORM_OK) << "another buffer";
    seen.clear();
    EXPECT_EQ(platform_sound_play(b, 0), PLATFORM_E_FAIL);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].op, PLATFORM_SOUND_OP_PLAY);
    EXPECT_EQ(seen[0].resource, name_b);
    EXPECT_EQ(seen[0].result, PLATFORM_E_FAIL);
    EXPECT_EQ(seen[0].injected, 1);
    EXPECT_FALSE(state_of(b).playing);
    EXPECT_EQ(platform_sound_play(b, 0), PLATFORM_OK) << "used once";

    ASSERT_EQ(platform_sound_fail_next(PLATFORM_SOUND_OP_VOLUME, nullptr), PLATFORM_OK);
    ASSERT_EQ(platform_sound_fail_next(PLATFORM_SOUND_OP_VOLUME, nullptr), PLATFORM_OK);
    EXPECT_EQ(platform_sound_set_volume(a, -100), PLATFORM_E_FAIL);
    EXPECT_EQ(platform_sound_set_volume(b, -100), PLATFORM_E_FAIL) << "requests queue up";
    EXPECT_EQ(platform_sound_set_volume(b, -100), PLATFORM_OK);
    EXPECT_EQ(state_of(a).volume, 0) << "a failed call changes nothing";

    ASSERT_EQ(platform_sound_fail_next(PLATFORM_SOUND_OP_CREATE, nullptr), PLATFORM_OK);
    PLATFORM_SOUND_DEVICE d = 99;
    EXPECT_EQ(platform_sound_create(&d), PLATFORM_E_FAIL);
    EXPECT_EQ(d, 0u);

    EXPECT_EQ(platform_sound_fail_next(PLATFORM_SOUND_OP_RELEASE_BUFFER, nullptr), PLATFORM_E_INVALID);
    EXPECT_EQ(platform_sound_fail_next(PLATFORM_SOUND_OP_BIND, "TUM"), PLATFORM_E_INVALID);
    platform_sound_release_buffer(a);
    platform_sound_release_buffer(b);
}

TEST_F(SoundBuffers, ControlsNeedTheirFlagsAndStayInRange) {
    PLATFORM_SOUND_BUFFER plain = make_buffer(4, PLATFORM_BUFFER_STATIC);
    EXPECT_EQ(platform_sound_set_volume(plain, -100), PLATFORM_E_NO_CONTROL);
    EXPECT_EQ(platform_sound_set_frequency(plain, 11025), PLATFORM_E_NO_CONTROL);
    PLATFORM_SOUND_BUFFER b = make_buffer(4);
    EXPECT_EQ(platform_sound_set_volume(b, 1), PLATFORM_E_INVALID);
    EXPECT_EQ(platform_sound_set_volume(b, -10001), PLATFORM_E_INVALID);
    EXPECT_EQ(platform_sound_set_volume(b, -10000), PLATFORM_OK);
    EXPECT_EQ(platform_sound_set_frequency(b, 99), PLATFORM_E_INVALID);
    EXPECT_EQ(platform_sound_set_frequency(b, 44100), PLATFORM_OK);
    EXPECT_EQ(state_of(b).frequency, 44100u);
    EXPECT_EQ(platform_sound_set_frequency(b, 0), PLATFORM_OK);
    EXPECT_EQ(state_of(b).frequency, 22050u) << "0 goes back to the format's rate";
    EXPECT_EQ(platform_sound_set_position(b, 4), PLATFORM_E_INVALID);
    EXPECT_EQ(platform_sound_set_position(b, 3), PLATFORM_OK);
    EXPECT_EQ(state_of(b).position, 2u) << "positions fall on whole sample frames";
    platform_sound_release_buffer(plain);
    platform_sound_release_buffer(b);
}

TEST_F(SoundBuffers, BufferDescriptions) {
    // A 14-byte format record at the very end of its block: the platform must not read beyond.
    riff::Bytes short_record = riff::pcm_format(2, 11025, 8, 14);
    auto *block = new uint8_t[14];
    std::copy(short_record.begin(), short_record.end(), block);
    const auto *format = reinterpret_cast<const PLATFORM_WAVE_FORMAT *>(block);
    PLATFORM_SOUND_BUFFER b = 0;
    PLATFORM_BUFFER_DESC desc{36, 0x80E0, 64, 0, format};
    ASSERT_EQ(platform_sound_create_buffer(device, &desc, &b), PLATFORM_OK);
    PLATFORM_SOUND_BUFFER_STATE s = state_of(b);
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.bits, 8) << "from block_align and channels";
    EXPECT_EQ(s.format_rate, 11025u);
    EXPECT_EQ(s.samples[0], 0x80) << "8-bit silence";
    platform_sound_release_buffer(b);

    struct Bad {
        const char *why;
        PLATFORM_BUFFER_DESC desc;
    };
    riff::Bytes odd_align = riff::pcm_format(2, 11025, 8), low_rate = riff::pcm_format(1, 50, 8);
    odd_align[12] = 3;
    const Bad bad[] = {
        {"record too small", {16, 0xE2, 64, 0, format}},
        {"no size", {20, 0xE2, 0, 0, format}},
        {"no format", {20, 0xE2, 64, 0, nullptr}},
        {"size not whole frames", {20, 0xE2, 63, 0, format}},
        {"three bytes a frame", {20, 0xE2, 66, 0, reinterpret_cast<const PLATFORM_WAVE_FORMAT *>(odd_align.data())}},
        {"rate too low", {20, 0xE2, 64, 0, reinterpret_cast<const PLATFORM_WAVE_FORMAT *>(low_rate.data())}},
        {"primary with a size", {20, PLATFORM_BUFFER_PRIMARY, 64, 0, nullptr}},
    };
    for (const Bad &c : bad) {
        PLATFORM_SOUND_BUFFER none = 7;
        EXPECT_EQ(platform_sound_create_buffer(device, &c.desc, &none), PLATFORM_E_INVALID) << c.why;
        EXPECT_EQ(none, 0u) << c.why;
    }
    delete[] block;

    PLATFORM_BUFFER_DESC primary{20, PLATFORM_BUFFER_PRIMARY, 0, 0, nullptr};
    ASSERT_EQ(platform_sound_create_buffer(device, &primary, &b), PLATFORM_OK);
    EXPECT_STREQ(state_of(b).resource, "primary");
    EXPECT_EQ(platform_sound_play(b, PLATFORM_PLAY_LOOPING), PLATFORM_OK);
    void *p1, *p2;
    uint32_t l1, l2;
    EXPECT_EQ(platform_sound_lock(b, 0, 1, &p1, &l1, &p2, &l2, 0), PLATFORM_E_INVALID) << "a primary buffer has no samples";
    platform_sound_release_buffer(b);
    EXPECT_EQ(platform_sound_buffer_state(b, &s), PLATFORM_E_INVALID) << "released";
}

}  // namespace
