// sound_slots.h - the table of named sound slots that a module building in the sound library
// defines once, at build time.
//
//     namespace { char names[][kSoundSlotNameSize] = {"TUM", "BUTTON"};
//                 PLATFORM_SOUND_BUFFER buffers[2]; }
//     const SoundSlotTable snd_slots = {"Wen.Kiru.Autopilot.gau", names, buffers, 2};
#pragma once

#include "platform/sound.h"

#include <cstddef>
#include <cstdint>

// Room for one slot name, terminator included.
inline constexpr size_t kSoundSlotNameSize = 260;

struct SoundSlotTable {
    const char *module_file_name;            // the module's own file: where its "WAV" resources are
    const char (*names)[kSoundSlotNameSize]; // one per slot; a slot with an empty name is never loaded
    PLATFORM_SOUND_BUFFER *buffers;          // one per slot: 0 until the slot is loaded
    uint32_t count;
};

// Defined by the module.
extern const SoundSlotTable snd_slots;
