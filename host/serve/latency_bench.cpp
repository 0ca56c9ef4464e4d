#include "serve/latency_bench.h"

#include "core/frame_driver.h"
#include "core/host_error.h"
#include "core/panel_controls.h"
#include "core/sim_clock.h"
#include "render/renderer.h"
#include "serve/latency_page.h"
#include "serve/panel_server.h"
#include "serve/stand_in_flightgear_http.h"
#include "serve/stand_in_simulators.h"
#include "serve/web_client.h"
#include "sim/flightgear_aircraft.h"
#include "sim/flightgear_http_aircraft.h"
#include "sim/xplane_aircraft.h"
#include "help/help_texts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <ostream>
#include <random>
#include <thread>
#include <vector>

namespace host {
namespace {

using namespace std::chrono_literals;

constexpr double kHostFrame = 1.0 / SimClock::kFramesPerSecond;
constexpr double kViewerPasses = 60;  // the viewer's draws a second
// The airspeed each change sets, in turn: a step the needle makes within one frame.
constexpr double kAirspeeds[] = {100, 108};

double steady_seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void sleep_seconds(double s) {
    if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// A moment anywhere in a host frame, so that changes meet every phase of the frame loop.
double random_phase() {
    static thread_local std::mt19937 random(std::random_device{}());
    return std::uniform_real_distribution<double>(0, kHostFrame)(random);
}

// ---- The figures ------------------------------------------------------------------------------

// One path's samples, in seconds: the whole time, and the parts it is made of.
struct PathSamples {
    std::vector<double> total;
    std::vector<std::pair<std::string, std::vector<double>>> parts;
    int missed = 0;  // changes that never showed within the wait
    // Five changes that never showed before one did: the path cannot be timed on this panel.
    bool gave_up() const { return total.empty() && missed >= 5; }
    void add(double t, std::initializer_list<std::pair<const char *, double>> of) {
        total.push_back(t);
        for (const auto &[name, value] : of) {
            auto it = std::find_if(parts.begin(), parts.end(), [&](const auto &p) { return p.first == name; });
            if (it == parts.end()) it = parts.insert(parts.end(), {name, {}});
            it->second.push_back(value);
        }
    }
};

std::string median_and_worst(std::vector<double> v) {
    if (v.empty()) return "none";
    std::sort(v.begin(), v.end());
    char text[64];
    std::snprintf(text, sizeof text, "median %.1f, worst %.1f ms", v[v.size() / 2] * 1e3, v.back() * 1e3);
    return text;
}

std::string path_line(const std::string &what, const PathSamples &s, double goal, const std::string &note = "") {
    char head[96];
    std::snprintf(head, sizeof head, "  %-52s ", what.c_str());
    std::string line = head + median_and_worst(s.total);
    if (!s.total.empty()) {
        const double worst = *std::max_element(s.total.begin(), s.total.end());
        char tail[96];
        std::snprintf(tail, sizeof tail, " of %zu%s   goal: under %.1f ms%s", s.total.size(), note.c_str(), goal * 1e3,
                      worst < goal ? "" : " (missed)");
        line += tail;
    }
    if (s.missed > 0) line += ", " + std::to_string(s.missed) + " changes never seen";
    line += "\n";
    for (const auto &[name, values] : s.parts) line += "      " + name + ": " + median_and_worst(values) + "\n";
    return line;
}

// ---- What the panel shows ------------------------------------------------------------------------

// The boxes of the window's airspeed indicators (every gauge when it has none): where a change of
// the airspeed shows.
std::vector<Box> airspeed_boxes(const PanelWindow &w) {
    std::vector<Box> boxes, all;
    for (const auto &g : w.gauges) {
        if (!g->installed) continue;
        all.push_back(gauge_box(*g));
        std::string name = g->header->name;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (name.find("airspeed") != std::string::npos) boxes.push_back(all.back());
    }
    return boxes.empty() ? all : boxes;
}

bool touches(const std::vector<Box> &boxes, const Box &b) {
    for (const Box &a : boxes)
        if (!a.intersect(b).empty()) return true;
    return false;
}

bool touches(const std::vector<Box> &boxes, const Damage &d) {
    for (const Box &b : d.boxes)
        if (touches(boxes, b)) return true;
    return false;
}

// A point of a control in window pixels (its mouse area's middle), found by the words its
// tooltip begins with, in the open windows.
struct ClickPoint {
    StandInFlightGear::SwitchName control;
    int window = -1;
    double x = 0, y = 0;
};
ClickPoint control_point(Host &host, const std::string &tooltip, StandInFlightGear::SwitchName which) {
    for (auto &[id, w] : host.windows()) {
        if (!w.open) continue;
        for (const auto &g : w.gauges) {
            if (!g->installed) continue;
            for (const MouseAreaBox &a : mouse_area_boxes(*g)) {
                const double bx = a.x + a.w / 2, by = a.y + a.h / 2;
                if (tooltip_text(*g, host.hit(*g, bx, by)).rfind(tooltip, 0) == 0)
                    return {which, id, g->x + bx * g->scale_x(), g->y + by * g->scale_y()};
            }
        }
    }
    return {which};
}

// The gauge under a window point, as the viewer finds it: the one placed last takes the mouse.
GaugeInstance *gauge_at(PanelWindow &w, double x, double y, double &bx, double &by) {
    for (auto it = w.gauges.rbegin(); it != w.gauges.rend(); ++it) {
        GaugeInstance &g = **it;
        if (!g.installed || g.elements.empty()) continue;
        const Box b = gauge_box(g);
        if (x < b.x0 || y < b.y0 || x >= b.x1 || y >= b.y1) continue;
        bx = (x - g.x) / g.scale_x();
        by = (y - g.y) / g.scale_y();
        return &g;
    }
    return nullptr;
}

// ---- The front ends' pacing ---------------------------------------------------------------------

// What one pass of a loop did: whether a host frame ran, when the last one started, and when
// the framebuffer was drawn (wall clock).
struct Pass {
    bool framed = false;
    double frame_start = 0, drawn = 0;
    double late = 0;  // how long after its time on the host clock the last host frame began
    Damage damage;
};

// Mouse buttons, queued as the display queues them for the viewer, which wakes for them and takes
// them at once.
class ClickQueue {
public:
    struct Click {
        bool down;
        double x, y;
    };
    void push(Click c) {
        std::lock_guard lock(m_);
        clicks_.push_back(c);
        cv_.notify_all();
    }
    // The viewer's wait between passes: true when a click came within `seconds`.
    bool wait(double seconds) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return !clicks_.empty(); });
    }
    std::vector<Click> take() {
        std::lock_guard lock(m_);
        std::vector<Click> taken(clicks_.begin(), clicks_.end());
        clicks_.clear();
        return taken;
    }
    std::atomic<double> handled{0};  // when the last press was handed to the panel

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Click> clicks_;
};

