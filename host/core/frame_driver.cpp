#include "core/frame_driver.h"

#include "core/crash_report.h"
#include "core/sim_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace host {
namespace {

double steady_now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

FrameListener::~FrameListener() {
    for (FrameDriver *d : std::vector<FrameDriver *>(drivers_)) d->forget(*this);
}

FrameDriver::FrameDriver(Host &host, ModuleWatch *watch) : host_(host), watch_(watch) {
    host_.add_observer(*this);
    if (watch_) install_crash_report();  // recovery needs the handler in any process, a test's too
}

FrameDriver::~FrameDriver() {
    host_.remove_observer(*this);
    for (FrameListener *l : listeners_) std::erase(l->drivers_, this);
}

void FrameDriver::listen(FrameListener &listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
    listeners_.push_back(&listener);
    listener.drivers_.push_back(this);
}

void FrameDriver::forget(FrameListener &listener) {
    std::erase(listeners_, &listener);
    std::erase(listener.drivers_, this);
}

template <class Tell>
void FrameDriver::tell(Tell &&tell) {
    // A copy: a listener told may forget itself or another.
    const std::vector<FrameListener *> told = listeners_;
    for (FrameListener *l : told)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) tell(*l);
}

void FrameDriver::run_frame(bool paused) {
    tell([](FrameListener &l) { l.before_frame(); });
    if (!paused) host_.frame();
    tell([&](FrameListener &l) { l.after_frame(!paused); });
}

void FrameDriver::run_frames(long n) {
    for (long i = 0; i < n; ++i) run_frame();
}

int FrameDriver::run_due(double now, bool paused) {
    if (next_due_ < 0 || now - next_due_ > kMostCaughtUp) next_due_ = now;
    int ran = 0;
    for (; now >= next_due_; next_due_ += 1.0 / SimClock::kFramesPerSecond, ++ran) run_frame(paused);
    return ran;
}

bool FrameDriver::watch(double now) {
    if (!watch_) return false;
    const std::vector<ModuleWatch::Event> events = watch_->poll(now);
    for (const ModuleWatch::Event &e : events) tell([&](FrameListener &l) { l.watch_event(e); });
    return !events.empty();
}

bool FrameDriver::run_guarded(const std::function<void()> &pass) {
    if (!watch_) {
        pass();
        return true;
    }
    // The author's loop: a rebuilt module that crashes is dropped and the version before it comes
    // back (ModuleWatch::recover_from_crash), so the author sees why instead of losing the program.
    CallbackSite crashed;
    if (CrashRecovery::run(pass, crashed)) return true;
    const ModuleWatch::Event e = watch_->recover_from_crash(crashed);
    tell([&](FrameListener &l) { l.watch_event(e); });
    return false;
}

void FrameDriver::pace(double per_second, const std::function<bool(double now)> &pass) {
    pace_waking(per_second, pass, nullptr);
}

void FrameDriver::pace_on_frames(double per_second, const std::function<bool(double now)> &pass, const Wait &wait) const {
    pace_waking(per_second, pass, [this] { return next_due_; }, wait);
}

void FrameDriver::pace_waking(double per_second, const std::function<bool(double now)> &pass,
                              const std::function<double()> &frame_due, const Wait &wait) {
    const double period = 1.0 / per_second;
    double next = steady_now();
    for (double now = next; pass(now);) {
        if (now >= next) next += period;  // that was the pace's own pass, not one woken for a frame
        now = steady_now();
        if (next < now - period) next = now;  // fell behind: do not race to catch up
        double wake = next;
        if (frame_due) {
            const double due = frame_due();  // -1 before the first frame
            if (due > now && due < wake) wake = due;
        }
        if (wake > now) {
            if (wait && wait(wake - now)) {
                now = steady_now();  // input: a pass now, the pace's own still at `next`
                continue;
            }
            if (!wait) std::this_thread::sleep_for(std::chrono::duration<double>(wake - now));
            now = std::max(steady_now(), wake);  // a pass due at a frame's time finds it due
        }
    }
}

void FrameDriver::window_opened(int id) {
    tell([&](FrameListener &l) { l.window_opened(id); });
}

void FrameDriver::window_closed(int id) {
    tell([&](FrameListener &l) { l.window_closed(id); });
}

void FrameDriver::modules_replaced() {
    tell([](FrameListener &l) { l.modules_replaced(); });
}

}  // namespace host
