#include "serve/serve_bench.h"

#include "render/frame_bench.h"
#include "core/host_error.h"
#include "serve/panel_server.h"
#include "serve/picture_tiles.h"
#include "core/sim_clock.h"
#include "serve/web_client.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

namespace host {
namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

// One page, on a thread of its own: watches a window, acknowledges every picture at once (a
// fast page) and counts what it is sent.
class BenchPage {
public:
    BenchPage(unsigned short port, int window) : client_(port) {
        client_.send("hello");
        client_.send("watch " + std::to_string(window));
        thread_ = std::thread([this] { loop(); });
    }
    ~BenchPage() {
        stop_ = true;
        thread_.join();
    }
    std::atomic<uint64_t> bytes{0}, pictures{0}, first_picture_bytes{0};
    std::string last_refusal;  // what the server said when it closed the page, if it did

private:
    void loop() {
        while (!stop_)
            if (auto m = client_.read(20ms)) {
                bytes += m->bytes.size();
                if (!m->binary) {
                    if (m->bytes.find("\"refused\"") != std::string::npos) last_refusal = m->bytes;
                    continue;
                }
                if (pictures++ == 0) first_picture_bytes = m->bytes.size();
                client_.send("ack");
            }
    }
    PanelClient client_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

// Every needle of a window, to move by hand: the renderer draws what the element state says.
struct Needle {
    GaugeInstance *gauge;
    ElementState *state;
    double angle() const { return state->angle; }
    // Turned by hand, and the host told which gauge changed, as the element engine tells it.
    void turn(Host &host, double angle) const {
        state->angle = angle;
        host.element_changed(*gauge);
    }
};

std::vector<Needle> needles_of(PanelWindow &w) {
    std::vector<Needle> needles;
    for (auto &g : w.gauges)
        if (g->installed)
            for (ElementState &e : g->elements)
                if (e.element->kind == ELEMENT_NEEDLE && !e.hidden()) needles.push_back({g.get(), &e});
    return needles;
}

// A point of a gauge that takes a click, in window pixels, searched on a grid, and the gauge's
// box (what a click on it changes lies there, not always under the point itself).
bool clickable_point(Host &host, int window, const std::string &gauge_name, double &x, double &y, Box &gauge_box) {
    PanelWindow *w = host.window(window);
    if (!w) return false;
    for (auto &g : w->gauges) {
        if (!g->installed || g->header->name != gauge_name) continue;
        PIXPOINT size = g->background_size();
        for (int gy = 2; gy < size.y; gy += 3)
            for (int gx = 2; gx < size.x; gx += 3)
                if (host.hit(*g, gx + 0.5, gy + 0.5).area) {
                    x = g->x + (gx + 0.5) * g->scale_x();
                    y = g->y + (gy + 0.5) * g->scale_y();
                    gauge_box = Box{int(g->x), int(g->y), int(g->x + size.x * g->scale_x()) + 1, int(g->y + size.y * g->scale_y()) + 1};
                    return true;
                }
    }
    return false;
}

// The text printf makes, at most a line of the report.
[[gnu::format(printf, 1, 2)]] std::string printed(const char *format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

PanelWindow &open_window(Host &host, int window_id) {
    PanelWindow *window = host.window(window_id);
    if (!window || !window->open) throw HostError("bench: panel window " + std::to_string(window_id) + " is not open");
    return *window;
}

ServeOptions bench_options(int clients) {
    ServeOptions options;
    options.web.port = 0;
    options.max_clients = size_t(std::max(clients, 1)) + 1;
    return options;
}

// One run of the bench, a step a figure; each step adds its lines to the report.
class ServingBench {
public:
    ServingBench(Host &host, int window_id, int clients, double min_seconds)
        : host_(host), window_id_(window_id), clients_(clients), min_seconds_(min_seconds), window_(open_window(host, window_id)),
          server_(host, bench_options(clients)), frames_(std::max(36L, long(min_seconds * SimClock::kFramesPerSecond * 4))) {}

    std::string run() {
        host_.frame();
        server_.frame_done();
        auto page = std::make_unique<BenchPage>(server_.port(), window_id_);
        first_picture(*page);
        bytes_at_rest(*page);
        needles_ = needles_of(window_);
        for (const Needle &n : needles_) rest_.push_back(n.angle());
        if (!needles_.empty()) {
            one_needle(*page);
            every_needle(*page);
        }
        page.reset();
        tap_to_picture();
        host_frame_with_pages();
        return report();
    }

private:
    static constexpr double kFrameSeconds = 1.0 / SimClock::kFramesPerSecond;

    void add(std::string what, std::string value, std::string goal) { lines_.push_back({std::move(what), std::move(value), std::move(goal)}); }

    // Every needle `step` degrees (and one more for each after the first, up to 60) from where it rests.
    void move_every_needle(long step) {
        for (size_t i = 0; i < needles_.size(); ++i) needles_[i].turn(host_, rest_[i] + double((step + long(i)) % 60));
    }

    // Frames one after another, each waiting until the page has its picture (or a moment when
    // none comes), so that no frame's change is folded into the next; the bytes the page got
    // per second of host time.
    double bytes_per_second(BenchPage &page, const std::function<void()> &change, long n) {
        uint64_t before = page.bytes;
        for (long i = 0; i < n; ++i) {
            uint64_t pictures = page.pictures;
            change();
            server_.frame_done();
            for (auto end = steady::now() + 30ms; page.pictures == pictures && steady::now() < end;)
                std::this_thread::sleep_for(200us);
        }
        std::this_thread::sleep_for(50ms);
        return double(page.bytes - before) / (double(n) * kFrameSeconds);
    }

    // The page's first picture (the whole window), and the plain copy every cost is set beside.
    void first_picture(BenchPage &page) {
        for (int i = 0; i < 100 && page.pictures == 0; ++i) {
            server_.frame_done();
            std::this_thread::sleep_for(10ms);
        }
        const WindowRenderer &drawn = server_.renderer().window(window_id_);
        copy_us_ = plain_copy_microseconds(drawn.width(), drawn.height(), min_seconds_);
        add("first picture on connect", printed("%.0f kB", double(page.first_picture_bytes) / 1e3), "under 1500 kB");
    }

    void bytes_at_rest(BenchPage &page) {
        add("per client, nothing changing", printed("%.2f kB/s", bytes_per_second(page, [] {}, frames_) / 1e3), "under 2 kB/s");
        add(std::string("per client, host frames, aircraft ") + host_.aircraft().name() + " at rest",
            printed("%.2f kB/s", bytes_per_second(page, [&] { host_.frame(); }, frames_) / 1e3), "under 2 kB/s");
    }

    // One needle sweeping a degree a frame; the cost of preparing each frame for the clients
    // (render, publication, and the encoding on the server's thread) in framebuffer copies.
    void one_needle(BenchPage &page) {
        auto sweep = [&] { needles_[0].turn(host_, rest_[0] + double(++step_ % 60)); };
        WebServer::Stats s0 = server_.web_stats();
        double rate = bytes_per_second(page, sweep, frames_);
        WebServer::Stats s1 = server_.web_stats();
        add("per client, one needle moving", printed("%.1f kB/s", rate / 1e3), "under 100 kB/s");
        // The host thread's part, timed apart: render and publish.
        double prepare_us = microseconds_per_call([&] {
            sweep();
            server_.frame_done();
        }, min_seconds_);
        double encode_us = s1.encodes > s0.encodes ? double(s1.encode_nanoseconds - s0.encode_nanoseconds) / 1e3 / double(s1.encodes - s0.encodes) : 0;
        add("preparing a frame, one needle moving",
            printed("%.3f copies (host thread %.1f us, encoding %.1f us; a copy %.1f us)", (prepare_us + encode_us) / copy_us_,
                    prepare_us, encode_us, copy_us_),
            "under 1 copy");
        std::this_thread::sleep_for(100ms);  // let the page catch up with the timed frames
    }

    void every_needle(BenchPage &page) {
        std::string rate = printed("%.1f kB/s", bytes_per_second(page, [&] { move_every_needle(++step_); }, frames_) / 1e3);
        add("per client, every needle moving (" + std::to_string(needles_.size()) + ")",
            rate + (page.last_refusal.empty() ? std::string() : " " + page.last_refusal), "");
        for (size_t i = 0; i < needles_.size(); ++i) needles_[i].turn(host_, rest_[i]);
    }

    // A tap on a breaker, at the host clock's pace: from the tap leaving the page to the changed
    // picture arriving, in host frames.
    void tap_to_picture() {
        double tap_x = 0, tap_y = 0;
        Box tapped;
        if (!clickable_point(host_, window_id_, "AZS_Pult", tap_x, tap_y, tapped) &&
            !clickable_point(host_, window_id_, window_.gauges.front()->header->name, tap_x, tap_y, tapped))
            return;
        PanelClient tapper(server_.port());
        tapper.send("hello");
        tapper.send("watch " + std::to_string(window_id_));
        std::atomic<bool> stop{false};
        std::thread pace([&] { frames_at_the_clocks_pace(stop); });
        // Takes what comes for a while (the panel may change every frame).
        auto drain = [&](std::chrono::milliseconds wait) {
            for (auto end = steady::now() + wait; steady::now() < end;)
                if (auto m = tapper.read(10ms); m && m->binary) tapper.send("ack");
        };
        drain(300ms);
        std::vector<double> waits;
        const std::string press = "press " + std::to_string(window_id_) + " " + std::to_string(tap_x) + " " + std::to_string(tap_y);
        for (int i = 0; i < kTaps; ++i) {
            drain(150ms);
            if (auto wait = seconds_to_picture_after_tap(tapper, press, tapped)) waits.push_back(*wait);
            std::this_thread::sleep_for(std::chrono::milliseconds(37 * i % 50));  // taps at every phase of the frame
        }
        stop = true;
        pace.join();
        if (waits.empty()) return add("tap to changed picture", "no tap was seen to change the picture", "within 2 host frames");
        std::sort(waits.begin(), waits.end());
        add("tap to changed picture",
            printed("median %.2f, worst %.2f host frames (%.0f ms; %zu of %d taps seen)", waits[waits.size() / 2] / kFrameSeconds,
                    waits.back() / kFrameSeconds, waits.back() * 1e3, waits.size(), kTaps),
            "within 2 host frames");
    }

    static constexpr int kTaps = 8;

    // Host frames as `serve` runs them, until `stop`.
    void frames_at_the_clocks_pace(const std::atomic<bool> &stop) {
        auto next = steady::now();
        while (!stop) {
            server_.apply_inputs();
            host_.frame();
            server_.frame_done();
            next += std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(kFrameSeconds));
            std::this_thread::sleep_until(next);
        }
    }

    // Taps, then reads until a picture that touches the tapped gauge's box: the seconds that took,
    // or none within a second.
    static std::optional<double> seconds_to_picture_after_tap(PanelClient &tapper, const std::string &press, const Box &tapped) {
        auto sent = steady::now();
        tapper.send(press);
        tapper.send("release");
        for (auto end = sent + 1s; steady::now() < end;) {
            auto m = tapper.read(20ms);
            if (!m || !m->binary) continue;
            tapper.send("ack");
            for (const MessageView::Tile &t : read_message(m->bytes).tiles)
                if (!tapped.intersect(t.box).empty()) return std::chrono::duration<double>(steady::now() - sent).count();
        }
        return std::nullopt;
    }

    // The host frame with pages watching: 1 against `clients`, every needle moving.
    void host_frame_with_pages() {
        double one = median_frame_microseconds(1), many = median_frame_microseconds(clients_);
        add("host frame, every needle moving",
            printed("%.0f us with %d against %.0f us with 1: %.2fx", many, clients_, one, one > 0 ? many / one : 0), "under 2x");
    }

    double median_frame_microseconds(int pages) {
        std::vector<std::unique_ptr<BenchPage>> watching;
        for (int i = 0; i < pages; ++i) watching.push_back(std::make_unique<BenchPage>(server_.port(), window_id_));
        for (int i = 0; i < 50; ++i) {
            server_.frame_done();
            std::this_thread::sleep_for(5ms);
        }
        long k = 0;
        std::vector<double> samples;
        for (long i = 0; i < frames_; ++i) {
            auto start = steady::now();
            host_.frame();
            move_every_needle(++k);
            server_.frame_done();
            samples.push_back(std::chrono::duration<double>(steady::now() - start).count() * 1e6);
            std::this_thread::sleep_for(std::chrono::microseconds(long(kFrameSeconds * 1e6 / 8)));
        }
        std::sort(samples.begin(), samples.end());
        return samples[samples.size() / 2];
    }

    std::string report() {
        const WindowRenderer &drawn = server_.renderer().window(window_id_);
        std::string out = printed("serving window %d (%d x %d pixels) to browsers\n", window_id_, drawn.width(), drawn.height());
        for (const Line &l : lines_)
            out += printed("  %-46s %s%s%s\n", l.what.c_str(), l.value.c_str(), l.goal.empty() ? "" : "   goal: ", l.goal.c_str());
        return out;
    }

    struct Line {
        std::string what, value, goal;
    };

    Host &host_;
    const int window_id_, clients_;
    const double min_seconds_;
    PanelWindow &window_;
    PanelServer server_;
    const long frames_;  // host frames a figure is measured over
    double copy_us_ = 0;
    std::vector<Needle> needles_;
    std::vector<double> rest_;  // each needle's angle at rest
    long step_ = 0;             // the one needle's and every needle's sweep, on from where it stopped
    std::vector<Line> lines_;
};

}  // namespace

std::string bench_serving(Host &host, int window_id, int clients, double min_seconds) {
    return ServingBench(host, window_id, clients, min_seconds).run();
}

}  // namespace host
