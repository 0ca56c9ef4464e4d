// wrong_codes.h - wrong access codes of the last minute, by where they came from and in all.
//
// Guessing the code must be slow, and a stranger's guessing must cost the owner nothing: past
// kPerSourcePerMinute wrong codes in a minute from one source, that source waits out the minute,
// every other goes on. Only past kInAllPerMinute in all (guessing from many addresses at once)
// does everyone wait: that is still a year, on average, to find an eight-digit code.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>

namespace host {

class WrongCodes {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kPerSourcePerMinute = 5;
    static constexpr int kInAllPerMinute = 100;

    // Whether an attempt from `source` must wait (it is then not checked at all).
    bool must_wait(const std::string &source, Clock::time_point now);
    void add(const std::string &source, Clock::time_point now);

private:
    void forget_before(Clock::time_point now);

    std::map<std::string, std::deque<Clock::time_point>> by_source_;
    std::deque<Clock::time_point> all_;
};

// Where a connection comes from, as far as guessing goes: an IPv4 address (also one mapped into
// IPv6), or an IPv6 address's first 64 bits, which one device commonly holds all of.
std::string guessing_source(const std::string &address);

}  // namespace host
