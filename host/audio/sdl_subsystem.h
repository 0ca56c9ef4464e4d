// sdl_subsystem.h - one hold on a part of SDL (audio, video, joystick): SDL_InitSubSystem when
// made, SDL_QuitSubSystem when it goes, and SDL_Quit once the last hold of the process has gone,
// so that SDL's own state is released after every object made with it.
//
// Holds are counted, so the sound card and the viewer can each hold SDL at once. An owner keeps
// its hold as its first member: members go in reverse, so its SDL objects go before the hold.
// Here, in the lowest room that links SDL, for the sound card and the viewer alike.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <sys/stat.h>

namespace host {

// SDL tries Wayland before X11, and the Wayland library writes its own complaint to the
// terminal ("XDG_RUNTIME_DIR is invalid") where there is no Wayland session. Unless the user
// names a driver, Wayland is tried only where its session can be reached; then X11 where a
// DISPLAY is named. With neither, SDL falls back on a driver that draws nowhere, which the
// viewer refuses with a message of its own.
inline void choose_video_driver() {
    if (std::getenv("SDL_VIDEODRIVER") || SDL_GetHint(SDL_HINT_VIDEODRIVER)) return;
    const char *wayland = std::getenv("WAYLAND_DISPLAY"), *runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat dir {};
    if (wayland && *wayland && runtime && *runtime && stat(runtime, &dir) == 0 && S_ISDIR(dir.st_mode)) return;
    const char *display = std::getenv("DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, display && *display ? "x11" : "offscreen");
}

class SdlSubsystem {
public:
    SdlSubsystem() = default;  // holds nothing
    // Starts `flags` (SDL_INIT_AUDIO, ...); holds nothing when SDL refuses (SDL_GetError says why).
    explicit SdlSubsystem(Uint32 flags) noexcept : flags_(start(flags)) {}
    ~SdlSubsystem() { reset(); }
    SdlSubsystem(SdlSubsystem &&other) noexcept : flags_(other.flags_) { other.flags_ = 0; }
    SdlSubsystem &operator=(SdlSubsystem &&other) noexcept {
        if (this != &other) {
            reset();
            flags_ = other.flags_;
            other.flags_ = 0;
        }
        return *this;
    }
    SdlSubsystem(const SdlSubsystem &) = delete;
    SdlSubsystem &operator=(const SdlSubsystem &) = delete;

    explicit operator bool() const noexcept { return flags_ != 0; }
    // Lets the hold go now.
    void reset() noexcept {
        if (!flags_) return;
        SDL_QuitSubSystem(flags_);
        flags_ = 0;
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }

private:
    static Uint32 start(Uint32 flags) noexcept {
        if (flags & SDL_INIT_VIDEO) choose_video_driver();
        return SDL_InitSubSystem(flags) == 0 ? flags : 0;
    }

    Uint32 flags_ = 0;
};

}  // namespace host
