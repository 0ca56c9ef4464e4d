// sim_clock.h - the host clock: one frame is one tick of the tick counter and 1/18 s of time.
#pragma once

#include "core/tokens.h"

#include <cstdint>

namespace host {

class SimClock {
public:
    static constexpr int kFrameRate = 18;                   // frames a second, to count frames by
    static constexpr double kFramesPerSecond = kFrameRate;  // the same, to reckon time with

    // Advances one frame and publishes the clock tokens.
    void advance_frame(TokenStore &tokens);
    void set_time_of_day(double seconds, TokenStore &tokens);
    void publish(TokenStore &tokens) const;

    uint64_t ticks() const { return ticks_; }
    double time_of_day() const;
    // The day of the year (1 = 1 January; a year without 29 February), which moves on at
    // midnight. The clock starts on 15 September.
    int day_of_year() const;
    void set_day_of_year(int day);
    static constexpr int kStartDay = 258;

private:
    uint64_t ticks_ = 0;
    // The time of day is counted from the last setting, so that it does not drift by rounding.
    double base_seconds_ = 12 * 3600.0;
    uint64_t frames_since_base_ = 0;
    int base_day_ = kStartDay;  // the day of base_seconds_
};

}  // namespace host