// Stamps each host frame the frame driver runs: when it began (wall clock) and how long after its
// time on the host clock, which the driver counts from the first pass that ran a frame.
class FrameStamps : public FrameListener {
public:
    void pass_at(double now) {
        if (frames_ == 0 || now - due() > FrameDriver::kMostCaughtUp) {  // re-based as the driver does
            first_ = now;
            frames_ = 0;
        }
    }
    void before_frame() override {
        start = wall_seconds();
        late = steady_seconds() - due();
        ++frames_;
        ran = true;
    }
    double start = 0, late = 0;
    bool ran = false;

private:
    double due() const { return first_ + double(frames_) * kHostFrame; }
    double first_ = 0;
    long frames_ = 0;
};

// The viewer's loop without a screen, on the frame driver as the viewer runs it: a pass 60 times
// a second, at each host frame's time and when a mouse button comes takes the mouse buttons
// waiting, runs the host frames that are due, then draws the window's framebuffer. Runs until `after` says stop.
void viewer_paced(Host &host, int window, ClickQueue &clicks, const std::function<bool(const Pass &)> &after) {
    WindowRenderer framebuffer;
    PanelControls controls(host);
    FrameDriver driver(host);
    FrameStamps stamps;
    driver.listen(stamps);
    driver.pace_on_frames(kViewerPasses, [&](double now) {
        PanelWindow *w = host.window(window);
        for (const ClickQueue::Click &c : clicks.take()) {
            if (!c.down) {
                if (controls.dragging()) controls.release();
                else host.release();
                continue;
            }
            double bx, by;
            if (GaugeInstance *g = gauge_at(*w, c.x, c.y, bx, by); g && !controls.press(*g, bx, by)) host.press(*g, bx, by);
            clicks.handled = wall_seconds();
        }
        stamps.pass_at(now);
        stamps.ran = false;
        driver.run_due(now);
        Pass pass{stamps.ran, stamps.start, 0, stamps.late, framebuffer.render(*w)};
        pass.drawn = wall_seconds();
        return after(pass);
    }, [&](double seconds) { return clicks.wait(seconds); });
}

