// The built-in aircraft's autopilot: it banks to hold its heading and holds a vertical speed
// (level flight after engagement) by angle of attack, damped by the pitch rate; with auto-trim
// the elevator trim takes the hold's steady load at the trim motor's rate. Constants in
// default_aircraft_constants.h.
#include "sim/default_aircraft.h"
#include "sim/default_aircraft_constants.h"

namespace host {

using namespace default_model;

void DefaultAircraft::step_autopilot(double dt, double &aileron, double &alpha_adjust) {
    const double pitch = s_.path / kDeg + s_.alpha;
    const double pitch_rate = (pitch - ap_last_pitch_) / dt;
    ap_last_pitch_ = pitch;
    if (!ap_engaged_) return;
    const double heading = s_.heading / kDeg - kMagneticVariation;
    const double bank_wanted = clamp(wrap180(ap_heading_ - heading) * kApBankPerDegree, -kApMaxBank, kApMaxBank);
    aileron = clamp((bank_wanted - s_.bank / kDeg) / kApBankErrorForFullAileron, -1, 1);

    // Proportional and integral on the vertical-speed error (the integral is the height lost
    // against the held climb, so level flight holds its height), damped by the pitch rate.
    const double error = ap_vertical_speed_ - vertical_speed_;
    ap_integral_ = clamp(ap_integral_ + kApIntegral * error * dt, -kApAuthority, kApAuthority);
    if (ap_auto_trim_) {
        // The trim motor runs towards the steady load, and the hold gives up what the trim takes.
        const double motor = kElevatorTrimRate / kLeverFull * kTrimAlphaFull * dt;  // degrees a step
        const double trim_now = elevator_trim_ / kLeverFull * kTrimAlphaFull;
        const double trim_wanted = clamp(trim_now + ap_integral_, -kTrimAlphaFull, kTrimAlphaFull);
        const double taken = toward(trim_now, trim_wanted, motor) - trim_now;
        elevator_trim_target_ = elevator_trim_ = (trim_now + taken) / kTrimAlphaFull * kLeverFull;
        ap_integral_ -= taken;
    }
    ap_alpha_ = clamp(kApGain * error + ap_integral_ - kApPitchDamping * pitch_rate, -kApAuthority, kApAuthority);
    alpha_adjust = ap_alpha_;
}

}  // namespace host
