// served_sound.h - the panel's sound for the pages that turned it on: the mixer's own mix.
//
// The mix the speakers get (the modules' buffers and the host's engine and air sound) goes to
// the pages as it is made, a host frame at a time, made mono at half the rate to keep it to
// 44 kB a second for each page that listens and to nothing for the others. Silent frames are
// not sent; a page starts again after a gap. Binary message, little-endian: the word
// kSoundMarker (no window has that id), the sample rate, the sample count, then the samples
// (16-bit signed).
#pragma once

#include "audio/mixer.h"
#include "serve/serve_hub.h"

#include <string>

namespace host {

class ServedSound : public AudioSink {
public:
    static constexpr uint32_t kSoundMarker = 0xFFFFFFFFu;
    static constexpr uint32_t kRate = Mixer::kOutputRate / 2;

    explicit ServedSound(ServeHub &hub) : hub_(hub) {}
    // On the host thread, from the mixer: one host frame of interleaved stereo frames.
    void write(const int16_t *frames, size_t count) override;

    // One message of mono samples as described above.
    static std::string message(const int16_t *stereo, size_t count);

private:
    ServeHub &hub_;
};

}  // namespace host
