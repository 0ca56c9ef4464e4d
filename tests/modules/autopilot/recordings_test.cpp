// The recordings the two modules carry: exactly the formats and sizes they are declared with,
// and sounds that start with a strike and die away.
#include "host_fixture.h"
#include "platform/platform.h"
#include "sound_library/wave_parse.h"

#include <cmath>
#include <cstring>

namespace {

struct Recording {
    const char *module;
    const char *name;
    uint32_t rate;
    uint32_t data_bytes;
    bool fact_before_data;
};

class Recordings : public HostFixture {
protected:
    std::vector<uint8_t> wave(const char *module, const char *name) {
        PLATFORM_MODULE m = host.module(module).resource_handle();
        PLATFORM_RESOURCE r = platform_find_resource_named(m, "WAV", name);
        if (!r) return {};
        auto *bytes = static_cast<const uint8_t *>(platform_lock_resource(platform_load_resource(m, r)));
        return {bytes, bytes + platform_resource_size(m, r)};
    }
};

long find_id(const std::vector<uint8_t> &bytes, const char *id) {
    for (size_t i = 12; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], id, 4) == 0) return long(i);
    return -1;
}

TEST_F(Recordings, FormatsSizesAndShape) {
    const Recording recordings[] = {
        {"Wen.Kiru.Autopilot", "TUM", 22050, 5752, false},
        {"Wen.Kiru.Autopilot", "BUTTON", 11025, 1534, true},
        {"Wen.Gyro_drift_set", "CLICK", 11025, 1534, true},
    };
    for (const Recording &rec : recordings) {
        SCOPED_TRACE(rec.name);
        std::vector<uint8_t> bytes = wave(rec.module, rec.name);
        ASSERT_FALSE(bytes.empty());
        const PLATFORM_WAVE_FORMAT *format = nullptr;
        const uint8_t *data = nullptr;
        uint32_t size = 0;
        ASSERT_EQ(snd_parse_wave(bytes.data(), uint32_t(bytes.size()), &format, &data, &size), 1);
        PLATFORM_WAVE_FORMAT f;
        std::memcpy(&f, format, 16);
        EXPECT_EQ(f.format_tag, 1);
        EXPECT_EQ(f.channels, 1);
        EXPECT_EQ(f.samples_per_second, rec.rate);
        EXPECT_EQ(f.bytes_per_second, rec.rate * 2);
        EXPECT_EQ(f.block_align, 2);
        EXPECT_EQ(f.bits_per_sample, 16);
        EXPECT_EQ(size, rec.data_bytes);
        EXPECT_EQ(find_id(bytes, "fact") >= 0 && find_id(bytes, "fact") < find_id(bytes, "data"), rec.fact_before_data);

        std::vector<int16_t> s(size / 2);
        std::memcpy(s.data(), data, size);
        double peak = 0, early = 0, late = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(double(s[i])));
            (i < s.size() / 4 ? early : late) += double(s[i]) * s[i];
        }
        EXPECT_GT(peak, 0.5 * 32767);      // loud enough to hear
        EXPECT_GT(early, 10 * late / 3);   // most of its energy in the strike (per sample: 10x)
        EXPECT_LT(std::abs(s.back()), 50); // fades out instead of stopping with a click
    }
}

TEST_F(Recordings, TheKnobClicksLikeThePanelsPushButton) {
    EXPECT_EQ(wave("Wen.Gyro_drift_set", "CLICK"), wave("Wen.Kiru.Autopilot", "BUTTON"));
}

}  // namespace