// `serve`'s loop: the frame driver at the host clock's pace, the server told before each frame
// (it takes the pages' inputs) and after it (it publishes the frame to the pages).
void serve_paced(Host &host, PanelServer &server, const std::function<bool(const Pass &)> &after) {
    FrameDriver driver(host);
    FrameStamps stamps;
    driver.listen(server);
    driver.listen(stamps);
    FrameDriver::pace(SimClock::kFramesPerSecond, [&](double now) {
        stamps.pass_at(now);
        stamps.ran = false;
        driver.run_due(now);
        return after(Pass{stamps.ran, stamps.start, wall_seconds(), stamps.late, {}});
    });
}

// ---- A change from the simulator to the framebuffer ---------------------------------------------

// What the loop and the thread making changes share: the change awaited and when it was sent.
struct Awaited {
    std::mutex m;
    std::condition_variable cv;
    bool armed = false;
    double value = 0, sent = 0;
    int still_frames = 0;  // host frames since the last change showed in which the indicator stood
    bool done = false;
};

// Changes of the airspeed, one at a time at a random moment of the host frame, through `change`
// (which sends it); `still` host frames of a standing indicator between them.
void make_changes(Awaited &a, int samples, PathSamples &out, const std::function<void(double)> &change,
                  const std::function<bool(double sent, double value)> &shown = nullptr) {
    std::this_thread::sleep_for(1500ms);  // the link comes up, the needle settles
    for (int i = 0; i < samples && !out.gave_up(); ++i) {
        {
            std::unique_lock lock(a.m);
            if (!a.cv.wait_for(lock, 5s, [&] { return a.still_frames >= 1; })) break;
        }
        sleep_seconds(random_phase());
        const double value = kAirspeeds[(i + 1) % 2];
        double sent;
        {
            std::lock_guard lock(a.m);
            a.value = value;
            a.sent = sent = wall_seconds();
            a.armed = true;
        }
        change(value);
        if (shown) {
            if (!shown(sent, value)) ++out.missed;
            std::lock_guard lock(a.m);
            a.armed = false;
            a.still_frames = 0;
            continue;
        }
        std::unique_lock lock(a.m);
        if (!a.cv.wait_for(lock, 3s, [&] { return !a.armed; })) {
            ++out.missed;
            a.armed = false;
        }
    }
    std::lock_guard lock(a.m);
    a.done = true;
}

// The loop's part: after each pass, whether the awaited change is in the framebuffer.
bool watch_pass(Host &host, Awaited &a, const std::vector<Box> &indicator, const Pass &pass, PathSamples &out) {
    std::lock_guard lock(a.m);
    if (a.done) return false;
    if (!pass.framed) return true;
    const bool moved = touches(indicator, pass.damage);
    const double airspeed = host.tokens().get(token::kIndicatedAirspeed);
    if (a.armed && moved && std::abs(airspeed - a.value) < 0.01) {
        out.add(pass.drawn - a.sent, {{"waiting for the host frame", pass.frame_start - a.sent},
                                      {"of which the frame began after its time", pass.late},
                                      {"the frame (feed, gauges, render)", pass.drawn - pass.frame_start}});
        a.armed = false;
        a.still_frames = 0;
        a.cv.notify_all();
    } else if (!a.armed) {
        a.still_frames = moved ? 0 : a.still_frames + 1;
        if (!moved) a.cv.notify_all();
    }
    return true;
}

PathSamples feed_to_framebuffer(Host &host, int window, int samples, const std::function<void(double)> &change) {
    PathSamples out;
    Awaited a;
    const std::vector<Box> indicator = airspeed_boxes(*host.window(window));
    std::thread changes([&] { make_changes(a, samples, out, change); });
    ClickQueue none;
    viewer_paced(host, window, none, [&](const Pass &p) { return watch_pass(host, a, indicator, p, out); });
    changes.join();
    return out;
}

// FlightGear's web server with a c172p in flight, its frames 30 a second on a thread of its own.
// A change of the airspeed is written in a frame of its own at once, past the server's limit of a
// write in 0.05 s, so that what is timed is the panel's path from the WebSocket message.
class FlightGearWebServer {
public:
    explicit FlightGearWebServer(double airspeed) {
        server_.fly_c172p();
        server_.set(kAirspeed, airspeed);
        frames_ = std::thread([this] {
            while (!stop_) {
                {
                    std::lock_guard lock(m_);
                    server_.frame();
                    server_.copy_c172p_controls();
                    server_.set("/sim/time/elapsed-sec", server_.elapsed());
                }
                std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 30));
            }
        });
    }
    ~FlightGearWebServer() {
        stop_ = true;
        frames_.join();
    }
    uint16_t port() const { return server_.port(); }
    void set_airspeed(double knots) {
        std::lock_guard lock(m_);
        server_.set(kAirspeed, knots);
        server_.frame(0.06);
    }

