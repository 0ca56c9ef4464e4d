#include "audio/engine_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {
namespace {

constexpr double kSampleSeconds = 1.0 / Mixer::kOutputRate;

// What the sound is made from, kept within what the engine and the air can do (a token may hold
// anything a model or a script put there): beyond these the sound would not change, and far
// beyond them the synthesis would overflow. Not a number is nothing.
double within(double v, double most) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, most); }

double smoothstep(double x, double from, double to) {
    double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The factor of a one-pole low-pass at `hz`.
double lowpass_factor(double hz) { return 1.0 - std::exp(-2.0 * std::numbers::pi * hz * kSampleSeconds); }

}  // namespace

void EngineAirSound::set_inputs(const EngineSoundInputs &inputs) {
    from_ = to_;
    to_ = {within(inputs.rpm, 3000), within(inputs.manifold_mm, 1500), within(inputs.airspeed_kt, 250)};
}

EngineAirSound::Levels EngineAirSound::levels_of(const EngineSoundInputs &in) {
    Levels l;
    const double rpm = std::max(in.rpm, 0.0);
    // Fires from about 300 rev/min (idle is 550); the starter's 180 turns it without a bang.
    const double firing = smoothstep(rpm, 250, 450);
    // Idle's 300 mm Hg is a small charge; full throttle's 1050 a full one.
    const double boost = std::clamp((in.manifold_mm - 250) / 800, 0.0, 1.0);
    l.firing_rate = firing > 0 ? firing_rate(rpm) : 0;
    l.engine = firing * (0.2 + 0.45 * boost) * (0.5 + 0.5 * std::min(rpm / 2200, 1.2));
    l.roughness = 0.12 + 0.4 * std::clamp(1 - rpm / 1500, 0.0, 1.0);
    const double speed = std::max(in.airspeed_kt, 0.0);
    l.wind = 0.25 * std::min(speed * speed / (160.0 * 160.0), 1.5);
    l.wind_cutoff = 250 + 6 * speed;
    return l;
}

double EngineAirSound::noise() {
    // xorshift32: cheap, and the same sequence on every run
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return double(seed_) / 2147483648.0 - 1.0;
}

bool EngineAirSound::audible() const {
    const Levels a = levels_of(from_), b = levels_of(to_);
    const bool tail = firing_strength_ * std::exp(-since_firing_ * 30) > 1e-5 || std::fabs(engine_lowpass_) > 1e-6 ||
                      std::fabs(wind_lowpass_[0][1]) > 1e-6 || std::fabs(wind_lowpass_[1][1]) > 1e-6;
    return a.engine > 0 || b.engine > 0 || a.wind > 0 || b.wind > 0 || tail;
}

void EngineAirSound::add_to(float *stereo, size_t frames) {
    const Levels a = levels_of(from_), b = levels_of(to_);
    const double engine_smoothing = lowpass_factor(1800);  // the cowling and the cabin take the edge off
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i + 1) / double(frames);
        const double rate = a.firing_rate + (b.firing_rate - a.firing_rate) * t;
        const double level = a.engine + (b.engine - a.engine) * t;
        const double rough = a.roughness + (b.roughness - a.roughness) * t;
        if (rate > 0 && level > 0) {
            // The crankshaft's progress to the next firing, counted in firings so that a change
            // of revs speeds it up at once.
            to_next_ -= rate * kSampleSeconds;
            if (to_next_ <= 0) {  // the next cylinder fires
                since_firing_ = 0;
                firing_strength_ = level * (1 + rough * noise());
                ring_hz_ = (40 + 2.5 * rate) * (1 + 0.1 * rough * noise());
                to_next_ = std::max(to_next_ + 1 + 0.1 * rough * noise(), 0.0);
            }
        } else {
            to_next_ = 0;  // fires at once when it catches
        }
        since_firing_ += kSampleSeconds;
        // Each thump dies away within about a third of the gap to the next.
        const double decay = std::max(3 * rate, 30.0);
        const double envelope = firing_strength_ * std::exp(-since_firing_ * decay);
        const double thump = envelope * (std::sin(2 * std::numbers::pi * ring_hz_ * since_firing_) + 0.35 * noise());
        engine_lowpass_ += engine_smoothing * (thump - engine_lowpass_);

        const double wind = a.wind + (b.wind - a.wind) * t;
        const double k = lowpass_factor(a.wind_cutoff + (b.wind_cutoff - a.wind_cutoff) * t);
        for (int side = 0; side < 2; ++side) {
            double *pole = wind_lowpass_[side];
            pole[0] += k * (wind * noise() - pole[0]);
            pole[1] += k * (pole[0] - pole[1]);
            // Two poles leave little of white noise's loudness; the factor gives it back.
            stereo[2 * i + side] += float(engine_lowpass_ + pole[1] * 4);
        }
    }
}

}  // namespace host
