#include "sim_clock.h"

#include <cmath>

namespace host {

void SimClock::advance_frame(TokenStore &tokens) {
    ++ticks_;
    seconds_of_day_ = std::fmod(seconds_of_day_ + 1.0 / kFramesPerSecond, 86400.0);
    publish(tokens);
}

void SimClock::set_time_of_day(double seconds, TokenStore &tokens) {
    seconds_of_day_ = std::fmod(seconds, 86400.0);
    publish(tokens);
}

void SimClock::publish(TokenStore &tokens) const {
    // Whole minutes of the hour and whole seconds of the minute, as a clock face shows them.
    double whole = std::floor(seconds_of_day_ + 1e-9);
    tokens.update(token::kTickCount, double(ticks_));
    tokens.update(token::kClockMinutes, std::fmod(std::floor(whole / 60.0), 60.0));
    tokens.update(token::kClockSeconds, std::fmod(whole, 60.0));
    tokens.update(token::kSecondsOfDay, seconds_of_day_);
}

}  // namespace host
