// engine_sound.h - the sound the host makes itself beside the modules' recordings: the engine
// and the air going past.
//
// The engine is a nine-cylinder four-stroke radial: it fires four and a half times a revolution,
// about 40 times a second at idle and 165 at 2200 rev/min. Each firing is a short exhaust thump
// whose strength follows the manifold pressure (the charge that burns) and the revs, and which
// differs a little from the last in strength and timing, more at low revs where a radial runs
// rough. Below about 300 rev/min the engine is turned by the starter or running down, not firing:
// the sound fades out there and is silent at rest (the starter's whine is the main module's own
// recording). The wind is noise whose loudness and brightness rise with the airspeed.
//
// Deterministic: the same inputs frame by frame give the same samples on every run (on one
// machine: a processor with fused multiply-adds rounds the filters' steps once, not twice).
//
// Cheap: a host frame of flight costs a few microseconds. Nothing is computed per sample that a
// recurrence can carry: a thump's ring is a two-term sine recurrence and its fall a factor, the
// filters' factors are worked out once a host frame, the noise is drawn for the whole frame at
// once, and a thump that has died below a 16-bit step is no longer computed.
#pragma once

#include "audio/mixer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

struct EngineSoundInputs {
    double rpm = 0;          // engine rev/min
    double manifold_mm = 0;  // manifold pressure, mm Hg
    double airspeed_kt = 0;  // indicated airspeed, knots
};

class EngineAirSound final : public SoundSource {
public:
    // What the next host frame sounds like; the frame glides from the last inputs to these.
    void set_inputs(const EngineSoundInputs &inputs);
    bool audible() const override;
    void add_to(float *stereo, size_t frames) override;

    // Firings a second at `rpm` (4.5 a revolution).
    static double firing_rate(double rpm) { return rpm / 60.0 * 4.5; }

private:
    struct Levels {
        double firing_rate = 0, engine = 0, roughness = 0, wind = 0, wind_cutoff = 0;
    };
    static Levels levels_of(const EngineSoundInputs &in);
    double noise();  // -1 .. 1, a fixed sequence
    // `count` values -1 .. 1 of another fixed sequence, sixteen independent streams side by side
    // so that the compiler draws them in vector instructions.
    void fill_noise(float *out, size_t count);
    // When in this frame the cylinders fire, and how hard: into firings_.
    void schedule_firings(const Levels &a, const Levels &b, size_t frames);
    template <bool Engine, bool Wind>
    void synthesise(const Levels &a, const Levels &b, float *stereo, size_t frames);
    // synthesise<> for what sounds this frame.
    void synthesise_any(bool engine, bool wind, const Levels &a, const Levels &b, float *stereo, size_t frames);

    EngineSoundInputs from_, to_;
    uint32_t seed_ = 0x9E3779B9u;
    uint32_t lanes_[16] = {0x2545F491u, 0x6A09E667u, 0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au, 0x510E527Fu,
                           0x9B05688Cu, 0x1F83D9ABu, 0x5BE0CD19u, 0xCBBB9D5Du, 0x629A292Au, 0x9159015Au,
                           0x152FECD8u, 0x67332667u, 0x8EB44A87u, 0xDB0C2E0Du};
    std::vector<float> noise_;  // this frame's: the thumps', the left wind's, the right wind's
    struct Firing {
        size_t at;       // the sample
        double strength;  // the thump's
        double ring_w;    // its stack's ring, radians a sample
    };
    std::vector<Firing> firings_;  // this frame's
    // The firing in progress: its envelope now, and its stack's ring as the last two values of
    // sin(n w), whose recurrence s(n) = 2 cos(w) s(n-1) - s(n-2) needs no sine per sample.
    double envelope_ = 0, ring_now_ = 0, ring_before_ = 0, ring_twice_cos_ = 0;
    double to_next_ = 0;  // firings to go to the next one (1 = a whole gap)
    double engine_lowpass_ = 0;
    double wind_lowpass_[2][2] = {{0, 0}, {0, 0}};  // two poles a side
};

}  // namespace host
