// The frame driver: the frames the host clock owes, paused frames, and what every listener is
// told, in the order the listeners came.
#include "core/frame_driver.h"
#include "core/sim_clock.h"
#include "host_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes what it is told into a shared log, with its name.
class Recorder : public host::FrameListener {
public:
    Recorder(std::string name, std::vector<std::string> &log) : name_(std::move(name)), log_(log) {}
    void before_frame() override { log_.push_back(name_ + " before"); }
    void after_frame(bool ran) override { log_.push_back(name_ + (ran ? " after" : " paused")); }
    void modules_replaced() override { log_.push_back(name_ + " replaced"); }
    void window_opened(int id) override { log_.push_back(name_ + " opened " + std::to_string(id)); }
    void window_closed(int id) override { log_.push_back(name_ + " closed " + std::to_string(id)); }

private:
    std::string name_;
    std::vector<std::string> &log_;
};

class FrameDriverTest : public HostFixture {
protected:
    host::FrameDriver driver{host};
    std::vector<std::string> log;
};

TEST_F(FrameDriverTest, RunsTheFramesTheClockOwesCatchingUpAtMostASecond) {
    struct Case {
        double now;
        int frames;  // run by run_due at `now`
        const char *why;
    } cases[] = {
        {100.0, 1, "the first pass runs a frame"},
        {100.01, 0, "too soon for the next"},
        {100.52, 9, "half a second owed: nine frames"},
        {100.52, 0, "none owed twice"},
        {101.55, 18, "a second behind: caught up"},
        {110.0, 1, "far behind: starts afresh rather than racing"},
    };
    for (const Case &c : cases) {
        const uint64_t before = host.frame_number();
        EXPECT_EQ(driver.run_due(c.now), c.frames) << c.why;
        EXPECT_EQ(host.frame_number() - before, uint64_t(c.frames)) << c.why;
    }
    // Paused, a frame's time passes: the listeners are told, the host runs no frame.
    Recorder r("r", log);
    driver.listen(r);
    const uint64_t before = host.frame_number();
    EXPECT_EQ(driver.run_due(110.06, true), 1);
    EXPECT_EQ(host.frame_number(), before);
    EXPECT_EQ(log, (std::vector<std::string>{"r before", "r paused"}));
}

// A loop that passes a few times a second and runs the frames due: pace_on_frames wakes it for
// the frame due between two passes, so the second pass runs that one frame where pace() would
// have slept a whole period and found dozens owed. Bounds are lower bounds of time or a period of
// seconds: nothing here races the clock.
TEST_F(FrameDriverTest, PacingOnFramesWakesForTheFrameDueBetweenPasses) {
    struct Pass {
        double now;
        int frames;
    };
    std::vector<Pass> passes;
    auto loop = [&](double now) {
        passes.push_back({now, driver.run_due(now)});
        return passes.size() < 2;
    };
    const double period = 1.0 / host::SimClock::kFramesPerSecond, slow = 0.5;  // a pass every two seconds
    driver.pace_on_frames(slow, loop);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].frames, 1);
    EXPECT_GE(passes[1].now, passes[0].now + period) << "woken no sooner than the frame's time";
    EXPECT_GE(passes[1].frames, 1);
    EXPECT_LT(passes[1].frames, int(host::SimClock::kFramesPerSecond)) << "woken for the frame, not at the next pass";
}

TEST_F(FrameDriverTest, TellsEveryListenerInTurnAndForgetsOneThatWent) {
    host.place("Orv_Airspeed_800_metric", "Orv_Airspeed_800_metric", 0, {});
    host.open_window(0);
    Recorder first("first", log);
    auto second = std::make_unique<Recorder>("second", log);
    driver.listen(first);
    driver.listen(*second);
    driver.run_frame();
    host.close_window(0);
    host.open_window(0);
    host.abandon_crashed_module("Orv_Airspeed_800_metric");  // its gauges put away: drawn afresh
    EXPECT_EQ(log, (std::vector<std::string>{"first before", "second before", "first after", "second after",
                                             "first closed 0", "second closed 0", "first opened 0", "second opened 0",
                                             "first replaced", "second replaced"}));
    log.clear();
    second.reset();
    driver.run_frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first before", "first after"}));
    // A driver that goes first lets go of its listeners; the host is no longer observed by it.
    auto other = std::make_unique<host::FrameDriver>(host);
    other->listen(first);
    other.reset();
    log.clear();
    host.close_window(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first closed 0"}));
}

}  // namespace
