#include "main_panel/panel_sound.h"

#include "main_panel/panel_recordings.h"

#include <cstring>
#include <string>
#include <vector>

namespace main_panel {

int32_t soundEnabled = 1;

PanelSound clickSound{recordings::kClick.resource};
PanelSound starterSound{recordings::kStarterWhine.resource};
PanelSound markerSound{recordings::kMarkerTone.resource};

namespace {

// The wave's format record as the "fmt " chunk holds it, with its size field.
constexpr int32_t kFormatRecordBytes = 18;
// The smallest part of it a buffer can be made from: tag, channels, rates, block alignment.
constexpr int32_t kShortestFormatRecord = 14;
constexpr uint32_t kBufferDescBytes = 36;  // the description's size, as the platform checks it
constexpr uint32_t kBufferFlags = PLATFORM_BUFFER_CTRL_FREQUENCY | PLATFORM_BUFFER_CTRL_PAN |
                                  PLATFORM_BUFFER_CTRL_VOLUME | PLATFORM_BUFFER_STICKY_FOCUS;

int32_t disable() {
    soundEnabled = 0;
    return 0;
}

void release_buffer(PLATFORM_SOUND_BUFFER &buffer) {
    if (buffer) platform_sound_release_buffer(buffer);
    buffer = 0;
}

void release_device(PLATFORM_SOUND_DEVICE &device) {
    if (device) platform_sound_release_device(device);
    device = 0;
}

// The default device bound to `window`; 0 (and sound disabled) when either step fails, with
// nothing left behind.
int createSoundDevice(PLATFORM_WINDOW window, PLATFORM_SOUND_DEVICE &device) {
    device = 0;
    if (platform_sound_create(&device) != PLATFORM_OK) {
        device = 0;
        return disable();
    }
    if (platform_sound_set_cooperative_level(device, window, PLATFORM_COOPERATIVE_NORMAL) != PLATFORM_OK) {
        release_device(device);
        return disable();
    }
    return 1;
}

// The wave's "fmt " record and "data" bytes, read through a memory file in the order the
// resource lays them out: RIFF "WAVE", "fmt ", then "data". A "fmt " chunk shorter than the
// record is read as far as it goes; one too short for a PCM format is refused.
bool read_wave(const void *bytes, uint32_t size, PLATFORM_WAVE_FORMAT &format, std::vector<uint8_t> &data) {
    PLATFORM_MEMFILE file = platform_memfile_open(bytes, size);
    if (!file) return false;
    bool ok = false;
    PLATFORM_CHUNK riff{}, fmt{}, chunk{};
    riff.form = PLATFORM_FOURCC('W', 'A', 'V', 'E');
    fmt.id = PLATFORM_FOURCC('f', 'm', 't', ' ');
    chunk.id = PLATFORM_FOURCC('d', 'a', 't', 'a');
    if (platform_memfile_descend(file, &riff, nullptr, PLATFORM_FIND_RIFF) == PLATFORM_OK &&
        platform_memfile_descend(file, &fmt, &riff, PLATFORM_FIND_CHUNK) == PLATFORM_OK) {
        const int32_t wanted = fmt.size < uint32_t(kFormatRecordBytes) ? int32_t(fmt.size) : kFormatRecordBytes;
        std::memset(&format, 0, sizeof format);
        const bool format_read =
            wanted >= kShortestFormatRecord && platform_memfile_read(file, &format, wanted) == wanted;
        if (format_read && platform_memfile_ascend(file, &fmt) == PLATFORM_OK &&
            platform_memfile_descend(file, &chunk, &riff, PLATFORM_FIND_CHUNK) == PLATFORM_OK && chunk.size > 0) {
            data.resize(chunk.size);
            ok = platform_memfile_read(file, data.data(), int32_t(chunk.size)) == int32_t(chunk.size);
        }
    }
    platform_memfile_close(file);
    return ok;
}

// Loads a "WAVE" resource into a new buffer on `device`; returns the data size, 0 on failure
// (sound disabled, no buffer left behind).
uint32_t loadWaveBuffer(PLATFORM_SOUND_DEVICE device, PLATFORM_SOUND_BUFFER &buffer, uint32_t resource_number,
                        PLATFORM_MODULE module) {
    buffer = 0;
    if (!soundEnabled || !device) return disable();
    PLATFORM_RESOURCE res = platform_find_resource(module, "WAVE", resource_number);
    if (!res || !platform_load_resource(module, res)) return disable();
    const void *bytes = platform_lock_resource(res);
    const uint32_t size = platform_resource_size(module, res);
    if (!bytes || size == 0) return disable();

    PLATFORM_WAVE_FORMAT format{};
    std::vector<uint8_t> data;
    if (!read_wave(bytes, size, format, data)) return disable();

    const PLATFORM_BUFFER_DESC desc{kBufferDescBytes, kBufferFlags, uint32_t(data.size()), 0, &format};
    if (platform_sound_create_buffer(device, &desc, &buffer) != PLATFORM_OK) {
        buffer = 0;
        return disable();
    }
    void *part1 = nullptr, *part2 = nullptr;
    uint32_t length1 = 0, length2 = 0;
    if (platform_sound_lock(buffer, 0, uint32_t(data.size()), &part1, &length1, &part2, &length2, 0) != PLATFORM_OK) {
        release_buffer(buffer);
        return disable();
    }
    std::memcpy(part1, data.data(), length1 < data.size() ? length1 : data.size());
    if (platform_sound_unlock(buffer, part1, length1, part2, length2) != PLATFORM_OK ||
        platform_sound_set_position(buffer, 0) != PLATFORM_OK) {
        release_buffer(buffer);
        return disable();
    }
    return uint32_t(data.size());
}

// A buffer call that failed disables sound and lets go of the buffer.
int buffer_call(PanelSound &sound, int32_t result) {
    if (result == PLATFORM_OK) return 1;
    release_buffer(sound.buffer);
    return disable();
}

// Buffers go before their device. Released whatever `soundEnabled` says, so that a failure
// never strands a device or a buffer until the process ends.
void releaseSound(PanelSound &sound) {
    release_buffer(sound.buffer);
    release_device(sound.device);
}

}  // namespace

const char *host_window_class(const char *executable_path) {
    std::string name = executable_path ? executable_path : "";
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    if (name.size() >= 4 && name[3] == '2') return "MSCFSMAIN";
    if (!name.empty() && name[0] == 'C') return "MSCFSMAIN";
    return "FS98MAIN";
}

PLATFORM_WINDOW findHostWindow() {
    char path[4096];
    platform_executable_file_name(path, sizeof path);
    return platform_find_window(host_window_class(path), nullptr);
}

void owner_installed(PanelSound &sound, PLATFORM_MODULE module) {
    if (sound.owner_copies++ > 0) return;
    PLATFORM_WINDOW window = findHostWindow();
    if (createSoundDevice(window, sound.device)) loadWaveBuffer(sound.device, sound.buffer, sound.resource, module);
}

void owner_killed(PanelSound &sound) {
    if (sound.owner_copies > 0 && --sound.owner_copies > 0) return;
    releaseSound(sound);
}

void release_unless_owned(PanelSound &sound) {
    if (sound.owner_copies == 0) releaseSound(sound);
}

int playSound(PanelSound &sound, uint32_t flags) {
    if (!soundEnabled || !sound.buffer) return 0;
    return buffer_call(sound, platform_sound_play(sound.buffer, flags));
}

int stopSound(PanelSound &sound) {
    if (!soundEnabled || !sound.buffer) return 0;
    return buffer_call(sound, platform_sound_stop(sound.buffer));
}

int setSoundVolume(PanelSound &sound, int32_t volume) {
    if (!soundEnabled || !sound.buffer) return 0;
    return buffer_call(sound, platform_sound_set_volume(sound.buffer, volume));
}

int setSoundFrequency(PanelSound &sound, uint32_t frequency) {
    if (!soundEnabled || !sound.buffer) return 0;
    return buffer_call(sound, platform_sound_set_frequency(sound.buffer, frequency));
}

}  // namespace main_panel
