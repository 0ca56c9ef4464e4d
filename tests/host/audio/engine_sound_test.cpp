// The engine and the wind the host adds to the modules' sounds: heard in the WAV of a script that
// pins the engine's and the air's tokens, phase by phase.
#include "audio/engine_sound.h"
#include "wav_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr size_t kPhaseFrames = 2 * host::Mixer::kOutputRate;  // each phase: two seconds

// One phase: rev/min, manifold pressure in mm Hg, airspeed in knots.
struct Phase {
    double rpm, manifold_mm, airspeed_kt;
};

std::string script_of(const std::vector<Phase> &phases) {
    std::string s = "aircraft none\n";
    for (const Phase &p : phases)
        s += "set 390 " + std::to_string(p.rpm) + "\nset 391 " + std::to_string(p.manifold_mm / 0.359144) + "\nset 61 " +
             std::to_string(p.airspeed_kt) + "\nframe 36\n";
    return s;
}

// The RMS of the left channel over the second half of phase n (the first glides in).
double level(const std::vector<int16_t> &s, size_t n) {
    double sum = 0;
    const size_t from = n * kPhaseFrames + kPhaseFrames / 2, to = (n + 1) * kPhaseFrames;
    for (size_t i = from; i < to; ++i) sum += double(s[2 * i]) * s[2 * i];
    return std::sqrt(sum / double(to - from)) / 32768.0;
}

// The repetition rate of the sound over that half: the first lag at which its envelope's
// autocorrelation (the envelope rectified and averaged over 2 ms) comes within 80% of its
// highest, past the lags where the envelope is merely like itself (before the autocorrelation
// first falls below zero). The first such peak, since every multiple of the period repeats too.
double pulse_rate(const std::vector<int16_t> &s, size_t n) {
    const size_t from = n * kPhaseFrames + kPhaseFrames / 2, count = kPhaseFrames / 2;
    const size_t window = 88;
    std::vector<double> envelope(count);
    double running = 0, mean = 0;
    for (size_t i = 0; i < count; ++i) {
        running += std::fabs(double(s[2 * (from + i)]));
        if (i >= window) running -= std::fabs(double(s[2 * (from + i - window)]));
        envelope[i] = running;
        mean += running / double(count);
    }
    for (double &e : envelope) e -= mean;
    auto autocorrelation = [&](size_t lag) {
        double sum = 0;
        for (size_t i = 0; i + lag < count; ++i) sum += envelope[i] * envelope[i + lag];
        return sum / double(count - lag);
    };
    size_t lag = 1;
    while (lag < count / 2 && autocorrelation(lag) > 0) ++lag;
    std::vector<double> a;
    const size_t first = lag, last = host::Mixer::kOutputRate / 20;
    for (; lag <= last; ++lag) a.push_back(autocorrelation(lag));
    const double highest = *std::max_element(a.begin(), a.end());
    for (size_t i = 1; i + 1 < a.size(); ++i)
        if (a[i] >= 0.8 * highest && a[i] >= a[i - 1] && a[i] >= a[i + 1])
            return double(host::Mixer::kOutputRate) / double(first + i);
    return 0;
}

// Runs phases of two seconds whose tokens are pinned straight into the host's store, so that
// they may hold what no script can write (NaN, infinities); returns the WAV's samples.
std::vector<int16_t> run_pinned_into_wav(const std::vector<Phase> &phases, const std::string &name) {
    return run_into_wav(name, [&](host::Host &panel, host::ScriptRunner &runner, const std::ostringstream &err) {
        std::istringstream none("aircraft none\n");
        EXPECT_EQ(runner.run(none, name, "."), 0) << err.str();
        for (const Phase &p : phases) {
            panel.tokens().pin(390, p.rpm);
            panel.tokens().pin(391, p.manifold_mm / 0.359144);
            panel.tokens().pin(61, p.airspeed_kt);
            std::istringstream frames("frame 36\n");
            EXPECT_EQ(runner.run(frames, name, "."), 0) << err.str();
        }
    });
}

bool silent(const std::vector<int16_t> &s, size_t from, size_t to) {
    for (size_t i = 2 * from; i < 2 * to; ++i)
        if (s[i] != 0) return false;
    return true;
}

