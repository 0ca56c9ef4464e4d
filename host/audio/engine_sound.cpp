#include "audio/engine_sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace host {
namespace {

constexpr double kSampleSeconds = 1.0 / Mixer::kOutputRate;
// A tenth of a 16-bit step: a thump or a filter's tail below it is no longer computed.
constexpr double kNegligible = 3e-6;

// What the sound is made from, kept within what the engine and the air can do (a token may hold
// anything a model or a script put there): beyond these the sound would not change, and far
// beyond them the synthesis would overflow. Not a number is nothing.
double within(double v, double most) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, most); }

double smoothstep(double x, double from, double to) {
    double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// What a one-pole low-pass at `hz` keeps of its last value each sample.
double lowpass_keep(double hz) { return std::exp(-2.0 * std::numbers::pi * hz * kSampleSeconds); }

// What a thump keeps of itself each sample at `firing_rate`: it dies away within about a third
// of the gap to the next.
double thump_keep(double firing_rate) { return std::exp(-std::max(3 * firing_rate, 30.0) * kSampleSeconds); }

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

// Sixteen streams as vectors of eight: each stream's next value waits on its last through six
// shifts and exclusive ors, so sixteen of them keep the processor busy where eight left it
// waiting; with AVX2 a vector is one instruction, without it two.
__attribute__((target_clones("avx2", "default"))) void EngineAirSound::fill_noise(float *out, size_t count) {
    using Lanes = uint32_t __attribute__((vector_size(32)));
    using Signed = int32_t __attribute__((vector_size(32)));
    using Values = float __attribute__((vector_size(32)));
    Lanes s[2];
    std::memcpy(s, lanes_, sizeof s);
    size_t i = 0;
    for (; i + 16 <= count; i += 16)
        for (int half = 0; half < 2; ++half) {
            Lanes &l = s[half];
            l ^= l << 13;
            l ^= l >> 17;
            l ^= l << 5;
            const Values v = __builtin_convertvector(Signed(l), Values) * (1.0f / 2147483648.0f);
            std::memcpy(out + i + 8 * half, &v, sizeof v);
        }
    std::memcpy(lanes_, s, sizeof s);
    for (; i < count; ++i) out[i] = float(noise());
}

bool EngineAirSound::audible() const {
    const Levels a = levels_of(from_), b = levels_of(to_);
    const bool tail = envelope_ != 0 || engine_lowpass_ != 0 || wind_lowpass_[0][0] != 0 || wind_lowpass_[0][1] != 0 ||
                      wind_lowpass_[1][0] != 0 || wind_lowpass_[1][1] != 0;
    return a.engine > 0 || b.engine > 0 || a.wind > 0 || b.wind > 0 || tail;
}

void EngineAirSound::add_to(float *stereo, size_t frames) {
    const Levels a = levels_of(from_), b = levels_of(to_);
    const bool engine = a.engine > 0 || b.engine > 0 || envelope_ != 0 || engine_lowpass_ != 0;
    const bool wind = a.wind > 0 || b.wind > 0 || wind_lowpass_[0][0] != 0 || wind_lowpass_[0][1] != 0 ||
                      wind_lowpass_[1][0] != 0 || wind_lowpass_[1][1] != 0;
    noise_.resize(3 * frames);
    fill_noise(noise_.data(), (engine ? frames : 0) + (wind ? 2 * frames : 0));
    if (engine) schedule_firings(a, b, frames);
    else to_next_ = 0;  // not firing all frame: fires at once when it catches
    synthesise_any(engine, wind, a, b, stereo, frames);

    // What has died away stops here, so that silence costs nothing.
    if (envelope_ < kNegligible) envelope_ = 0;
    if (envelope_ == 0 && std::fabs(engine_lowpass_) < kNegligible) engine_lowpass_ = 0;
    if (b.wind == 0)
        for (auto &side : wind_lowpass_)
            if (std::fabs(side[0]) < kNegligible && std::fabs(side[1]) < kNegligible) side[0] = side[1] = 0;
}

void EngineAirSound::schedule_firings(const Levels &a, const Levels &b, size_t frames) {
    // Sample i of the frame hears the inputs glided a fraction (i + 1) / frames of the way.
    const double n = double(frames);
    auto glide = [n](double from, double to, size_t i) { return from + (to - from) * (double(i + 1) / n); };
    auto fires = [&](size_t i) { return glide(a.firing_rate, b.firing_rate, i) > 0 && glide(a.engine, b.engine, i) > 0; };
    firings_.clear();
    // The samples at which the engine fires at all: all, none, or (revs and charge each gliding
    // one way) those from a first one or up to a last one.
    size_t on = 0, off = frames;
    const bool first = fires(0), last = fires(frames - 1);
    if (!first && !last) {
        to_next_ = 0;
        return;
    }
    if (first != last) {
        size_t lo = 0, hi = frames - 1;  // fires(lo) == first, fires(hi) == last
        while (hi - lo > 1) {
            const size_t mid = lo + (hi - lo) / 2;
            (fires(mid) == first ? lo : hi) = mid;
        }
        if (first) off = hi;
        else on = hi;
    }
    // The crankshaft's progress to the next firing, counted in firings so that a change of revs
    // speeds it up at once: each sample takes rate / 44100 of a firing. Over m samples from i,
    // the rate gliding by `slope` a sample, that is m r(i) + slope m (m - 1) / 2.
    double to_next = on > 0 ? 0 : to_next_;  // fires at once when it catches
    const double slope = (b.firing_rate - a.firing_rate) / n;
    for (size_t i = on; i < off;) {
        const double rate = glide(a.firing_rate, b.firing_rate, i);
        auto taken = [&](double m) { return kSampleSeconds * (m * rate + slope * m * (m - 1) / 2); };
        // The least m with taken(m) >= to_next: the root of the quadratic, then made exact.
        const double need = std::max(to_next, 0.0) / kSampleSeconds, linear = rate - slope / 2;
        double m = 1;
        if (need > 0) {
            const double disc = linear * linear + 2 * slope * need;
            m = disc < 0 ? double(off - i) + 1 : std::ceil(2 * need / (linear + std::sqrt(disc)));
            m = std::clamp(m, 1.0, double(off - i) + 1);
            while (m > 1 && taken(m - 1) >= to_next) --m;
            while (m <= double(off - i) && taken(m) < to_next) ++m;
        }
        if (m > double(off - i)) {  // no firing before the frame ends or the engine stops
            to_next -= taken(double(off - i));
            break;
        }
        const size_t at = i + size_t(m) - 1;
        to_next -= taken(m);
        const double level = glide(a.engine, b.engine, at), rough = glide(a.roughness, b.roughness, at);
        const double at_rate = glide(a.firing_rate, b.firing_rate, at);
        Firing f;
        f.at = at;
        f.strength = level * (1 + rough * noise());
        const double ring_hz = (40 + 2.5 * at_rate) * (1 + 0.1 * rough * noise());
        f.ring_w = 2 * std::numbers::pi * ring_hz * kSampleSeconds;
        firings_.push_back(f);
        to_next = std::max(to_next + 1 + 0.1 * rough * noise(), 0.0);
        i = at + 1;
    }
    to_next_ = off < frames ? 0 : to_next;  // stopped firing before the end: fires at once when it catches
}

namespace {

// The two sides of the wind as one pair of lanes, so that both filters take one instruction.
using Pair = double __attribute__((vector_size(16)));
using Floats2 = float __attribute__((vector_size(8)));

}  // namespace

template <bool Engine, bool Wind>
__attribute__((always_inline)) inline void EngineAirSound::synthesise(const Levels &a, const Levels &b, float *stereo, size_t frames) {
    const double n = double(frames);
    const float *thump_noise = noise_.data();
    const float *wind_noise = noise_.data() + (Engine ? frames : 0);
    // The cowling and the cabin take the edge off the thumps.
    const double engine_keep = lowpass_keep(1800), engine_take = 1 - engine_keep;
    // The wind's filter at the frame's middle cutoff; its loudness glides to the frame's.
    const double take = 1 - lowpass_keep((a.wind_cutoff + b.wind_cutoff) / 2), kept = 1 - take;
    double gain = take * a.wind;
    const double gain_step = take * (b.wind - a.wind) / n;
    Pair pole0 = {wind_lowpass_[0][0], wind_lowpass_[1][0]}, pole1 = {wind_lowpass_[0][1], wind_lowpass_[1][1]};
    double lowpass = engine_lowpass_, envelope = envelope_;
    double ring_now = ring_now_, ring_before = ring_before_, ring_twice_cos = ring_twice_cos_;
    size_t next = 0;  // the next of firings_
    for (size_t from = 0; from < frames;) {
        size_t to = frames;
        double keep = 1;
        if constexpr (Engine) {
            if (next < firings_.size() && firings_[next].at == from) {  // the next cylinder fires
                const Firing &f = firings_[next++];
                envelope = f.strength;
                ring_twice_cos = 2 * std::cos(f.ring_w);
                ring_now = 0;                   // sin(0 w)
                ring_before = -std::sin(f.ring_w);  // sin(-w)
            }
            if (next < firings_.size()) to = firings_[next].at;
            // Each thump dies away within about a third of the gap to the next.
            keep = thump_keep(a.firing_rate + (b.firing_rate - a.firing_rate) * (double(from + 1) / n));
        }
        for (size_t i = from; i < to; ++i) {
            double thumps = 0;
            if constexpr (Engine) {
                envelope *= keep;
                const double ring = ring_twice_cos * ring_now - ring_before;
                ring_before = ring_now;
                ring_now = ring;
                const double thump = envelope * (ring + 0.35 * double(thump_noise[i]));
                lowpass = lowpass * engine_keep + engine_take * thump;
                thumps = lowpass;
            }
            Pair out = {thumps, thumps};
            if constexpr (Wind) {
                gain += gain_step;
                const Pair noise = {double(wind_noise[2 * i]), double(wind_noise[2 * i + 1])};
                pole0 = pole0 * kept + gain * noise;
                pole1 = pole1 * kept + take * pole0;
                // Two poles leave little of white noise's loudness; the factor gives it back.
                out += pole1 * 4;
            }
            // Both sides at once: one conversion, one load, one add and one store.
            Floats2 mixed;
            std::memcpy(&mixed, stereo + 2 * i, sizeof mixed);
            mixed += __builtin_convertvector(out, Floats2);
            std::memcpy(stereo + 2 * i, &mixed, sizeof mixed);
        }
        from = to;
    }
    engine_lowpass_ = lowpass;
    envelope_ = envelope;
    ring_now_ = ring_now;
    ring_before_ = ring_before;
    ring_twice_cos_ = ring_twice_cos;
    wind_lowpass_[0][0] = pole0[0];
    wind_lowpass_[1][0] = pole0[1];
    wind_lowpass_[0][1] = pole1[0];
    wind_lowpass_[1][1] = pole1[1];
}

// Each sample waits on its filters' last values through a multiply and an add; a processor with
// fused multiply-adds (AVX2's generation) does each in one step, at half the wait: a copy of the
// synthesis made for it is taken where it can run, with each multiply-add rounded once.
#pragma GCC push_options
#pragma GCC optimize("fp-contract=fast")
__attribute__((target_clones("arch=x86-64-v3", "default"))) void EngineAirSound::synthesise_any(
    bool engine, bool wind, const Levels &a, const Levels &b, float *stereo, size_t frames) {
    if (engine && wind) synthesise<true, true>(a, b, stereo, frames);
    else if (engine) synthesise<true, false>(a, b, stereo, frames);
    else if (wind) synthesise<false, true>(a, b, stereo, frames);
}
#pragma GCC pop_options

}  // namespace host