private:
    static constexpr const char *kAirspeed = "/instrumentation/airspeed-indicator/indicated-speed-kt";
    StandInFlightGearHttp server_;
    std::mutex m_;
    std::atomic<bool> stop_{false};
    std::thread frames_;
};

// ---- A click to the command ----------------------------------------------------------------------

// Presses of a control, one at a time at a random moment of the host frame, by
// `press` and `release` at once, as a quick click; timed to the command line's arrival.
void make_presses(StandInFlightGear &fg, StandInFlightGear::SwitchName control, int samples, PathSamples &out, const std::function<double()> &press,
                  const std::function<void()> &release, const std::function<double()> &handled, std::atomic<bool> &done) {
    std::this_thread::sleep_for(1500ms);  // the link comes up
    for (int i = 0; i < samples && !out.gave_up(); ++i) {
        sleep_seconds(2 * kHostFrame + random_phase());  // the last release has been taken
        const double sent = press();
        release();
        const double arrived = fg.command_after(control, sent, 3);
        if (arrived == 0) {
            ++out.missed;
            continue;
        }
        const double taken = handled();
        if (taken >= sent && taken <= arrived)
            out.add(arrived - sent, {{"waiting for the loop to take it", taken - sent}, {"to the command leaving", arrived - taken}});
        else
            out.add(arrived - sent, {});
    }
    done = true;
}

PathSamples click_to_command(Host &host, StandInFlightGear &fg, const ClickPoint &at, int samples) {
    PathSamples out;
    ClickQueue clicks;
    std::atomic<bool> done{false};
    std::thread presses([&] {
        make_presses(fg, at.control, samples, out, [&] {
            const double t = wall_seconds();
            clicks.push({true, at.x, at.y});
            return t;
        }, [&] { clicks.push({false, at.x, at.y}); }, [&] { return clicks.handled.load(); }, done);
    });
    viewer_paced(host, at.window, clicks, [&](const Pass &) { return !done; });
    presses.join();
    return out;
}

PathSamples tap_to_command(Host &host, StandInFlightGear &fg, const ClickPoint &at, int samples) {
    ServeOptions options;
    options.web.address = "127.0.0.1";
    options.web.port = 0;
    PanelServer server(host, options);
    const unsigned short port = static_cast<unsigned short>(std::stoi(server.url().substr(server.url().rfind(':') + 1)));
    PanelClient page(port);
    page.send("hello");
    page.send("watch " + std::to_string(at.window));
    PathSamples out;
    std::atomic<bool> done{false};
    std::thread taps([&] {
        make_presses(fg, at.control, samples, out, [&] {
            const double t = wall_seconds();
            page.send("press " + std::to_string(at.window) + " " + std::to_string(at.x) + " " + std::to_string(at.y));
            return t;
        }, [&] { page.send("release"); }, [] { return 0.0; }, done);
    });
    serve_paced(host, server, [&](const Pass &) { return !done; });
    taps.join();
    return out;
}

// ---- A change to a page -------------------------------------------------------------------------

PathSamples feed_to_page(Host &host, StandInFlightGear &fg, int window, int samples, const std::string &chromium,
                         std::string &why_not) {
    ServeOptions options;
    options.web.address = "127.0.0.1";
    options.web.port = 0;
    PanelServer server(host, options);
    PathSamples out;
    LatencyPage page(chromium, server.url() + "?latency#" + std::to_string(window), why_not);
    if (!why_not.empty()) return out;
    const std::vector<Box> indicator = airspeed_boxes(*host.window(window));
    Awaited a;
    std::atomic<double> published{0};  // when the host published the frame that took the change
    std::thread changes([&] {
        if (!page.wait_for_picture(20)) {
            why_not = "the page drew nothing in 20 s";
            std::lock_guard lock(a.m);
            a.done = true;
            return;
        }
        make_changes(a, samples, out, [&](double v) { fg.set_airspeed(v); }, [&](double sent, double) {
            std::optional<LatencyPage::Stamp> s = page.drawn_after(sent, window, indicator, 3);
            if (!s) return false;
            const double host_part = published.load() > sent ? published.load() - sent : 0;
            out.add(s->drawn - sent, {{"to the frame published (host)", host_part},
                                      {"then to the page's canvas (server, network, browser)", s->drawn - sent - host_part},
                                      {"to the page's next animation frame", s->shown - sent}});
            page.wait_still(window, indicator, 2 * kHostFrame);
            return true;
        });
    });
    serve_paced(host, server, [&](const Pass &p) {
        std::lock_guard lock(a.m);
        if (a.done) return false;
        if (a.armed && std::abs(host.tokens().get(token::kIndicatedAirspeed) - a.value) < 0.01 && published.load() < a.sent)
            published = p.drawn;
        if (!a.armed) {
            ++a.still_frames;
            a.cv.notify_all();
        }
        return true;
    });
    changes.join();
    return out;
}

}  // namespace