TEST(EngineSound, FollowsRevsAndManifoldPressureAndIsSilentStopped) {
    const std::vector<Phase> phases = {
        {0, 745, 0},      // 0 stopped, the air's pressure in the manifold
        {180, 745, 0},    // 1 turned by the starter, not firing
        {600, 300, 0},    // 2 idle
        {1500, 700, 0},   // 3 cruise
        {2200, 1050, 0},  // 4 take-off power
        {0, 745, 0},      // 5 stopped again
    };
    auto s = run_into_wav(script_of(phases), "engine_phases");
    ASSERT_EQ(s.size(), 2 * phases.size() * kPhaseFrames);
    EXPECT_TRUE(silent(s, 0, 2 * kPhaseFrames)) << "silent stopped and while only the starter turns it";
    const double idle = level(s, 2), cruise = level(s, 3), full = level(s, 4);
    EXPECT_GT(idle, 0.01);
    EXPECT_GT(cruise, idle * 1.5) << "louder with power";
    EXPECT_GT(full, cruise * 1.2);
    EXPECT_LT(full, 0.5) << "room left for the modules' sounds";
    for (size_t n : {2u, 3u, 4u}) {
        SCOPED_TRACE("phase " + std::to_string(n));
        const double firing = host::EngineAirSound::firing_rate(phases[n].rpm);  // 4.5 bangs a revolution
        EXPECT_NEAR(pulse_rate(s, n), firing, firing * 0.1) << "higher with the revs";
    }
    EXPECT_TRUE(silent(s, 5 * kPhaseFrames + kPhaseFrames / 2, 6 * kPhaseFrames)) << "dies away when stopped";
    for (size_t i = 0; i < s.size(); i += 2) ASSERT_EQ(s[i], s[i + 1]) << "the engine sits in the middle";
}

TEST(EngineSound, WindRisesWithAirspeed) {
    auto s = run_into_wav(script_of({{0, 745, 40}, {0, 745, 90}, {0, 745, 160}}), "wind");
    const double slow = level(s, 0), middle = level(s, 1), fast = level(s, 2);
    EXPECT_GT(slow, 0.0005);
    EXPECT_GT(middle, slow * 2);
    EXPECT_GT(fast, middle * 2);
    EXPECT_LT(fast, 0.5);
}

// Whatever the tokens hold, the sound stays within what the engine and the air can make, and a
// wild value leaves nothing behind: the sound after it is the sound of the sane values.
TEST(EngineSound, StaysBoundedWhateverTheTokensHoldAndRecovers) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
    const Phase loudest = {2200, 1050, 160}, cruise = {1500, 700, 90};
    const double wild[] = {1e308, -1e308, 1e300, -1e300, kInf, -kInf, kNan};
    std::vector<Phase> phases = {loudest};
    for (double w : wild)
        for (const Phase &p : {Phase{w, w, w}, Phase{w, 700, 90}, Phase{1500, w, 90}, Phase{1500, 700, w}}) {
            phases.push_back(p);
            phases.push_back(cruise);
        }
    auto s = run_pinned_into_wav(phases, "wild_tokens");
    ASSERT_EQ(s.size(), 2 * phases.size() * kPhaseFrames);
    const double loudest_level = level(s, 0), cruise_level = level(run_pinned_into_wav({cruise}, "cruise"), 0);
    ASSERT_GT(cruise_level, 0.01);
    for (size_t n = 1; n < phases.size(); ++n) {
        std::ostringstream what;
        what << "phase " << n << ": rpm " << phases[n].rpm << ", manifold " << phases[n].manifold_mm << " mm, airspeed "
             << phases[n].airspeed_kt << " kt";
        SCOPED_TRACE(what.str());
        EXPECT_LT(level(s, n), 1.5 * loudest_level) << "no louder than the engine at full power in fast air";
        if (n % 2 == 0) {
            EXPECT_NEAR(level(s, n), cruise_level, 0.25 * cruise_level) << "back to the cruise's sound";
        }
    }
}

TEST(EngineSound, SameSoundOnEveryRun) {
    const std::string script = script_of({{900, 500, 70}});
    EXPECT_EQ(run_into_wav(script, "first"), run_into_wav(script, "second"));
}

}  // namespace
