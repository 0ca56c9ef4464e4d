// panel_sound.h - the main panel's three sounds: a switch click, the inertia starter's whine and the
// marker-beacon tone, each with a device and a buffer of its own.
//
// Sound is an embellishment: the first failure of any sound operation clears `soundEnabled` and
// from then on the module plays nothing, without a word. Each sound belongs to one gauge
// ("AZS_Panel", "Starter", "OMI"): the first installed copy of the owner makes the device and the
// buffer, the last one killed releases them, so a second copy in another window neither
// replaces nor silences the first.
#pragma once

#include "platform/platform.h"
#include "platform/sound.h"

#include <cstdint>

namespace main_panel {

extern int32_t soundEnabled;

struct PanelSound {
    uint32_t resource;                 // the "WAVE" resource it plays
    PLATFORM_SOUND_DEVICE device = 0;
    PLATFORM_SOUND_BUFFER buffer = 0;
    int owner_copies = 0;              // installed copies of the owning gauge
};

// Their resources are named with the recordings (panel_recordings.h).
extern PanelSound clickSound;    // owned by "AZS_Panel"
extern PanelSound starterSound;  // owned by "Starter"
extern PanelSound markerSound;   // owned by "OMI"

// The owner's install (service 2; `module` is the module's resource handle) and kill.
void owner_installed(PanelSound &sound, PLATFORM_MODULE module);
void owner_killed(PanelSound &sound);
// Another gauge that releases the sound when it is killed does so only while no copy of the
// owner is installed.
void release_unless_owned(PanelSound &sound);

// The operations the gauges play their sounds with; each does nothing while sound is disabled
// or the sound has no buffer, and returns 1 on success.
int playSound(PanelSound &sound, uint32_t flags);  // 0 once, PLATFORM_PLAY_LOOPING
int stopSound(PanelSound &sound);
int setSoundVolume(PanelSound &sound, int32_t volume);         // hundredths of a decibel
int setSoundFrequency(PanelSound &sound, uint32_t frequency);  // hertz

// The host main window's class from the executable's file name: the fourth character "2", or
// a first character "C", names "MSCFSMAIN"; any other name "FS98MAIN".
const char *host_window_class(const char *executable_path);
PLATFORM_WINDOW findHostWindow();

}  // namespace main_panel
