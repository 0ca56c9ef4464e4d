#include "sound_library/sound_library.h"

#include <cstring>
#include <vector>

namespace {

// The module's device: 0 until snd_open succeeds, 0 again after snd_close.
PLATFORM_SOUND_DEVICE snd_device = 0;

// Static buffers that can change rate, pan and volume: what every slot is made as.
constexpr uint32_t kSlotBufferFlags = PLATFORM_BUFFER_STATIC | PLATFORM_BUFFER_CTRL_FREQUENCY |
                                      PLATFORM_BUFFER_CTRL_PAN | PLATFORM_BUFFER_CTRL_VOLUME;
constexpr uint32_t kDescriptionSize = 20;

bool valid_slot(uint32_t slot) { return slot < snd_slots.count; }

// Slots whose buffer got its memory back but could not be filled again. The platform no longer
// reports such a buffer lost, so without this mark the next play would sound whatever the
// restored memory holds; instead it fills the buffer first.
std::vector<bool> snd_unfilled;

bool unfilled(uint32_t slot) { return slot < snd_unfilled.size() && snd_unfilled[slot]; }

void mark_unfilled(uint32_t slot, bool value) {
    if (snd_unfilled.size() < snd_slots.count) snd_unfilled.resize(snd_slots.count);
    snd_unfilled[slot] = value;
}

PLATFORM_MODULE this_module() { return platform_module_handle(snd_slots.module_file_name); }

}  // namespace

// ---- Opening and closing ---------------------------------------------------------------------

int snd_open(PLATFORM_WINDOW window) {
    if (snd_device) return 1;
    PLATFORM_SOUND_DEVICE device = 0;
    if (platform_sound_create(&device) != PLATFORM_OK) return 0;
    snd_device = device;
    // An empty window handle is passed on as it is: the platform decides whether it will do.
    if (platform_sound_set_cooperative_level(snd_device, window, PLATFORM_COOPERATIVE_NORMAL) != PLATFORM_OK) {
        snd_close();
        return 0;
    }
    return 1;
}

int snd_close() {
    if (snd_device) {
        platform_sound_release_device(snd_device);
        snd_device = 0;
    }
    return 1;
}

int snd_start(PLATFORM_WINDOW window) {
    snd_open(window);
    if (!snd_device) return 1;
    for (uint32_t slot = 0; slot < snd_slots.count; ++slot) snd_load_slot(slot);
    // Playing the primary buffer keeps the device's output running between short sounds, so
    // that the first click is not delayed by the output starting up; the reference is not kept.
    PLATFORM_BUFFER_DESC primary{kDescriptionSize, PLATFORM_BUFFER_PRIMARY, 0, 0, nullptr};
    PLATFORM_SOUND_BUFFER buffer = 0;
    if (platform_sound_create_buffer(snd_device, &primary, &buffer) == PLATFORM_OK) {
        platform_sound_play(buffer, PLATFORM_PLAY_LOOPING);
        platform_sound_release_buffer(buffer);
    }
    return 1;
}

int snd_shutdown() {
    for (uint32_t slot = 0; slot < snd_slots.count; ++slot) snd_release_slot(slot);
    snd_close();
    return 1;
}

// ---- Slots -----------------------------------------------------------------------------------

int snd_load_slot(uint32_t slot) {
    if (!valid_slot(slot)) return 0;
    if (snd_device && !snd_slots.buffers[slot] && snd_slots.names[slot][0] != '\0')
        snd_slots.buffers[slot] = snd_load_buffer(snd_device, snd_slots.names[slot]);
    return snd_slots.buffers[slot] ? 1 : 0;
}

int snd_release_slot(uint32_t slot) {
    if (valid_slot(slot) && snd_slots.buffers[slot]) {
        platform_sound_release_buffer(snd_slots.buffers[slot]);
        snd_slots.buffers[slot] = 0;
        mark_unfilled(slot, false);
    }
    return 1;
}

int snd_play_slot(uint32_t slot) {
    if (!snd_device || !valid_slot(slot) || !snd_slots.buffers[slot]) return 0;
    PLATFORM_SOUND_BUFFER buffer = snd_slots.buffers[slot];
    if (unfilled(slot)) {
        if (!snd_reload_buffer(buffer, snd_slots.names[slot])) return 0;
        mark_unfilled(slot, false);
    }
    // Rewinding first makes a second click restart the sound instead of layering a copy.
    platform_sound_set_position(buffer, 0);
    int32_t result = platform_sound_play(buffer, 0);
    if (result == PLATFORM_E_BUFFER_LOST) {
        result = platform_sound_restore(buffer);
        if (result == PLATFORM_OK) {
            if (snd_reload_buffer(buffer, snd_slots.names[slot])) {
                platform_sound_set_position(buffer, 0);
                result = platform_sound_play(buffer, 0);
            } else {
                result = PLATFORM_E_FAIL;
                mark_unfilled(slot, true);  // the next play tries again
            }
        }
    }
    return result == PLATFORM_OK ? 1 : 0;
}

// ---- Buffers ---------------------------------------------------------------------------------

PLATFORM_SOUND_BUFFER snd_load_buffer(PLATFORM_SOUND_DEVICE device, const char *name) {
    const PLATFORM_WAVE_FORMAT *format = nullptr;
    const uint8_t *data = nullptr;
    uint32_t size = 0;
    if (!snd_find_wave(this_module(), name, &format, &data, &size)) return 0;
    // The format is read in place from the resource, which lives as long as the module.
    PLATFORM_BUFFER_DESC description{kDescriptionSize, kSlotBufferFlags, size, 0, format};
    PLATFORM_SOUND_BUFFER buffer = 0;
    if (platform_sound_create_buffer(device, &description, &buffer) != PLATFORM_OK) return 0;
    if (!snd_fill_buffer(buffer, data, size)) {
        platform_sound_release_buffer(buffer);
        return 0;
    }
    return buffer;
}

int snd_reload_buffer(PLATFORM_SOUND_BUFFER buffer, const char *name) {
    const uint8_t *data = nullptr;
    uint32_t size = 0;
    if (!snd_find_wave(this_module(), name, nullptr, &data, &size)) return 0;
    if (platform_sound_restore(buffer) < 0) return 0;
    return snd_fill_buffer(buffer, data, size);
}

int snd_find_wave(PLATFORM_MODULE module, const char *name, const PLATFORM_WAVE_FORMAT **format,
                  const uint8_t **data, uint32_t *size) {
    PLATFORM_RESOURCE found = platform_find_resource_named(module, "WAV", name);
    if (!found) return 0;
    PLATFORM_RESOURCE loaded = platform_load_resource(module, found);
    if (!loaded) return 0;
    const void *block = platform_lock_resource(loaded);
    if (!block) return 0;
    // The walk is bounded by the resource's real size, not only by what its RIFF header claims.
    return snd_parse_wave(block, platform_resource_size(module, found), format, data, size);
}

int snd_fill_buffer(PLATFORM_SOUND_BUFFER buffer, const uint8_t *data, uint32_t size) {
    if (!buffer || !data || size == 0) return 0;
    void *part1 = nullptr, *part2 = nullptr;
    uint32_t length1 = 0, length2 = 0;
    if (platform_sound_lock(buffer, 0, size, &part1, &length1, &part2, &length2, 0) < 0) return 0;
    std::memcpy(part1, data, length1);
    if (length2 != 0) std::memcpy(part2, data + length1, length2);
    platform_sound_unlock(buffer, part1, length1, part2, length2);
    return 1;
}
