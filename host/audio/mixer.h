// mixer.h - mixes the platform's playing sound buffers in software, one host frame at a time.
//
// Each host frame (1/18 s) the mixer produces exactly kFramesPerHostFrame stereo sample frames
// at kOutputRate and moves every playing buffer on by as much, whether or not anything listens,
// so a run sounds and behaves the same with or without audio output and the WAV of a script is
// the same on every run. A buffer plays at its frequency (linear interpolation between its
// samples) and its volume (attenuation in hundredths of a decibel); 8-bit unsigned and 16-bit
// signed PCM, mono (both sides) or stereo.
#pragma once

#include "platform/host_only/sound_host.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace host {

// Where mixed sound goes: interleaved stereo 16-bit frames at Mixer::kOutputRate.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void write(const int16_t *frames, size_t count) = 0;
};

// A sound the host makes itself (not a module's buffer), added to the mix after the buffers.
class SoundSource {
public:
    virtual ~SoundSource() = default;
    // False while it would add nothing, so that silence stays cheap.
    virtual bool audible() const = 0;
    // Adds `count` interleaved stereo frames (-1 .. 1) to `stereo`.
    virtual void add_to(float *stereo, size_t count) = 0;
};

class Mixer {
public:
    static constexpr uint32_t kOutputRate = 44100;
    static constexpr uint32_t kFramesPerHostFrame = kOutputRate / 18;  // 2450, exactly 1/18 s
    static_assert(kOutputRate % 18 == 0, "a host frame must be a whole number of sample frames");

    void add_sink(AudioSink *sink);
    void remove_sink(AudioSink *sink);
    void add_source(SoundSource *source);
    void remove_source(SoundSource *source);

    // Mixes one host frame's worth and hands it to every sink.
    void mix_frame();
    // Mixes `count` stereo frames into `out` (2 x count samples), moving the buffers on.
    void mix(int16_t *out, size_t count);

    // The amplitude factor of an attenuation in hundredths of a decibel (-10000: silence).
    static double gain(int32_t volume);

private:
    // Where the mixer is within a buffer: the position it last gave the platform, and the part
    // of a sample frame it has gone past. A position that differs was set by the module.
    struct Cursor {
        uint32_t position = 0;
        double fraction = 0;
    };
    void mix_buffer(const PLATFORM_SOUND_BUFFER_STATE &buffer, Cursor &cursor, float *out, size_t count);

    std::vector<AudioSink *> sinks_;
    std::vector<SoundSource *> sources_;
    std::map<PLATFORM_SOUND_BUFFER, Cursor> cursors_;
    std::vector<float> sum_;
    std::vector<int16_t> frame_;
    std::vector<PLATFORM_SOUND_BUFFER> handles_;
};

}  // namespace host
