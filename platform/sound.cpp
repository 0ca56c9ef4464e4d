// Sound devices and buffers.
//
// Buffers hold their samples here; the host's mixer reads them (sound_host.h) and moves their
// play positions on. Every call is reported to the host's observer with the name of the module
// that made it, and may be made to fail on request, so tests can reach the modules' failure paths.

#include "platform/host_only/platform_host.h"
#include "platform/host_only/sound_host.h"
#include "platform/internal.h"

#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;
constexpr uint32_t kMinFrequency = 100, kMaxFrequency = 200000;
constexpr int32_t kSilence = -10000;

struct Device {
    PLATFORM_WINDOW window = 0;  // 0 until bound
};

struct Buffer {
    std::string resource;        // its name in traces
    bool primary = false;
    uint32_t flags = 0;
    uint16_t channels = 0, bits = 0;
    uint32_t format_rate = 0;
    std::vector<uint8_t> samples;
    uint32_t position = 0;
    uint32_t frequency = 0;      // 0: the format's rate
    int32_t volume = 0;
    bool playing = false, looping = false, lost = false;

    uint32_t frame_bytes() const { return uint32_t(channels) * bits / 8; }
};

struct Injection {
    PLATFORM_SOUND_OP op;
    std::optional<std::string> resource;
};

struct SoundState {
    std::map<uint32_t, Device> devices;
    std::map<uint32_t, Buffer> buffers;  // ordered by handle: creation order
    uint32_t next_device = 1, next_buffer = 1;
    std::vector<Injection> injections;
    PLATFORM_SOUND_OBSERVER observer = nullptr;
    void *observer_context = nullptr;
    PLATFORM_MODULE current_module = 0;
};

SoundState &state() {
    static SoundState instance;
    return instance;
}

const char *const kOpNames[PLATFORM_SOUND_OP_COUNT] = {
    "create", "bind", "buffer", "lock", "unlock", "position", "play",
    "stop", "volume", "frequency", "restore", "release", "close",
};

// The module a call came from (see sound_host.h).
struct Caller {
    PLATFORM_MODULE module = 0;
    std::string name = "host";
};

// The registered module whose code holds `address` (0 for none). Modules call many times a
// frame from the same few places: the answer is kept per address until a module comes or goes.
PLATFORM_MODULE module_at(const void *address) {
    static std::unordered_map<const void *, PLATFORM_MODULE> known;
    static uint64_t generation = 0;
    if (generation != platform_internal::module_generation()) {
        known.clear();
        generation = platform_internal::module_generation();
    }
    auto found = known.find(address);
    if (found != known.end()) return found->second;
    PLATFORM_MODULE module = 0;
    Dl_info info;
    if (dladdr(address, &info) && info.dli_fname) module = platform_module_handle(info.dli_fname);
    if (known.size() > 4096) known.clear();
    known.emplace(address, module);
    return module;
}

Caller caller_of(const void *return_address) {
    Caller c;
    c.module = module_at(return_address);
    if (!c.module) c.module = state().current_module;
    if (std::string name = platform_internal::module_name(c.module); !name.empty()) c.name = name;
    else c.module = 0;
    return c;
}

// Must be expanded in the exported function itself, so that it sees that function's caller.
#define CALLER() caller_of(__builtin_return_address(0))

// One call being answered: reports itself to the observer when it ends.
class Call {
public:
    Call(PLATFORM_SOUND_OP op, Caller caller) : caller_(std::move(caller)) {
        record_.op = op;
        record_.resource = "";
    }
    ~Call() {
        SoundState &s = state();
        if (!s.observer) return;
        record_.module = caller_.name.c_str();
        record_.resource = resource_.c_str();
        s.observer(&record_, s.observer_context);
    }
    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;

    const Caller &caller() const { return caller_; }
    void device(PLATFORM_SOUND_DEVICE d) { record_.device = d; }
    void buffer(PLATFORM_SOUND_BUFFER b, const std::string &resource) {
        record_.buffer = b;
        resource_ = resource;
    }
    void argument(int64_t a) { record_.argument = a; }

