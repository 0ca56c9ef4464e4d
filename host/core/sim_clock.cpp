#include "core/sim_clock.h"

#include <cmath>

namespace host {

double SimClock::time_of_day() const {
    return std::fmod(base_seconds_ + double(frames_since_base_) / kFramesPerSecond, 86400.0);
}

void SimClock::advance_frame(TokenStore &tokens) {
    ++ticks_;
    ++frames_since_base_;
    publish(tokens);
}

void SimClock::set_time_of_day(double seconds, TokenStore &tokens) {
    base_seconds_ = std::fmod(seconds, 86400.0);
    frames_since_base_ = 0;
    publish(tokens);
}

void SimClock::publish(TokenStore &tokens) const {
    // Whole minutes of the hour and whole seconds of the minute, as a clock face shows them.
    double now = time_of_day();
    double whole = std::floor(now + 1e-9);
    tokens.update(token::kTickCount, double(ticks_));
    tokens.update(token::kClockMinute, std::fmod(std::floor(whole / 60.0), 60.0));
    tokens.update(token::kClockSecond, std::fmod(whole, 60.0));
    tokens.update(token::kSecondsOfDay, now);
}

}  // namespace host
