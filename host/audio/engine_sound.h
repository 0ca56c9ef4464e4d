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
// Deterministic: the same inputs frame by frame give the same samples on every run.
#pragma once

#include "audio/mixer.h"

#include <cstddef>
#include <cstdint>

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

    EngineSoundInputs from_, to_;
    uint32_t seed_ = 0x9E3779B9u;
    // The firing in progress: time since it began (s), its strength, its stack's ring (Hz).
    double since_firing_ = 1.0, firing_strength_ = 0, ring_hz_ = 0;
    double to_next_ = 0;  // firings to go to the next one (1 = a whole gap)
    double engine_lowpass_ = 0;
    double wind_lowpass_[2][2] = {{0, 0}, {0, 0}};  // two poles a side
};

}  // namespace host
