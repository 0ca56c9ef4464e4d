#include "audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {
namespace {

// One channel of sample frame `frame` as -1 .. 1.
float sample(const PLATFORM_SOUND_BUFFER_STATE &b, uint32_t frame, int channel) {
    uint32_t at = frame * b.channels * (b.bits / 8u) + uint32_t(channel) * (b.bits / 8u);
    if (b.bits == 8) return (float(b.samples[at]) - 128.0f) / 128.0f;
    return float(int16_t(uint16_t(b.samples[at] | b.samples[at + 1] << 8))) / 32768.0f;
}

// Four samples -1 .. 1 at a time (SSE2's width) as 16-bit samples.
using Floats = float __attribute__((vector_size(16)));
using Ints = int32_t __attribute__((vector_size(16)));
using Shorts = int16_t __attribute__((vector_size(8)));

// Rounded half away from zero, as lround does: the whole part, then one more where the part left
// over (exact in a float) is a half or more. Out of range is held at full scale; a sum that is not
// a number is silence (it never reaches a conversion, whose result would be undefined).
Ints rounded_samples(Floats x) {
    Floats v = x > -1.0f ? x : -1.0f;
    v = (v < 1.0f ? v : 1.0f) * 32767.0f;
    Ints whole = __builtin_convertvector(v, Ints);
    const Floats rest = v - __builtin_convertvector(whole, Floats);
    whole = whole - (rest >= 0.5f) + (rest <= -0.5f);  // a true comparison is -1
    return x == x ? whole : 0;
}

void to_samples(const float *in, int16_t *out, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    // Eight at a time: two fours narrowed to 16 bits in one instruction (they are within range,
    // so its saturation changes nothing).
    for (; i + 8 <= count; i += 8) {
        Floats x[2];
        std::memcpy(x, in + i, sizeof x);
        const Ints first = rounded_samples(x[0]), second = rounded_samples(x[1]);
        __m128i a, b;
        std::memcpy(&a, &first, sizeof a);
        std::memcpy(&b, &second, sizeof b);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packs_epi32(a, b));
    }
#endif
    for (; i + 4 <= count; i += 4) {
        Floats x;
        std::memcpy(&x, in + i, sizeof x);
        const Shorts samples = __builtin_convertvector(rounded_samples(x), Shorts);
        std::memcpy(out + i, &samples, sizeof samples);
    }
    for (; i < count; ++i) {
        const float x = in[i];
        float v = x > -1.0f ? x : -1.0f;
        v = (v < 1.0f ? v : 1.0f) * 32767.0f;
        const int32_t whole = int32_t(v);
        const float rest = v - float(whole);
        out[i] = x == x ? int16_t(whole + (rest >= 0.5f) - (rest <= -0.5f)) : 0;
    }
}

}  // namespace

void Mixer::add_sink(AudioSink *sink) {
    if (sink && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

void Mixer::remove_sink(AudioSink *sink) { std::erase(sinks_, sink); }

void Mixer::add_source(SoundSource *source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Mixer::remove_source(SoundSource *source) { std::erase(sources_, source); }

double Mixer::gain(int32_t volume) {
    if (volume <= -10000) return 0.0;
    return std::pow(10.0, std::min(volume, 0) / 2000.0);  // hundredths of a dB: 20 log10(a) = v / 100
}

void Mixer::mix_frame() {
    frame_.resize(2 * kFramesPerHostFrame);
    mix(frame_.data(), kFramesPerHostFrame);
    for (AudioSink *s : sinks_) s->write(frame_.data(), kFramesPerHostFrame);
}

void Mixer::mix(int16_t *out, size_t count) {
    handles_.resize(platform_sound_buffers(nullptr, 0));
    handles_.resize(platform_sound_buffers(handles_.data(), uint32_t(handles_.size())));
    std::map<PLATFORM_SOUND_BUFFER, Cursor> still_playing;
    bool mixed = false;
    for (PLATFORM_SOUND_BUFFER h : handles_) {
        PLATFORM_SOUND_BUFFER_STATE b;
        if (platform_sound_buffer_state(h, &b) != PLATFORM_OK) continue;
        if (!b.playing || b.lost || b.primary || b.bytes == 0) continue;
        Cursor cursor = cursors_.count(h) ? cursors_[h] : Cursor{};
        if (cursor.position != b.position) cursor = Cursor{b.position, 0};
        if (!mixed) sum_.assign(2 * count, 0.0f);  // the first sound: start from silence
        mix_buffer(b, cursor, sum_.data(), count);
        mixed = true;
        if (platform_sound_buffer_state(h, &b) == PLATFORM_OK && b.playing) still_playing[h] = cursor;
    }
    cursors_ = std::move(still_playing);
    for (SoundSource *source : sources_) {
        if (!source->audible()) continue;
        if (!mixed) sum_.assign(2 * count, 0.0f);
        source->add_to(sum_.data(), count);
        mixed = true;
    }
    if (!mixed) {  // silence: nothing to convert
        std::fill(out, out + 2 * count, int16_t(0));
        return;
    }
    to_samples(sum_.data(), out, 2 * count);
}

void Mixer::mix_buffer(const PLATFORM_SOUND_BUFFER_STATE &b, Cursor &cursor, float *out, size_t count) {
    const uint32_t frame_bytes = b.channels * (b.bits / 8u);
    const uint32_t frames = b.bytes / frame_bytes;
    const double step = double(b.frequency) / kOutputRate;
    const float g = float(gain(b.volume));
    uint32_t frame = cursor.position / frame_bytes;
    double fraction = cursor.fraction;
    for (size_t i = 0; i < count; ++i) {
        uint32_t next = frame + 1 < frames ? frame + 1 : b.looping ? 0 : frame;
        float t = float(fraction);
        for (int side = 0; side < 2; ++side) {
            int channel = b.channels == 2 ? side : 0;
            float a = sample(b, frame, channel), c = sample(b, next, channel);
            out[2 * i + side] += g * (a + (c - a) * t);
        }
        fraction += step;
        uint32_t whole = uint32_t(fraction);
        fraction -= whole;
        if (uint64_t(frame) + whole < frames) {
            frame += whole;
            continue;
        }
        if (!b.looping) {
            platform_sound_advance(b.handle, 0, 1);  // played to its end: it stops and rewinds
            return;
        }
        frame = uint32_t((uint64_t(frame) + whole) % frames);
    }
    cursor = Cursor{frame * frame_bytes, fraction};
    platform_sound_advance(b.handle, cursor.position, 0);
}

}  // namespace host
