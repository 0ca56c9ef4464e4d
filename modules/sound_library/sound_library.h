// sound_library.h - short sounds played from a module's own "WAV" resources: one device per
// module, bound to the host's main window, and one static buffer per named slot (sound_slots.h).
//
// Results are 1 for success and 0 for failure. Every failure is silent: a slot that cannot be
// loaded plays nothing, and without a device nothing plays at all; the gauges work on regardless.
#pragma once

#include "sound_library/sound_slots.h"
#include "sound_library/wave_parse.h"

// Gauge initialize and kill routines.
int snd_start(PLATFORM_WINDOW window);  // opens the device and loads every slot; always 1
int snd_shutdown();                     // releases every slot, then the device; 1

// Rewinds slot i and plays it once; a lost buffer is restored, refilled and played in the same
// call. 1 when playback started.
int snd_play_slot(uint32_t slot);

// The steps the above are made of.
int snd_open(PLATFORM_WINDOW window);   // 1 if a device exists afterwards
int snd_close();                        // 1
int snd_load_slot(uint32_t slot);       // 1 if the slot holds a buffer afterwards
int snd_release_slot(uint32_t slot);    // 1

// A filled static buffer for the named wave of this module, or 0.
PLATFORM_SOUND_BUFFER snd_load_buffer(PLATFORM_SOUND_DEVICE device, const char *name);
// Restores a lost buffer and fills it again from the named wave; 1 when all of that worked.
int snd_reload_buffer(PLATFORM_SOUND_BUFFER buffer, const char *name);
// Finds the named "WAV" resource of `module` and parses it in place (outputs as snd_parse_wave).
int snd_find_wave(PLATFORM_MODULE module, const char *name, const PLATFORM_WAVE_FORMAT **format,
                  const uint8_t **data, uint32_t *size);
// Copies `size` bytes of samples into the buffer from its start; 1 when they were copied.
int snd_fill_buffer(PLATFORM_SOUND_BUFFER buffer, const uint8_t *data, uint32_t size);

