#include "core/sim_clock.h"

#include <cmath>

namespace host {

double SimClock::time_of_day() const {
    return std::fmod(base_seconds_ + double(frames_since_base_) / kFramesPerSecond, 86400.0);
}

int SimClock::day_of_year() const {
    double days = std::floor((base_seconds_ + double(frames_since_base_) / kFramesPerSecond) / 86400.0);
    return int(std::fmod(double(base_day_ - 1) + days, 365.0)) + 1;
}

void SimClock::set_day_of_year(int day) {
    // The day of the time of day now, whatever day base_seconds_ began on.
    double days = std::floor((base_seconds_ + double(frames_since_base_) / kFramesPerSecond) / 86400.0);
    base_day_ = int(std::fmod(std::fmod(double(day - 1) - days, 365.0) + 365.0, 365.0)) + 1;
}

void SimClock::advance_frame(TokenStore &tokens) {
    ++ticks_;
    ++frames_since_base_;
    publish(tokens);
}

void SimClock::set_time_of_day(double seconds, TokenStore &tokens) {
    base_day_ = day_of_year();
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
