// wav_run.h - runs a script through a host whose mixer writes a WAV file, and reads it back.
#pragma once

#include "core/host.h"
#include "audio/mixer.h"
#include "audio/panel_audio.h"
#include "script/script_runner.h"
#include "audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Interleaved stereo samples of a 16-bit stereo WAV file at the mixer's rate.
inline std::vector<int16_t> read_wav(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return uint32_t(b[at] | b[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_GE(b.size(), 44u);
    if (b.size() < 44) return {};
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), b.size() - 8);
    EXPECT_EQ(u16(22), 2u) << "channels";
    EXPECT_EQ(u32(24), host::Mixer::kOutputRate);
    EXPECT_EQ(u16(34), 16u) << "bits";
    EXPECT_EQ(u32(40), b.size() - 44);
    std::vector<int16_t> samples((b.size() - 44) / 2);
    std::memcpy(samples.data(), b.data() + 44, samples.size() * 2);
    return samples;
}

// What drives a host in run_into_wav: the host, its scenario runner, and what the runner says is wrong.
using WavDrive = std::function<void(host::Host &, host::ScriptRunner &, const std::ostringstream &errors)>;

// Runs a host whose mixer writes to a WAV file, driven by `drive`; returns the WAV's samples.
inline std::vector<int16_t> run_into_wav(const std::string &name, const WavDrive &drive) {
    std::string path = ::testing::TempDir() + name + ".wav";
    std::ostringstream out, err;
    host::Trace trace(&out);
    {
        host::WavFileSink wav(path);
        host::Host panel(trace);
        panel.set_gauge_dir(PANEL_GAUGE_PATH);
        host::Mixer &mixer = host::attach_audio(panel);
        mixer.add_sink(&wav);
        host::ScriptRunner runner(panel, out, err);
        drive(panel, runner, err);
        mixer.remove_sink(&wav);
        wav.finish();
    }
    return read_wav(path);
}

// Runs a script through a host whose mixer writes to a WAV file; returns its samples.
inline std::vector<int16_t> run_into_wav(const std::string &script, const std::string &name) {
    return run_into_wav(name, [&](host::Host &, host::ScriptRunner &runner, const std::ostringstream &err) {
        std::istringstream in(script);
        EXPECT_EQ(runner.run(in, name, "."), 0) << err.str();
    });
}

}  // namespace
