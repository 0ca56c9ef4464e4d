// Test.SoundProbe: a test-only module that drives the platform's sound layer the way the panel's
// modules do, so that scripts can watch its calls in the trace and make them fail.
//
// At install it binds a device to the host window, reads the wave resource "PING" (type "WAV")
// with a memory file, and loads it into a buffer. Scripts drive the rest through the gauge
// callback with these service ids (the datum is the argument):
//   100 play (datum: play flags; a lost buffer is restored, refilled and played again)
//   101 volume   102 frequency   103 stop   104 release buffer and device
//   105 make a primary buffer, play it looping and release it at once
#include "framework/standard_routines.h"
#include "platform/platform.h"
#include "platform/sound.h"

#include <cstring>
#include <vector>

namespace {

enum ProbeService { kPlay = 100, kVolume = 101, kFrequency = 102, kStop = 103, kRelease = 104, kPrimary = 105 };

PLATFORM_SOUND_DEVICE device = 0;
PLATFORM_SOUND_BUFFER buffer = 0;
PLATFORM_WAVE_FORMAT format{};
std::vector<uint8_t> samples;

// The format and samples of "PING", read through a memory file.
bool read_wave() {
    PLATFORM_MODULE self = platform_module_handle("Test.SoundProbe.gau");
    PLATFORM_RESOURCE res = platform_find_resource_named(self, "WAV", "PING");
    const void *bytes = platform_lock_resource(platform_load_resource(self, res));
    if (!bytes) return false;
    PLATFORM_MEMFILE file = platform_memfile_open(bytes, platform_resource_size(self, res));
    PLATFORM_CHUNK wave{}, fmt{}, data{};
    wave.form = PLATFORM_FOURCC('W', 'A', 'V', 'E');
    fmt.id = PLATFORM_FOURCC('f', 'm', 't', ' ');
    data.id = PLATFORM_FOURCC('d', 'a', 't', 'a');
    bool ok = platform_memfile_descend(file, &wave, nullptr, PLATFORM_FIND_RIFF) == PLATFORM_OK &&
              platform_memfile_descend(file, &fmt, &wave, PLATFORM_FIND_CHUNK) == PLATFORM_OK &&
              platform_memfile_read(file, &format, 16) == 16 && platform_memfile_ascend(file, &fmt) == PLATFORM_OK &&
              platform_memfile_descend(file, &data, &wave, PLATFORM_FIND_CHUNK) == PLATFORM_OK;
    if (ok) {
        samples.resize(data.size);
        ok = platform_memfile_read(file, samples.data(), int32_t(data.size)) == int32_t(data.size);
    }
    platform_memfile_close(file);
    return ok;
}

bool fill() {
    void *p1, *p2;
    uint32_t l1, l2;
    if (platform_sound_lock(buffer, 0, uint32_t(samples.size()), &p1, &l1, &p2, &l2, 0) != PLATFORM_OK) return false;
    std::memcpy(p1, samples.data(), l1);
    if (l2) std::memcpy(p2, samples.data() + l1, l2);
    return platform_sound_unlock(buffer, p1, l1, p2, l2) == PLATFORM_OK;
}

void open_sound() {
    if (platform_sound_create(&device) != PLATFORM_OK) return;
    if (platform_sound_set_cooperative_level(device, platform_find_window("FS98MAIN", nullptr),
                                             PLATFORM_COOPERATIVE_NORMAL) != PLATFORM_OK) {
        platform_sound_release_device(device);
        device = 0;
        return;
    }
    if (!read_wave()) return;
    PLATFORM_BUFFER_DESC desc{20, 0xE2, uint32_t(samples.size()), 0, &format};
    if (platform_sound_create_buffer(device, &desc, &buffer) != PLATFORM_OK) return;
    if (!fill() || platform_sound_set_position(buffer, 0) != PLATFORM_OK) {
        platform_sound_release_buffer(buffer);
        buffer = 0;
    }
}

void close_sound() {
    if (buffer) platform_sound_release_buffer(buffer);
    if (device) platform_sound_release_device(device);
    buffer = device = 0;
}

void play(uint32_t flags) {
    platform_sound_set_position(buffer, 0);
    if (platform_sound_play(buffer, flags) != PLATFORM_E_BUFFER_LOST) return;
    if (platform_sound_restore(buffer) == PLATFORM_OK && fill()) {
        platform_sound_set_position(buffer, 0);
        platform_sound_play(buffer, flags);
    }
}

void play_primary() {
    PLATFORM_BUFFER_DESC desc{20, PLATFORM_BUFFER_PRIMARY, 0, 0, nullptr};
    PLATFORM_SOUND_BUFFER primary = 0;
    if (platform_sound_create_buffer(device, &desc, &primary) != PLATFORM_OK) return;
    platform_sound_play(primary, PLATFORM_PLAY_LOOPING);
    platform_sound_release_buffer(primary);
}

void probe_callback(GAUGEHDR *, int32_t service, uint32_t datum) {
    switch (service) {
    case PANEL_SERVICE_PRE_INSTALL: open_sound(); break;
    case PANEL_SERVICE_PRE_KILL: close_sound(); break;
    case kPlay: if (buffer) play(datum); break;
    case kVolume: if (buffer) platform_sound_set_volume(buffer, int32_t(datum)); break;
    case kFrequency: if (buffer) platform_sound_set_frequency(buffer, datum); break;
    case kStop: if (buffer) platform_sound_stop(buffer); break;
    case kRelease: close_sound(); break;
    case kPrimary: if (device) play_primary(); break;
    default: break;
    }
}

extern GAUGEHDR probe_header;

ELEMENT_STATIC_IMAGE_RECORD face = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = 1, .gauge = &probe_header, .draw_flags = 0x3},
};
ELEMENT_HEADER *probe_elements[] = {&face.header, nullptr};

GAUGEHDR probe_header = gauge::header_700<&probe_header>("SoundProbe", probe_elements, 20, nullptr, probe_callback);

}  // namespace

DEFINE_GAUGE_MODULE(&probe_header)
