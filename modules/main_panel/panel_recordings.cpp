#include "main_panel/panel_recordings.h"

#include "artwork/wav.h"

#include <cmath>

namespace main_panel::recordings {
namespace {

uint8_t to_unsigned8(double sample) {
    const double clamped = sample > 1 ? 1 : sample < -1 ? -1 : sample;
    return uint8_t(std::lround(128 + 127 * clamped));
}

std::vector<uint8_t> encode(const WaveSpec &spec, const std::vector<uint8_t> &samples) {
    return artwork::encode_wav_pcm8(samples, {.sample_rate = spec.rate, .channels = spec.channels});
}

}  // namespace

std::vector<uint8_t> click_wave() {
    // A sharp snap, then the lever ringing against its stop.
    std::vector<uint8_t> out(kClick.data_bytes);
    uint32_t noise = 12345;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = double(n) / kClick.rate;
        noise = noise * 1664525u + 1013904223u;
        const double white = double(noise >> 8) / double(1u << 24) * 2 - 1;
        const double snap = white * std::exp(-t * 900);
        const double ring = 0.5 * std::sin(2 * M_PI * 2900 * t) * std::exp(-t * 160);
        out[n] = to_unsigned8(0.9 * snap + ring);
    }
    return encode(kClick, out);
}

std::vector<uint8_t> starter_whine_wave() {
    const size_t frames = kStarterWhine.data_bytes;
    std::vector<uint8_t> out(frames);
    // Whole cycles per loop for each partial: a 600 Hz whine with gear harmonics and a rumble.
    const struct { int cycles; double level; } partials[] = {{1705, 0.42}, {3410, 0.22}, {5115, 0.12}, {852, 0.16}, {284, 0.1}};
    for (size_t n = 0; n < frames; ++n) {
        const double phase = 2 * M_PI * double(n) / double(frames);
        double s = 0;
        for (const auto &p : partials) s += p.level * std::sin(p.cycles * phase);
        s *= 1 + 0.15 * std::sin(71 * phase);  // a slow beat of the gears
        out[n] = to_unsigned8(s);
    }
    return encode(kStarterWhine, out);
}

std::vector<uint8_t> marker_tone_wave() {
    const size_t frames = kMarkerTone.data_bytes / kMarkerTone.channels;
    std::vector<uint8_t> out;
    out.reserve(kMarkerTone.data_bytes);
    const double seconds = double(frames) / kMarkerTone.rate;
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kMarkerTone.rate;
        const double at = t / seconds;  // 0 to 1 through the loop: dot, gap, dash, gap
        const bool keyed = (at < 0.2) || (at >= 0.34 && at < 0.86);
        const double s = keyed ? 0.6 * std::sin(2 * M_PI * 1300 * t) : 0;
        out.push_back(to_unsigned8(s));
        out.push_back(to_unsigned8(s));
    }
    return encode(kMarkerTone, out);
}

}  // namespace main_panel::recordings
