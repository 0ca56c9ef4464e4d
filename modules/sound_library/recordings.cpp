// Both sounds are built the same way: a few impacts, each a burst of noise that excites a handful
// of decaying resonances (the metal or plastic parts ringing) over a low thump of the panel.
#include "sound_library/recordings.h"

#include "artwork/wav.h"

#include <algorithm>
#include <cmath>

namespace recordings {
namespace {

struct Resonance {
    double hertz;
    double decay_ms;  // time for the ringing to fall to 1/e
    double level;
};

struct Impact {
    double at_ms;
    double level;
    double noise_decay_ms;
    std::vector<Resonance> ringing;
};

// A fixed noise source, so that every build carries the very same samples.
class Noise {
public:
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_ = 0x2545F491u;
};

std::vector<int16_t> synthesise(uint32_t rate, uint32_t bytes, const std::vector<Impact> &impacts) {
    const size_t count = bytes / 2;
    std::vector<double> mix(count, 0.0);
    Noise noise;
    for (const Impact &impact : impacts) {
        const size_t start = size_t(impact.at_ms * rate / 1000.0);
        double smoothed = 0.0;
        for (size_t i = start; i < count; ++i) {
            const double t = double(i - start) / rate;
            const double ms = t * 1000.0;
            // Slightly smoothed noise: the strike itself, brightest in its first millisecond.
            smoothed += 0.6 * (noise.next() - smoothed);
            double v = smoothed * std::exp(-ms / impact.noise_decay_ms);
            for (const Resonance &r : impact.ringing)
                v += r.level * std::exp(-ms / r.decay_ms) * std::sin(2.0 * M_PI * r.hertz * t);
            mix[i] += impact.level * v;
        }
    }
    // The last few milliseconds fade to silence, so that the sound ends without a click.
    const size_t fade = std::min<size_t>(count, rate * 8 / 1000);
    for (size_t k = 0; k < fade; ++k) mix[count - 1 - k] *= double(k) / double(fade);

    double peak = 0.0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    std::vector<int16_t> samples(count);
    const double gain = peak > 0.0 ? 0.8 * 32767.0 / peak : 0.0;
    for (size_t i = 0; i < count; ++i) samples[i] = int16_t(std::lround(mix[i] * gain));
    return samples;
}

}  // namespace

std::vector<uint8_t> toggle_switch_wave() {
    const std::vector<Impact> impacts = {
        // The lever leaves its detent: a sharp metallic snap over a dull thump ("tum").
        {1.0, 1.0, 1.2, {{180, 22, 0.55}, {1650, 14, 0.35}, {2900, 9, 0.45}, {4700, 5, 0.25}}},
        // It hits the far stop a moment later, lighter and a little lower.
        {16.0, 0.5, 0.9, {{160, 18, 0.45}, {1500, 10, 0.3}, {2600, 7, 0.35}, {4300, 4, 0.2}}},
    };
    artwork::WavOptions options;
    options.sample_rate = kToggleSwitchRate;
    return artwork::encode_wav_pcm16(synthesise(kToggleSwitchRate, kToggleSwitchBytes, impacts), options);
}

std::vector<uint8_t> push_button_wave() {
    const std::vector<Impact> impacts = {
        // The cap strikes its seat: a short plastic click, duller than a switch.
        {0.5, 1.0, 0.8, {{420, 9, 0.5}, {1200, 7, 0.4}, {2300, 4, 0.3}}},
        // A small bounce of the contact spring.
        {9.0, 0.3, 0.6, {{1250, 5, 0.4}, {2400, 3, 0.25}}},
    };
    artwork::WavOptions options;
    options.sample_rate = kPushButtonRate;
    options.fact_chunk = true;
    return artwork::encode_wav_pcm16(synthesise(kPushButtonRate, kPushButtonBytes, impacts), options);
}

}  // namespace recordings
