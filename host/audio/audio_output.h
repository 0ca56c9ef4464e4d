// audio_output.h - plays the mixer's output on the default SDL audio device.
//
// For the panel in a window:
//     host::AudioOutput audio;
//     std::string why;
//     if (audio.open(why)) attach_audio(host).add_sink(&audio);
//     else std::cerr << "panel-host: running silent: " << why << "\n";
// and remove the sink (or destroy the host) before `audio` goes. The host's frames feed the
// device; when they run ahead of it, frames beyond kMaxQueuedSeconds are dropped rather than
// letting the sound lag further and further behind the panel.
#pragma once

#include "audio/mixer.h"
#include "audio/sdl_audio_device.h"
#include "audio/sdl_subsystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class AudioOutput : public AudioSink {
public:
    static constexpr double kMaxQueuedSeconds = 0.25;

    AudioOutput() = default;
    AudioOutput(const AudioOutput &) = delete;
    AudioOutput &operator=(const AudioOutput &) = delete;

    // Opens the default device for 16-bit stereo at the mixer's rate; false with the reason. The
    // sound libraries' own messages are kept off the terminal meanwhile.
    bool open(std::string &error);
    bool is_open() const { return bool(device_); }
    void write(const int16_t *frames, size_t count) override;

    // The loudness on the sound card, 0 to 1 of the mix (the mix itself, and a WAV of it, stay
    // as they are); muted, it plays silence and keeps the volume for when it is unmuted.
    void set_volume(double volume);
    double volume() const { return volume_; }
    void set_muted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

private:
    SdlSubsystem audio_;     // SDL's audio, held while the device is open
    SdlAudioDevice device_;  // closed before audio_ lets go
    double volume_ = 1.0;
    bool muted_ = false;
    std::vector<int16_t> scaled_;
};

}  // namespace host
