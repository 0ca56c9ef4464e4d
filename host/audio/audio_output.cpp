#include "audio_output.h"

#include <SDL.h>

namespace host {

AudioOutput::~AudioOutput() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open(std::string &error) {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = int(Mixer::kOutputRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // fed with SDL_QueueAudio from the host's frames
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::write(const int16_t *frames, size_t count) {
    if (!device_) return;
    const uint32_t limit = uint32_t(kMaxQueuedSeconds * Mixer::kOutputRate) * 4;
    if (SDL_GetQueuedAudioSize(device_) > limit) return;
    SDL_QueueAudio(device_, frames, uint32_t(count * 4));
}

}  // namespace host
