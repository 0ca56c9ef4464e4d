#include "audio/audio_output.h"

#include "core/file_handle.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace host {
namespace {

// The sound libraries under SDL write their own complaints to the terminal when there is no
// sound card (several lines per attempt); the caller reports the outcome once instead. Standard
// error points at /dev/null while the device is looked for.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const FileDescriptor null(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        if (saved_ && null) dup2(null.get(), STDERR_FILENO);
    }
    ~QuietStandardError() {
        if (saved_) dup2(saved_.get(), STDERR_FILENO);
    }
    QuietStandardError(const QuietStandardError &) = delete;
    QuietStandardError &operator=(const QuietStandardError &) = delete;

private:
    FileDescriptor saved_;  // standard error as it was
};

}  // namespace

bool AudioOutput::open(std::string &error) {
    if (device_) return true;
    QuietStandardError quiet;
    SdlSubsystem audio(SDL_INIT_AUDIO);
    if (!audio) {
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
    SdlAudioDevice device(SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0));
    if (!device) {
        error = SDL_GetError();
        return false;
    }
    // A driver that plays nowhere is no sound card, unless someone asked for it by name.
    std::string driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    const char *asked = SDL_getenv("SDL_AUDIODRIVER");
    if ((driver == "dummy" || driver == "disk") && !(asked && driver == asked)) {
        error = "no sound card (only SDL's " + driver + " driver)";
        return false;
    }
    SDL_PauseAudioDevice(device.get(), 0);
    audio_ = std::move(audio);
    device_ = std::move(device);
    return true;
}

void AudioOutput::write(const int16_t *frames, size_t count) {
    if (!device_) return;
    const uint32_t limit = uint32_t(kMaxQueuedSeconds * Mixer::kOutputRate) * 4;
    if (SDL_GetQueuedAudioSize(device_.get()) > limit) return;
    if (!muted_ && volume_ >= 1.0) {
        SDL_QueueAudio(device_.get(), frames, uint32_t(count * 4));
        return;
    }
    // Silence or a quieter copy still goes out, so that the device keeps its pace.
    const double gain = muted_ ? 0.0 : volume_;
    scaled_.resize(2 * count);
    for (size_t i = 0; i < 2 * count; ++i) scaled_[i] = int16_t(std::lround(frames[i] * gain));
    SDL_QueueAudio(device_.get(), scaled_.data(), uint32_t(count * 4));
}

void AudioOutput::set_volume(double volume) { volume_ = std::clamp(std::isfinite(volume) ? volume : 1.0, 0.0, 1.0); }

}  // namespace host
