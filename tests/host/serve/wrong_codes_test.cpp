// Wrong access codes by source and in all, over the minute they are counted.
#include "serve/wrong_codes.h"

#include <gtest/gtest.h>

namespace {

using host::WrongCodes;
using namespace std::chrono_literals;

// Codes go in one second apart, and each stops counting 60 s after it was added. At t0 + 60s the
// first has lapsed, which leaves room for one more; adding that fills the limit again until the
// second, from t0 + 1s, lapses at t0 + 61s.
TEST(WrongCodes, OneSourceWaitsOutTheMinuteOfItsWrongCodes) {
    WrongCodes codes;
    // Times are passed in, so the test never sleeps.
    const auto t0 = WrongCodes::Clock::time_point() + 1h;
    for (int i = 0; i < WrongCodes::kPerSourcePerMinute; ++i) {
        EXPECT_FALSE(codes.must_wait("10.0.0.1", t0 + i * 1s)) << i;
        codes.add("10.0.0.1", t0 + i * 1s);
    }
    EXPECT_TRUE(codes.must_wait("10.0.0.1", t0 + 59s));
    EXPECT_FALSE(codes.must_wait("10.0.0.2", t0 + 59s)) << "another source goes on";
    EXPECT_FALSE(codes.must_wait("10.0.0.1", t0 + 60s)) << "a minute after the first, one more try";
    codes.add("10.0.0.1", t0 + 60s);
    EXPECT_TRUE(codes.must_wait("10.0.0.1", t0 + 61s - 1ms));
    EXPECT_FALSE(codes.must_wait("10.0.0.1", t0 + 61s));
}

TEST(WrongCodes, EveryoneWaitsOnlyPastTheLimitInAll) {
    WrongCodes codes;
    const auto t0 = WrongCodes::Clock::time_point() + 1h;
    for (int i = 0; i < WrongCodes::kInAllPerMinute; ++i) {
        const std::string source = "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250);
        ASSERT_FALSE(codes.must_wait(source, t0)) << i;
        codes.add(source, t0);
    }
    EXPECT_TRUE(codes.must_wait("192.168.1.1", t0 + 59s));
    EXPECT_FALSE(codes.must_wait("192.168.1.1", t0 + 60s));
}

// An IPv6 address counts by its first 64 bits, so changing the rest gives no new source.
TEST(WrongCodes, ADeviceIsOneSource) {
    struct Case {
        const char *address, *source;
    } cases[] = {
        {"192.168.1.20", "192.168.1.20"},
        {"::ffff:192.168.1.20", "192.168.1.20"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
    };
    for (const Case &c : cases) EXPECT_EQ(host::guessing_source(c.address), c.source) << c.address;
}

}  // namespace