    // Answers the call with `result`; an injected failure first, when one was asked for.
    int32_t answer(int32_t result) { return record_.result = result; }
    bool injected_failure() {
        auto &list = state().injections;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->op != record_.op) continue;
            if (it->resource && strcasecmp(it->resource->c_str(), resource_.c_str()) != 0) continue;
            list.erase(it);
            record_.injected = 1;
            record_.result = PLATFORM_E_FAIL;
            return true;
        }
        return false;
    }

private:
    Caller caller_;
    PLATFORM_SOUND_CALL record_{};
    std::string resource_;
};

Buffer *find_buffer(PLATFORM_SOUND_BUFFER handle) {
    auto it = state().buffers.find(handle);
    return it == state().buffers.end() ? nullptr : &it->second;
}

// Starts a call on a buffer; nullptr (the call answered PLATFORM_E_INVALID) when the handle
// names none, or when it is primary and the operation needs samples.
Buffer *begin(Call &call, PLATFORM_SOUND_BUFFER handle, bool needs_samples = false) {
    Buffer *b = find_buffer(handle);
    if (b) call.buffer(handle, b->resource);
    if (!b || (needs_samples && b->primary)) {
        call.answer(PLATFORM_E_INVALID);
        return nullptr;
    }
    return b;
}

bool inside(const Buffer &b, const void *part, uint32_t length) {
    if (!part) return length == 0;
    const uint8_t *p = static_cast<const uint8_t *>(part), *start = b.samples.data();
    return p >= start && p <= start + b.samples.size() && length <= size_t(start + b.samples.size() - p);
}

// Reads the 14 bytes every PCM record has; the sample size follows from them.
bool read_format(const PLATFORM_WAVE_FORMAT *format, Buffer &b) {
    uint8_t raw[14];
    std::memcpy(raw, format, sizeof raw);
    auto u16 = [&](int at) { return uint16_t(raw[at] | raw[at + 1] << 8); };
    auto u32 = [&](int at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    uint16_t tag = u16(0), channels = u16(2), block_align = u16(12);
    uint32_t rate = u32(4);
    if (tag != PLATFORM_WAVE_FORMAT_PCM || (channels != 1 && channels != 2)) return false;
    if (block_align != channels && block_align != 2 * channels) return false;
    if (rate < kMinFrequency || rate > kMaxFrequency) return false;
    b.channels = channels;
    b.bits = uint16_t(8 * block_align / channels);
    b.format_rate = rate;
    return true;
}

// The platform takes a buffer's memory away: it stops and its contents are gone.
void lose(Buffer &b) {
    b.lost = true;
    b.playing = false;
    std::fill(b.samples.begin(), b.samples.end(), b.bits == 8 ? 0x80 : 0);
}

}  // namespace

