// frame_driver.h - the frame loop of every way of running the panel: `view`, `serve` and the
// headless runs (`run`, `script`, `soak`).
//
// The driver runs the host's frames (the aircraft's step and the gauges' updates, Host::frame),
// at the host clock's pace or one after another, looks at the module files under a watch
// (module_watch.h), and tells each front end that listens what happened. A front end is told,
// in the order the listeners came, on the host's thread; it never asks:
//
//   before_frame      a frame's time begins (the server takes what the pages asked for)
//   after_frame       the host ran a frame, or, paused, let a frame's time pass without one
//   modules_replaced  a module was put in another's place or its gauges put away after a crash:
//                     the same placements with other pictures and areas (draw every window
//                     afresh, let go of a drag or a tooltip on them)
//   watch_event       the module watch's word for the user: a reload, or why a file did not take
//   window_opened, window_closed   a panel window opened or closed (a key, a page, a module)
//
// Pacing: run_due(now) runs the frames the host clock owes at `now`, catching up at most a
// second when the loop fell behind; pace() calls a pass a given number of times a second, never
// racing to catch up (pace_on_frames() also at each frame's time); run_frames(n) runs n frames at
// once (headless).
#pragma once

#include "core/host.h"
#include "core/module_watch.h"

#include <functional>
#include <vector>

namespace host {

class FrameDriver;

// A front end, told what happened. It is forgotten by the drivers it listens to when it goes, and
// a driver that goes first lets go of it.
class FrameListener {
public:
    FrameListener() = default;
    FrameListener(const FrameListener &) = delete;
    FrameListener &operator=(const FrameListener &) = delete;
    virtual ~FrameListener();
    virtual void before_frame() {}
    virtual void after_frame(bool ran) { (void)ran; }
    virtual void modules_replaced() {}
    virtual void watch_event(const ModuleWatch::Event &event) { (void)event; }
    virtual void window_opened(int id) { (void)id; }
    virtual void window_closed(int id) { (void)id; }

private:
    friend class FrameDriver;
    std::vector<FrameDriver *> drivers_;  // those it listens to
};

class FrameDriver : private HostObserver {
public:
    // The host's most caught up in one go by a loop that fell behind, in seconds of its clock.
    static constexpr double kMostCaughtUp = 1.0;

    // Drives `host`, observing it for as long as the driver lives; `watch`, when given, is looked
    // at by watch() and recovers from a module's crash in run_guarded().
    explicit FrameDriver(Host &host, ModuleWatch *watch = nullptr);
    ~FrameDriver() override;
    FrameDriver(const FrameDriver &) = delete;
    FrameDriver &operator=(const FrameDriver &) = delete;

    // A listener is told until it is forgotten (or goes), in the order the listeners came.
    void listen(FrameListener &listener);
    void forget(FrameListener &listener);

    // One frame's time: before_frame, the host's frame (none when `paused`), after_frame.
    void run_frame(bool paused = false);
    void run_frames(long n);
    // The frames due at `now` (seconds, any origin, never going back); how many ran.
    int run_due(double now, bool paused = false);
    // Under a watch: looks at the module files at `now`, reloads what is due and tells the
    // listeners; whether anything happened.
    bool watch(double now);
    // Runs `pass`; under a watch, a crash in a module's code during it is recovered from (the
    // module's gauges put away, the version before brought back) and told as a watch event.
    // False when the pass was cut short by a crash.
    bool run_guarded(const std::function<void()> &pass);
    ModuleWatch *module_watch() const { return watch_; }

    // Calls `pass(now)` `per_second` times a second until it answers false; a pass that runs
    // late is followed at once by the next, but a loop that fell behind by more than a period
    // does not race to catch up. `now` is steady seconds.
    static void pace(double per_second, const std::function<bool(double now)> &pass);
    // As pace(), and besides at the time this driver's next frame is due when that comes between
    // two passes: a loop that passes more often than the host clock's frames (the viewer draws 60
    // times a second) then begins each frame on its time instead of at the pass after it.
    // `wait`, when given, waits in its stead between passes: it is handed the steady seconds to
    // wait and answers true when it returned early for input, which then gets a pass at once
    // (the viewer wakes on the display's events: a click is handled when it comes).
    using Wait = std::function<bool(double seconds)>;
    void pace_on_frames(double per_second, const std::function<bool(double now)> &pass, const Wait &wait = nullptr) const;

private:
    void window_opened(int id) override;
    void window_closed(int id) override;
    void modules_replaced() override;
    template <class Tell>
    void tell(Tell &&tell);
    // pace(), woken besides at `frame_due()` (steady seconds) when that comes before the next pass.
    static void pace_waking(double per_second, const std::function<bool(double now)> &pass,
                            const std::function<double()> &frame_due, const Wait &wait = nullptr);

    Host &host_;
    ModuleWatch *watch_;
    std::vector<FrameListener *> listeners_;
    double next_due_ = -1;
};

}  // namespace host