void bench_latency(Host &host, const LatencyOptions &options, std::ostream &out) {
    auto warn = [](const std::string &) {};
    int window = -1;
    for (const auto &[id, w] : host.windows())
        if (w.open && window < 0) window = id;
    if (window < 0) throw HostError("bench: the panel has no open window");
    char text[200];
    std::snprintf(text, sizeof text, "latency on this machine (host frame %.1f ms), median and worst:\n", kHostFrame * 1e3);
    out << text << std::flush;
    // Each path's figures as soon as they are measured.
    struct Lines {
        std::ostream &out;
        Lines &operator+=(const std::string &line) {
            out << line << std::flush;
            return *this;
        }
    } report{out};
    const double to_framebuffer = kHostFrame + 0.002, to_page = 2 * kHostFrame, to_command = 0.005;

    {
        StandInFlightGear fg(kAirspeeds[0]);
        host.set_aircraft(std::make_unique<FlightGearAircraft>("127.0.0.1", fg.panel_port(), warn));
        fg.start();
        report += path_line("FlightGear datagram to the window's pixels", feed_to_framebuffer(host, window, options.samples, [&](double v) {
            fg.set_airspeed(v);
        }), to_framebuffer);
        // The battery breaker tells the host in its next update; the pitot heat breaker at the click.
        for (const auto &[name, which] : {std::pair{std::string("battery breaker"), StandInFlightGear::Battery},
                                           std::pair{std::string("pitot heat breaker"), StandInFlightGear::PitotHeat}}) {
            std::string tooltip = name;
            tooltip[0] = char(std::toupper(tooltip[0]));
            const ClickPoint at = control_point(host, tooltip, which);
            if (at.window < 0) {
                report += "  click on the " + name + ": skipped, the panel has none\n";
                continue;
            }
            report += path_line("click on the " + name + " to its command", click_to_command(host, fg, at, options.samples), to_command);
            if (which == StandInFlightGear::Battery)
                report += path_line("tap on the " + name + " to its command", tap_to_command(host, fg, at, options.samples), to_command);
        }
        if (options.page_samples > 0) {
            std::string why_not;
            PathSamples page = feed_to_page(host, fg, window, options.page_samples, options.chromium, why_not);
            if (why_not.empty())
                report += path_line("FlightGear datagram to a page's pixels", page, to_page,
                                    options.page_samples < options.samples ? " (fewer, as --page-samples asks)" : "");
            else
                report += "  FlightGear datagram to a page's pixels: skipped, " + why_not + "\n";
        }
        host.set_aircraft(std::make_unique<NoAircraft>());
    }
    {
        FlightGearWebServer fg(kAirspeeds[0]);
        host.set_aircraft(std::make_unique<FlightGearHttpAircraft>("127.0.0.1", fg.port(), warn));
        report += path_line("FlightGear WebSocket message to the window's pixels", feed_to_framebuffer(host, window, options.samples, [&](double v) {
            fg.set_airspeed(v);
        }), to_framebuffer);
        host.set_aircraft(std::make_unique<NoAircraft>());
    }
    {
        StandInXPlane xp(kAirspeeds[0]);
        host.set_aircraft(std::make_unique<XPlaneAircraft>("127.0.0.1", xp.port(), warn));
        xp.start();
        report += path_line("X-Plane RREF answer to the window's pixels", feed_to_framebuffer(host, window, options.samples, [&](double v) {
            xp.set_airspeed(v);
        }), to_framebuffer);
        host.set_aircraft(std::make_unique<NoAircraft>());
    }
}

}  // namespace host
