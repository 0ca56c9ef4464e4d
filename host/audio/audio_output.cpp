#include "audio/audio_output.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace host {
namespace {

// The sound libraries under SDL write their own complaints to the terminal when there is no
// sound card (several lines per attempt); the caller reports the outcome once instead. Standard
// error points at /dev/null while the device is looked for.
class QuietStandardError {
public:
    QuietStandardError() {
        saved_ = dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError &) = delete;
    QuietStandardError &operator=(const QuietStandardError &) = delete;

private:
    int saved_ = -1;
};

}  // namespace

AudioOutput::~AudioOutput() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open(std::string &error) {
    if (device_) return true;
    QuietStandardError quiet;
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
    // A driver that plays nowhere is no sound card, unless someone asked for it by name.
    std::string driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    const char *asked = SDL_getenv("SDL_AUDIODRIVER");
    if ((driver == "dummy" || driver == "disk") && !(asked && driver == asked)) {
        error = "no sound card (only SDL's " + driver + " driver)";
        SDL_CloseAudioDevice(device_);
        device_ = 0;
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
    if (!muted_ && volume_ >= 1.0) {
        SDL_QueueAudio(device_, frames, uint32_t(count * 4));
        return;
    }
    // Silence or a quieter copy still goes out, so that the device keeps its pace.
    const double gain = muted_ ? 0.0 : volume_;
    scaled_.resize(2 * count);
    for (size_t i = 0; i < 2 * count; ++i) scaled_[i] = int16_t(std::lround(frames[i] * gain));
    SDL_QueueAudio(device_, scaled_.data(), uint32_t(count * 4));
}

void AudioOutput::set_volume(double volume) { volume_ = std::clamp(std::isfinite(volume) ? volume : 1.0, 0.0, 1.0); }

}  // namespace host
