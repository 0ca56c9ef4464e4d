// The autopilot panel's sounds through the host: what start-up loads and kill releases, the
// lost-buffer path, a panel without a host window, and recordings replaced by waves whose chunks
// lie about their lengths.
#include "host_fixture.h"

#include <cstring>
#include <fstream>

namespace {

const char *const kPlace = "place Wen.Kiru.Autopilot!Wen.Kiru.Autopilot\nset 120 100\n";
const char *const kPowerClick = "click Wen.Kiru.Autopilot 106 265\n";
const std::string kSound = "sound Wen.Kiru.Autopilot ";

class AutopilotSound : public HostFixture {
protected:
    // This module's sound lines since the last take, without their "sound MODULE " prefix.
    std::vector<std::string> sounds() {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            if (line.rfind(kSound, 0) == 0) lines.push_back(line.substr(kSound.size()));
        out.str("");
        return lines;
    }

    static bool has(const std::vector<std::string> &lines, const std::string &line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // A file of a RIFF/WAVE block: "fmt " (16-bit mono PCM at `rate`) and "data" in either order,
    // with a RIFF length that may be made to lie and a data length that may claim too much.
    std::string wave_file(const std::string &name, bool data_first, uint32_t samples_bytes, int64_t riff_length = -1,
                          uint32_t claimed_data_bytes = 0, uint32_t rate = 22050) {
        std::vector<uint8_t> fmt = {1, 0, 1, 0}, data(samples_bytes, 0x10), out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
        auto put32 = [](std::vector<uint8_t> &v, uint32_t w) { for (int i = 0; i < 4; ++i) v.push_back(uint8_t(w >> 8 * i)); };
        put32(fmt, rate);
        put32(fmt, rate * 2);
        fmt.insert(fmt.end(), {2, 0, 16, 0});
        auto chunk = [&](const char *id, const std::vector<uint8_t> &body, uint32_t length) {
            out.insert(out.end(), id, id + 4);
            put32(out, length);
            out.insert(out.end(), body.begin(), body.end());
        };
        auto fmt_chunk = [&] { chunk("fmt ", fmt, 16); };
        auto data_chunk = [&] { chunk("data", data, claimed_data_bytes ? claimed_data_bytes : samples_bytes); };
        if (data_first) { data_chunk(); fmt_chunk(); }
        else { fmt_chunk(); data_chunk(); }
        uint32_t length = riff_length >= 0 ? uint32_t(riff_length) : uint32_t(out.size() - 8);
        std::memcpy(out.data() + 4, &length, 4);
        std::string path = ::testing::TempDir() + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(out.data()), std::streamsize(out.size()));
        return path;
    }
};

TEST_F(AutopilotSound, StartLoadsBothRecordingsAndKillReleasesThem) {
    run(kPlace);
    auto start = sounds();
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(start.front(), "device open");
    EXPECT_TRUE(has(start, "load TUM 5752"));
    EXPECT_TRUE(has(start, "load BUTTON 1534"));
    EXPECT_TRUE(has(start, "play primary loop"));
    EXPECT_TRUE(has(start, "release primary"));
    run("unload Wen.Kiru.Autopilot\n");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"release TUM", "release BUTTON", "device close"}));
}

// A click plays its sound from the start: the buffer is rewound before each play, so a second
// click restarts the sound instead of layering it.
TEST_F(AutopilotSound, EveryClickRewindsBeforeItPlays) {
    run(kPlace);
    sounds();
    run(std::string(kPowerClick) + kPowerClick);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"position TUM 0", "play TUM once", "position TUM 0", "play TUM once"}));
}

TEST_F(AutopilotSound, LostBufferIsRestoredRefilledAndPlayedInTheSameClick) {
    run(kPlace);
    run("sound lose TUM\n");
    sounds();
    keys();
    run(kPowerClick);
    // The first play answers "lost" (an answer, not a play); restore, refill (which restores
    // once more), rewind and play again, all in this click.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"position TUM 0", "restore TUM", "restore TUM", "position TUM 0",
                                                  "play TUM once"}));
    EXPECT_EQ(keys(), std::vector<std::string>{});  // switching on sends nothing
}

// When the refill fails, the click is silent; the next click fills the buffer and plays it.
TEST_F(AutopilotSound, FailedRefillSilencesOneClickAndTheNextRetries) {
    run(kPlace);
    run("sound lose BUTTON\nsound fail lock BUTTON\n");
    sounds();
    run("click Wen.Kiru.Autopilot 183 352\n");  // horizon button
    EXPECT_EQ(sounds(), (std::vector<std::string>{"position BUTTON 0", "restore BUTTON", "restore BUTTON",
                                                  "fail lock BUTTON"}));
    run("click Wen.Kiru.Autopilot 183 352\n");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"restore BUTTON", "position BUTTON 0", "play BUTTON once"}));
}

TEST_F(AutopilotSound, WithoutHostWindowThePanelWorksSilently) {
    run(std::string("hostwindow none\n") + kPlace);
    auto start = sounds();
    EXPECT_TRUE(has(start, "device refused"));
    for (auto &line : start) EXPECT_EQ(line.rfind("load ", 0), std::string::npos) << line;
    keys();
    run(std::string(kPowerClick) + "click Wen.Kiru.Autopilot 178 276\n");
    EXPECT_EQ(keys(), (std::vector<std::string>{"65580 0", "66042 0", "66124 80000", "66107 0"}));
    for (auto &line : sounds()) EXPECT_EQ(line.rfind("play", 0), std::string::npos) << line;
}

// The other title the host window has carried is found as well.
TEST_F(AutopilotSound, TheOlderHostTitleIsFoundToo) {
    run(std::string("hostwindow FS98MAIN Microsoft Flight Simulator 2000\n") + kPlace);
    EXPECT_TRUE(has(sounds(), "device open"));
}

TEST_F(AutopilotSound, ReplacedRecordingsLoadOnlyWhenTheirChunksFit) {
    struct Case {
        const char *name;
        std::string file;
        bool loads;
    };
    const Case cases[] = {
        {"data before format", wave_file("ap_data_first.wav", true, 5752), true},
        {"overlong RIFF length, chunks inside the file", wave_file("ap_overlong_ok.wav", false, 5752, 1 << 20), true},
        {"data claims more than the file holds", wave_file("ap_overlong_data.wav", false, 800, 5752 + 36, 5752), false},
        {"RIFF length ends before the data", wave_file("ap_short_riff.wav", false, 5752, 4 + 24), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("resource Wen.Kiru.Autopilot WAV TUM " + c.file + "\n" + kPlace);
        auto start = sounds();
        EXPECT_EQ(has(start, "load TUM 5752"), c.loads);
        EXPECT_TRUE(has(start, "load BUTTON 1534"));  // the other slot is unaffected
        run(kPowerClick);
        EXPECT_EQ(has(sounds(), "play TUM once"), c.loads);
        run("unload Wen.Kiru.Autopilot\n");
        keys();
    }
}

}  // namespace
