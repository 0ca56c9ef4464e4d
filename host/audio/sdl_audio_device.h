// sdl_audio_device.h - the owner of an open SDL audio device, closed exactly once when it goes.
// Open it while an SdlSubsystem holds SDL's audio, and keep it after that hold, so that it closes first.
#pragma once

#include <SDL.h>

namespace host {

class SdlAudioDevice {
public:
    SdlAudioDevice() = default;  // holds nothing
    explicit SdlAudioDevice(SDL_AudioDeviceID device) noexcept : device_(device) {}
    ~SdlAudioDevice() { reset(); }
    SdlAudioDevice(SdlAudioDevice &&other) noexcept : device_(other.device_) { other.device_ = 0; }
    SdlAudioDevice &operator=(SdlAudioDevice &&other) noexcept {
        if (this != &other) {
            reset();
            device_ = other.device_;
            other.device_ = 0;
        }
        return *this;
    }
    SdlAudioDevice(const SdlAudioDevice &) = delete;
    SdlAudioDevice &operator=(const SdlAudioDevice &) = delete;

    SDL_AudioDeviceID get() const noexcept { return device_; }
    explicit operator bool() const noexcept { return device_ != 0; }
    void reset() noexcept {
        if (device_) SDL_CloseAudioDevice(device_);
        device_ = 0;
    }

private:
    SDL_AudioDeviceID device_ = 0;  // 0: none
};

}  // namespace host