extern "C" {

// ---- Devices -----------------------------------------------------------------------------------

int32_t platform_sound_create(PLATFORM_SOUND_DEVICE *device) {
    Call call(PLATFORM_SOUND_OP_CREATE, CALLER());
    if (device) *device = 0;
    if (call.injected_failure()) return PLATFORM_E_FAIL;
    if (!device) return call.answer(PLATFORM_E_INVALID);
    SoundState &s = state();
    *device = s.next_device++;
    s.devices[*device] = Device{};
    call.device(*device);
    return call.answer(PLATFORM_OK);
}

int32_t platform_sound_set_cooperative_level(PLATFORM_SOUND_DEVICE device, PLATFORM_WINDOW window, uint32_t level) {
    Call call(PLATFORM_SOUND_OP_BIND, CALLER());
    call.device(device);
    call.argument(window);
    auto it = state().devices.find(device);
    if (it == state().devices.end()) return call.answer(PLATFORM_E_INVALID);
    if (call.injected_failure()) return PLATFORM_E_FAIL;
    if (window == 0) return call.answer(PLATFORM_E_NO_WINDOW);
    if (!platform_internal::window_exists(window) || level == 0) return call.answer(PLATFORM_E_INVALID);
    it->second.window = window;
    return call.answer(PLATFORM_OK);
}

int32_t platform_sound_create_buffer(PLATFORM_SOUND_DEVICE device, const PLATFORM_BUFFER_DESC *desc,
                                     PLATFORM_SOUND_BUFFER *buffer) {
    Call call(PLATFORM_SOUND_OP_BUFFER, CALLER());
    call.device(device);
    if (buffer) *buffer = 0;
    SoundState &s = state();
    if (!buffer || !desc || !s.devices.count(device)) return call.answer(PLATFORM_E_INVALID);
    Buffer b;
    b.primary = (desc->flags & PLATFORM_BUFFER_PRIMARY) != 0;
    b.flags = desc->flags;
    uint32_t handle = s.next_buffer;
    std::string locked = platform_internal::last_locked_resource(call.caller().module);
    b.resource = b.primary ? "primary" : !locked.empty() ? locked : "buffer" + std::to_string(handle);
    call.buffer(0, b.resource);
    call.argument(desc->buffer_bytes);
    if (call.injected_failure()) return PLATFORM_E_FAIL;
    if (desc->record_size < 20) return call.answer(PLATFORM_E_INVALID);
    if (b.primary) {
        if (desc->buffer_bytes != 0 || desc->format) return call.answer(PLATFORM_E_INVALID);
    } else {
        if (!desc->format || !read_format(desc->format, b)) return call.answer(PLATFORM_E_INVALID);
        if (desc->buffer_bytes == 0 || desc->buffer_bytes > kMaxBufferBytes || desc->buffer_bytes % b.frame_bytes() != 0)
            return call.answer(PLATFORM_E_INVALID);
        // Fresh buffers are silent.
        b.samples.assign(desc->buffer_bytes, b.bits == 8 ? 0x80 : 0);
    }
    s.next_buffer++;
    s.buffers[handle] = std::move(b);
    *buffer = handle;
    call.buffer(handle, s.buffers[handle].resource);
    return call.answer(PLATFORM_OK);
}

uint32_t platform_sound_release_device(PLATFORM_SOUND_DEVICE device) {
    Call call(PLATFORM_SOUND_OP_RELEASE_DEVICE, CALLER());
    call.device(device);
    call.answer(state().devices.erase(device) ? PLATFORM_OK : PLATFORM_E_INVALID);
    return 0;
}

// ---- Buffers -----------------------------------------------------------------------------------

int32_t platform_sound_lock(PLATFORM_SOUND_BUFFER buffer, uint32_t offset, uint32_t bytes, void **part1,
                            uint32_t *length1, void **part2, uint32_t *length2, uint32_t flags) {
    Call call(PLATFORM_SOUND_OP_LOCK, CALLER());
    if (part1) *part1 = nullptr;
    if (length1) *length1 = 0;
    if (part2) *part2 = nullptr;
    if (length2) *length2 = 0;
    Buffer *b = begin(call, buffer, true);
    if (!b) return PLATFORM_E_INVALID;
    call.argument(bytes);
    if (call.injected_failure()) return PLATFORM_E_FAIL;
    uint32_t size = uint32_t(b->samples.size());
    if (flags & PLATFORM_LOCK_ENTIRE_BUFFER) {
        offset = 0;
        bytes = size;
    }
    if (!part1 || !length1 || bytes == 0 || bytes > size || offset >= size) return call.answer(PLATFORM_E_INVALID);
    uint32_t first = std::min(bytes, size - offset);
    if (first < bytes && (!part2 || !length2)) return call.answer(PLATFORM_E_INVALID);
    if (b->lost) return call.answer(PLATFORM_E_BUFFER_LOST);
    *part1 = b->samples.data() + offset;
    *length1 = first;
    if (first < bytes) {
        *part2 = b->samples.data();
        *length2 = bytes - first;
    }
    return call.answer(PLATFORM_OK);
}

int32_t platform_sound_unlock(PLATFORM_SOUND_BUFFER buffer, void *part1, uint32_t length1, void *part2, uint32_t length2) {
    Call call(PLATFORM_SOUND_OP_UNLOCK, CALLER());
    Buffer *b = begin(call, buffer, true);
    if (!b) return PLATFORM_E_INVALID;
    call.argument(int64_t(length1) + length2);
    if (call.injected_failure()) return PLATFORM_E_FAIL;
    if (!part1 || !inside(*b, part1, length1) || !inside(*b, part2, length2)) return call.answer(PLATFORM_E_INVALID);
    return call.answer(PLATFORM_OK);
}

int32_t platform_sound_set_position(PLATFORM_SOUND_BUFFER buffer, uint32_t position) {
    Call call(PLATFORM_SOUND_OP_POSITION, CALLER());
    Buffer *b = begin(call, buffer, true);
    if (!b) return PLATFORM_E_INVALID;
    call.argument(position);
    if (call.injected_failure()) return PLATFORM_E_FAIL;
    if (position >= b->samples.size()) return call.answer(PLATFORM_E_INVALID);
    b->position = position - position % b->frame_bytes();
    return call.answer(PLATFORM_OK);
}

int32_t platform_sound_play(PLATFORM_SOUND_BUFFER buffer, uint32_t flags) {
    Call call(PLATFORM_SOUND_OP_PLAY, CALLER());
    Buffer *b = begin(call, buffer);
    if (!b) return PLATFORM_E_INVALID;
    call.argument(flags);
    if (call.injected_failure()) return PLATFORM_E_FAIL;
    if (flags & ~PLATFORM_PLAY_LOOPING) return call.answer(PLATFORM_E_INVALID);
    if (b->lost) return call.answer(PLATFORM_E_BUFFER_LOST);
    b->playing = true;
    b->looping = (flags & PLATFORM_PLAY_LOOPING) != 0;
    return call.answer(PLATFORM_OK);
}

int32_t platform_sound_stop(PLATFORM_SOUND_BUFFER buffer) {
    Call call(PLATFORM_SOUND_OP_STOP, CALLER());
    Buffer *b = begin(call, buffer);
    if (!b) return PLATFORM_E_INVALID;
    if (call.injected_failure()) return PLATFORM_E_FAIL;
    b->playing = false;
    return call.answer(PLATFORM_OK);
}

int32_t platform_sound_set_volume(PLATFORM_SOUND_BUFFER buffer, int32_t volume) {
    Call call(PLATFORM_SOUND_OP_VOLUME, CALLER());
    Buffer *b = begin(call, buffer);
    if (!b) return PLATFORM_E_INVALID;
    call.argument(volume);
    if (call.injected_failure()) return PLATFORM_E_FAIL;
    if (!(b->flags & PLATFORM_BUFFER_CTRL_VOLUME)) return call.answer(PLATFORM_E_NO_CONTROL);
    if (volume > 0 || volume < kSilence) return call.answer(PLATFORM_E_INVALID);
    b->volume = volume;
    return call.answer(PLATFORM_OK);
}

int32_t platform_sound_set_frequency(PLATFORM_SOUND_BUFFER buffer, uint32_t frequency) {
    Call call(PLATFORM_SOUND_OP_FREQUENCY, CALLER());
    Buffer *b = begin(call, buffer, true);
    if (!b) return PLATFORM_E_INVALID;
    call.argument(frequency);
    if (call.injected_failure()) return PLATFORM_E_FAIL;
    if (!(b->flags & PLATFORM_BUFFER_CTRL_FREQUENCY)) return call.answer(PLATFORM_E_NO_CONTROL);
    if (frequency != 0 && (frequency < kMinFrequency || frequency > kMaxFrequency)) return call.answer(PLATFORM_E_INVALID);
    b->frequency = frequency;
    return call.answer(PLATFORM_OK);
}

int32_t platform_sound_restore(PLATFORM_SOUND_BUFFER buffer) {
    Call call(PLATFORM_SOUND_OP_RESTORE, CALLER());
    Buffer *b = begin(call, buffer);
    if (!b) return PLATFORM_E_INVALID;
    if (call.injected_failure()) return PLATFORM_E_FAIL;
    b->lost = false;
    return call.answer(PLATFORM_OK);
}

uint32_t platform_sound_release_buffer(PLATFORM_SOUND_BUFFER buffer) {
    Call call(PLATFORM_SOUND_OP_RELEASE_BUFFER, CALLER());
    if (begin(call, buffer)) {
        state().buffers.erase(buffer);
        call.answer(PLATFORM_OK);
    }
    return 0;
}

// ---- The host's side ---------------------------------------------------------------------------

const char *platform_sound_op_name(PLATFORM_SOUND_OP op) {
    return op >= 0 && op < PLATFORM_SOUND_OP_COUNT ? kOpNames[op] : nullptr;
}

PLATFORM_SOUND_OP platform_sound_op_named(const char *name) {
    for (int i = 0; name && i < PLATFORM_SOUND_OP_COUNT; ++i)
        if (std::strcmp(kOpNames[i], name) == 0) return PLATFORM_SOUND_OP(i);
    return PLATFORM_SOUND_OP_COUNT;
}

void platform_sound_set_observer(PLATFORM_SOUND_OBSERVER observer, void *context) {
    state().observer = observer;
    state().observer_context = context;
}

int32_t platform_sound_fail_next(PLATFORM_SOUND_OP op, const char *resource) {
    if (op < 0 || op > PLATFORM_SOUND_OP_RESTORE) return PLATFORM_E_INVALID;
    if (resource && (op == PLATFORM_SOUND_OP_CREATE || op == PLATFORM_SOUND_OP_BIND)) return PLATFORM_E_INVALID;
    Injection i{op, std::nullopt};
    if (resource) i.resource = resource;
    state().injections.push_back(std::move(i));
    return PLATFORM_OK;
}

void platform_sound_clear_failures(void) { state().injections.clear(); }

uint32_t platform_sound_lose(const char *resource) {
    uint32_t n = 0;
    for (auto &[handle, b] : state().buffers)
        if (resource && !b.primary && strcasecmp(b.resource.c_str(), resource) == 0) {
            lose(b);
            ++n;
        }
    return n;
}

int32_t platform_sound_lose_buffer(PLATFORM_SOUND_BUFFER buffer) {
    Buffer *b = find_buffer(buffer);
    if (!b || b->primary) return PLATFORM_E_INVALID;
    lose(*b);
    return PLATFORM_OK;
}

void platform_sound_set_current_module(PLATFORM_MODULE module) { state().current_module = module; }

uint32_t platform_sound_device_count(void) { return uint32_t(state().devices.size()); }

uint32_t platform_sound_buffers(PLATFORM_SOUND_BUFFER *handles, uint32_t capacity) {
    uint32_t i = 0;
    for (auto &[handle, b] : state().buffers) {
        if (handles && i < capacity) handles[i] = handle;
        ++i;
    }
    return i;
}

int32_t platform_sound_buffer_state(PLATFORM_SOUND_BUFFER buffer, PLATFORM_SOUND_BUFFER_STATE *out) {
    const Buffer *b = find_buffer(buffer);
    if (!b || !out) return PLATFORM_E_INVALID;
    *out = PLATFORM_SOUND_BUFFER_STATE{};
    out->handle = buffer;
    out->primary = b->primary;
    out->resource = b->resource.c_str();
    out->samples = b->samples.data();
    out->bytes = uint32_t(b->samples.size());
    out->channels = b->channels;
    out->bits = b->bits;
    out->format_rate = b->format_rate;
    out->frequency = b->frequency ? b->frequency : b->format_rate;
    out->volume = b->volume;
    out->position = b->position;
    out->playing = b->playing;
    out->looping = b->looping;
    out->lost = b->lost;
    return PLATFORM_OK;
}

int32_t platform_sound_advance(PLATFORM_SOUND_BUFFER buffer, uint32_t position, int32_t stopped) {
    Buffer *b = find_buffer(buffer);
    if (!b || b->primary || (!stopped && position >= b->samples.size())) return PLATFORM_E_INVALID;
    if (stopped) {
        b->playing = false;
        b->position = 0;
    } else {
        b->position = position - position % b->frame_bytes();
    }
    return PLATFORM_OK;
}

}  // extern "C"
