// The mixer: a module's buffer played at a volume and frequency through the real host into a
// WAV file, measured (level in dB, pitch by zero crossings); and the sample formats it mixes.
#include "audio/mixer.h"
#include "audio/panel_audio.h"
#include "audio/wav_file.h"
#include "core/host.h"
#include "platform/host_only/platform_host.h"
#include "platform/host_only/sound_host.h"
#include "script/script_runner.h"
#include "wav_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace {

// The level in dB full scale (RMS) and the pitch (upward zero crossings a second) of the left
// channel over frames [from, to).
struct Measure {
    double level_db, pitch;
};

Measure measure(const std::vector<int16_t> &s, size_t from, size_t to) {
    double sum = 0;
    int crossings = 0;
    for (size_t i = from; i < to; ++i) {
        double v = s[2 * i] / 32768.0;
        sum += v * v;
        if (i > from && s[2 * (i - 1)] < 0 && s[2 * i] >= 0) ++crossings;
    }
    double seconds = double(to - from) / host::Mixer::kOutputRate;
    return {10 * std::log10(sum / double(to - from)), crossings / seconds};
}

const double kPingLevelDb = 20 * std::log10(0.5 / std::sqrt(2.0));  // a half-scale sine

TEST(Mixer, PlaysABufferAtItsVolumeAndFrequency) {
    struct Case {
        int volume;
        uint32_t frequency;  // 0: the recording's own 22050 Hz
        double pitch;
    };
    const Case cases[] = {{0, 0, 441}, {-600, 44100, 882}, {-2000, 11025, 220.5}, {-150, 33075, 661.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE("volume " + std::to_string(c.volume) + " frequency " + std::to_string(c.frequency));
        auto s = run_into_wav("place Test.SoundProbe!SoundProbe\n"
                              "service SoundProbe 101 " + std::to_string(c.volume) + "\n"
                              "service SoundProbe 102 " + std::to_string(c.frequency) + "\n"
                              "service SoundProbe 100 1\n"
                              "frame 36\n",
                              "looping" + std::to_string(c.frequency));
        ASSERT_EQ(s.size(), 2u * 36 * host::Mixer::kFramesPerHostFrame) << "exactly 1/18 s a frame";
        // Two seconds of a one-second recording: the second half has looped.
        for (size_t start : {0u, 44100u}) {
            Measure m = measure(s, start, start + 44100);
            EXPECT_NEAR(m.level_db, kPingLevelDb + c.volume / 100.0, 0.1);
            EXPECT_NEAR(m.pitch, c.pitch, c.pitch * 0.01);
        }
        for (size_t i = 0; i < s.size(); i += 2) ASSERT_EQ(s[i], s[i + 1]) << "mono plays on both sides";
    }
}

TEST(Mixer, BufferPlayedOnceStopsAtItsEnd) {
    auto s = run_into_wav("place Test.SoundProbe!SoundProbe\nservice SoundProbe 100 0\nframe 36\n"
                          "service SoundProbe 102 44100\nservice SoundProbe 100 0\nframe 18\n",
                          "once");
    ASSERT_EQ(s.size(), 2u * 54 * host::Mixer::kFramesPerHostFrame);
    EXPECT_NEAR(measure(s, 0, 44000).level_db, kPingLevelDb, 0.1);
    size_t last_sound = 0;
    for (size_t i = 0; i < 88200; ++i)
        if (s[2 * i] != 0) last_sound = i;
    EXPECT_NEAR(double(last_sound), 44100.0, 2.0) << "one second of sound, then silence";
    // Played again (the probe rewinds first) at double rate: half a second.
    Measure again = measure(s, 88200, 88200 + 22000);
    EXPECT_NEAR(again.pitch, 882, 9);
    for (size_t i = 88200 + 22052; i < 88200 + 44100; ++i) ASSERT_EQ(s[2 * i], 0) << "silent after half a second: " << i;
}

TEST(Mixer, SampleFormats) {
    PLATFORM_WINDOW window = platform_register_window("FS98MAIN", "");
    PLATFORM_SOUND_DEVICE device;
    ASSERT_EQ(platform_sound_create(&device), PLATFORM_OK);
    ASSERT_EQ(platform_sound_set_cooperative_level(device, window, 1), PLATFORM_OK);
    struct Case {
        const char *name;
        uint16_t channels, bytes_per_sample;
        std::vector<uint8_t> frame;  // one sample frame, repeated through the buffer
        double left, right;
    };
    const Case cases[] = {
        {"8-bit mono", 1, 1, {0xC0}, 0.5, 0.5},
        {"8-bit stereo", 2, 1, {0xC0, 0x40}, 0.5, -0.5},
        {"8-bit silence", 1, 1, {0x80}, 0, 0},
        {"8-bit loudest", 1, 1, {0xFF}, 127 / 128.0, 127 / 128.0},
        {"16-bit mono", 1, 2, {0x00, 0x20}, 0.25, 0.25},
        {"16-bit stereo", 2, 2, {0x00, 0x20, 0x00, 0xE0}, 0.25, -0.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        uint16_t align = uint16_t(c.channels * c.bytes_per_sample);
        PLATFORM_WAVE_FORMAT f{1, c.channels, 11025, 11025u * align, align, uint16_t(8 * c.bytes_per_sample), 0};
        PLATFORM_BUFFER_DESC desc{20, 0xE2, 64u * align, 0, &f};
        PLATFORM_SOUND_BUFFER b;
        ASSERT_EQ(platform_sound_create_buffer(device, &desc, &b), PLATFORM_OK);
        void *p1, *p2;
        uint32_t l1, l2;
        ASSERT_EQ(platform_sound_lock(b, 0, desc.buffer_bytes, &p1, &l1, &p2, &l2, 0), PLATFORM_OK);
        for (uint32_t at = 0; at < l1; at += align) std::memcpy(static_cast<uint8_t *>(p1) + at, c.frame.data(), align);
        platform_sound_unlock(b, p1, l1, p2, l2);
        platform_sound_play(b, PLATFORM_PLAY_LOOPING);
        host::Mixer mixer;
        int16_t out[2 * 300];
        mixer.mix(out, 300);
        for (int i = 0; i < 300; ++i) {
            ASSERT_NEAR(out[2 * i] / 32767.0, c.left, 1e-3) << "frame " << i;
            ASSERT_NEAR(out[2 * i + 1] / 32767.0, c.right, 1e-3) << "frame " << i;
        }
        // Two of them add up, and the sum is clipped rather than wrapped round.
        PLATFORM_SOUND_BUFFER twin;
        ASSERT_EQ(platform_sound_create_buffer(device, &desc, &twin), PLATFORM_OK);
        platform_sound_lock(twin, 0, desc.buffer_bytes, &p1, &l1, &p2, &l2, 0);
        for (uint32_t at = 0; at < l1; at += align) std::memcpy(static_cast<uint8_t *>(p1) + at, c.frame.data(), align);
        platform_sound_unlock(twin, p1, l1, p2, l2);
        platform_sound_play(twin, PLATFORM_PLAY_LOOPING);
        platform_sound_play(b, PLATFORM_PLAY_LOOPING);
        for (int k = 0; k < 2; ++k) mixer.mix(out, 300);
        EXPECT_NEAR(out[0] / 32767.0, std::clamp(2 * c.left, -1.0, 1.0), 1e-3);
        EXPECT_NEAR(out[1] / 32767.0, std::clamp(2 * c.right, -1.0, 1.0), 1e-3);
        platform_sound_set_volume(twin, -10000);
        mixer.mix(out, 1);
        EXPECT_NEAR(out[1] / 32767.0, c.right, 1e-3) << "volume -10000 is silence";
        platform_sound_release_buffer(b);
        platform_sound_release_buffer(twin);
    }
    platform_sound_release_device(device);
    platform_unregister_window(window);
}

// A sound the host makes that goes wild: what is not a number is silence, the rest is clipped to
// full scale, and nothing else is heard differently for it.
TEST(Mixer, ConvertsWhatIsNotANumberToSilenceAndClipsTheRest) {
    struct Wild final : host::SoundSource {
        std::vector<float> values;
        bool audible() const override { return true; }
        void add_to(float *stereo, size_t count) override {
            for (size_t i = 0; i < 2 * count; ++i) stereo[i] += values[i % values.size()];
        }
    } wild;
    const float inf = std::numeric_limits<float>::infinity();
    wild.values = {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(), inf, -inf,
                   1e30f, -1e30f, 0.5f, -0.25f, 0.0f, -0.0f};
    const int16_t expected[] = {0, 0, 32767, -32767, 32767, -32767, 16384, -8192, 0, 0};
    host::Mixer mixer;
    mixer.add_source(&wild);
    int16_t out[2 * 25];
    mixer.mix(out, 25);
    for (size_t i = 0; i < 50; ++i) ASSERT_EQ(out[i], expected[i % 10]) << "sample " << i << ", " << wild.values[i % 10];
}

}  // namespace
