// Holds on SDL and its audio devices let go exactly once, moved or not, and SDL itself quits
// with the last hold, after everything made with it.
#include "audio/sdl_audio_device.h"
#include "audio/sdl_subsystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

using host::SdlAudioDevice;
using host::SdlSubsystem;

// SDL_Quit forgets the hints set in the program: what shows that it ran.
bool sdl_quit_since_hint() { return SDL_GetHint("PANEL_TEST_MARK") == nullptr; }

TEST(SdlHolds, AMovedHoldLetsGoOnceAndSdlQuitsWithTheLastHold) {
    ASSERT_EQ(SDL_WasInit(0), 0u) << "nothing else in this process holds SDL";
    {
        SdlSubsystem first(SDL_INIT_EVENTS);
        ASSERT_TRUE(first) << SDL_GetError();
        SDL_SetHint("PANEL_TEST_MARK", "1");
        SdlSubsystem second(SDL_INIT_EVENTS);
        SdlSubsystem moved(std::move(first));
        EXPECT_FALSE(first);
        first.reset();  // holds nothing, lets nothing go
        moved.reset();
        EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u) << "the second hold keeps SDL's events";
        EXPECT_FALSE(sdl_quit_since_hint());
        SdlSubsystem assigned;
        assigned = std::move(second);
        EXPECT_FALSE(second);
        EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u);
        EXPECT_FALSE(sdl_quit_since_hint());
    }
    EXPECT_EQ(SDL_WasInit(0), 0u);
    EXPECT_TRUE(sdl_quit_since_hint());
}

TEST(SdlHolds, AnAudioDeviceIsClosedOnceByItsLastOwner) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlSubsystem audio(SDL_INIT_AUDIO);
    ASSERT_TRUE(audio) << SDL_GetError();
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SdlAudioDevice first(SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0));
    ASSERT_TRUE(first) << SDL_GetError();
    const SDL_AudioDeviceID id = first.get();
    SdlAudioDevice second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PAUSED);  // open, not yet playing
    second.reset();
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_STOPPED);  // closed
    // SDL gives the number to the next device opened: no earlier owner may close that one.
    SdlAudioDevice next(SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0));
    ASSERT_EQ(next.get(), id);
    first.reset();
    second.reset();
    EXPECT_EQ(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PAUSED);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
