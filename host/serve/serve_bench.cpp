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
#include <cstdio>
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

// Every needle of a window, to move by hand: the renderer draws what the element state says,
// once the host is told which gauge changed.
struct Needle {
    GaugeInstance *gauge;
    ElementState *state;
    double angle() const { return state->angle; }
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

struct Line {
    std::string what, value, goal;
};

}  // namespace

std::string bench_serving(Host &host, int window_id, int clients, double min_seconds) {
    PanelWindow *window = host.window(window_id);
    if (!window || !window->open) throw HostError("bench: panel window " + std::to_string(window_id) + " is not open");
    ServeOptions options;
    options.web.port = 0;
    options.max_clients = size_t(std::max(clients, 1)) + 1;
    PanelServer server(host, options);
    const unsigned short port = static_cast<unsigned short>(std::stoi(server.url().substr(server.url().rfind(':') + 1)));
    const double frame_seconds = 1.0 / SimClock::kFramesPerSecond;
    const long frames = std::max(36L, long(min_seconds * SimClock::kFramesPerSecond * 4));
    std::vector<Line> lines;
    char text[160];

    host.frame();
    server.frame_done();
    auto page = std::make_unique<BenchPage>(port, window_id);
    // Frames one after another, each waiting until the page has its picture (or a moment when
    // none comes), so that no frame's change is folded into the next; the bytes the page got
    // per second of host time.
    auto run = [&](const std::function<void()> &change, long n) {
        uint64_t before = page->bytes;
        for (long i = 0; i < n; ++i) {
            uint64_t pictures = page->pictures;
            change();
            server.frame_done();
            for (auto end = steady::now() + 30ms; page->pictures == pictures && steady::now() < end;)
                std::this_thread::sleep_for(200us);
        }
        std::this_thread::sleep_for(50ms);
        return double(page->bytes - before) / (double(n) * frame_seconds);
    };
    for (int i = 0; i < 100 && page->pictures == 0; ++i) {
        server.frame_done();
        std::this_thread::sleep_for(10ms);
    }
    const WindowRenderer &drawn = server.renderer().window(window_id);
    const double copy_us = plain_copy_microseconds(drawn.width(), drawn.height(), min_seconds);
    std::snprintf(text, sizeof text, "%.0f kB", double(page->first_picture_bytes) / 1e3);
    lines.push_back({"first picture on connect", text, "under 1500 kB"});

    std::snprintf(text, sizeof text, "%.2f kB/s", run([] {}, frames) / 1e3);
    lines.push_back({"per client, nothing changing", text, "under 2 kB/s"});
    std::snprintf(text, sizeof text, "%.2f kB/s", run([&] { host.frame(); }, frames) / 1e3);
    lines.push_back({std::string("per client, host frames, aircraft ") + host.aircraft().name() + " at rest", text, "under 2 kB/s"});

    std::vector<Needle> needles = needles_of(*window);
    std::vector<double> rest;
    for (const Needle &n : needles) rest.push_back(n.angle());
    if (!needles.empty()) {
        // One needle sweeping a degree a frame; the cost of preparing each frame for the clients
        // (render, publication, and the encoding on the server's thread) in framebuffer copies.
        long k = 0;
        WebServer::Stats s0 = server.web_stats();
        double rate = run([&] { needles[0].turn(host, rest[0] + double(++k % 60)); }, frames);
        WebServer::Stats s1 = server.web_stats();
        std::snprintf(text, sizeof text, "%.1f kB/s", rate / 1e3);
        lines.push_back({"per client, one needle moving", text, "under 100 kB/s"});
        // The host thread's part, timed apart: render and publish.
        double prepare_us = microseconds_per_call([&] {
            needles[0].turn(host, rest[0] + double(++k % 60));
            server.frame_done();
        }, min_seconds);
        double encode_us = s1.encodes > s0.encodes ? double(s1.encode_nanoseconds - s0.encode_nanoseconds) / 1e3 / double(s1.encodes - s0.encodes) : 0;
        std::snprintf(text, sizeof text, "%.3f copies (host thread %.1f us, encoding %.1f us; a copy %.1f us)",
                      (prepare_us + encode_us) / copy_us, prepare_us, encode_us, copy_us);
        lines.push_back({"preparing a frame, one needle moving", text, "under 1 copy"});
        std::this_thread::sleep_for(100ms);  // let the page catch up with the timed frames

        std::snprintf(text, sizeof text, "%.1f kB/s", run([&] {
                          ++k;
                          for (size_t i = 0; i < needles.size(); ++i) needles[i].turn(host, rest[i] + double((k + long(i)) % 60));
                      }, frames) / 1e3);
        std::string every = "per client, every needle moving (" + std::to_string(needles.size()) + ")";
        lines.push_back({every, text + (page->last_refusal.empty() ? std::string() : " " + page->last_refusal), ""});
        for (size_t i = 0; i < needles.size(); ++i) needles[i].turn(host, rest[i]);
    }
    page.reset();

    // A tap on a breaker, at the host clock's pace: from the tap leaving the page to the changed
    // picture arriving, in host frames.
    double tap_x = 0, tap_y = 0;
    Box tapped;
    if (clickable_point(host, window_id, "AZS_Pult", tap_x, tap_y, tapped) ||
        clickable_point(host, window_id, host.window(window_id)->gauges.front()->header->name, tap_x, tap_y, tapped)) {
        PanelClient tapper(port);
        tapper.send("hello");
        tapper.send("watch " + std::to_string(window_id));
        std::atomic<bool> stop{false};
        std::thread pace([&] {
            auto next = steady::now();
            while (!stop) {
                server.apply_inputs();
                host.frame();
                server.frame_done();
                next += std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(frame_seconds));
                std::this_thread::sleep_until(next);
            }
        });
        // Takes what comes for a while (the panel may change every frame).
        auto drain = [&](std::chrono::milliseconds wait) {
            for (auto end = steady::now() + wait; steady::now() < end;)
                if (auto m = tapper.read(10ms); m && m->binary) tapper.send("ack");
        };
        drain(300ms);
        std::vector<double> waits;
        for (int i = 0; i < 8; ++i) {
            drain(150ms);
            auto sent = steady::now();
            tapper.send("press " + std::to_string(window_id) + " " + std::to_string(tap_x) + " " + std::to_string(tap_y));
            tapper.send("release");
            for (auto end = sent + 1s; steady::now() < end;) {
                auto m = tapper.read(20ms);
                if (!m || !m->binary) continue;
                tapper.send("ack");
                bool hits = false;
                for (const MessageView::Tile &t : read_message(m->bytes).tiles) hits |= !tapped.intersect(t.box).empty();
                if (hits) {
                    waits.push_back(std::chrono::duration<double>(steady::now() - sent).count());
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(37 * i % 50));  // taps at every phase of the frame
        }
        stop = true;
        pace.join();
        if (!waits.empty()) {
            std::sort(waits.begin(), waits.end());
            std::snprintf(text, sizeof text, "median %.2f, worst %.2f host frames (%.0f ms; %zu of 8 taps seen)",
                          waits[waits.size() / 2] / frame_seconds, waits.back() / frame_seconds, waits.back() * 1e3, waits.size());
        } else {
            std::snprintf(text, sizeof text, "no tap was seen to change the picture");
        }
        lines.push_back({"tap to changed picture", text, "within 2 host frames"});
    }

    // The host frame with pages watching: 1 against `clients`, every needle moving.
    auto frame_cost = [&](int pages) {
        std::vector<std::unique_ptr<BenchPage>> watching;
        for (int i = 0; i < pages; ++i) watching.push_back(std::make_unique<BenchPage>(port, window_id));
        for (int i = 0; i < 50; ++i) {
            server.frame_done();
            std::this_thread::sleep_for(5ms);
        }
        long k = 0;
        std::vector<double> samples;
        for (long i = 0; i < frames; ++i) {
            auto start = steady::now();
            host.frame();
            ++k;
            for (size_t n = 0; n < needles.size(); ++n) needles[n].turn(host, rest[n] + double((k + long(n)) % 60));
            server.frame_done();
            samples.push_back(std::chrono::duration<double>(steady::now() - start).count() * 1e6);
            std::this_thread::sleep_for(std::chrono::microseconds(long(frame_seconds * 1e6 / 8)));
        }
        std::sort(samples.begin(), samples.end());
        return samples[samples.size() / 2];
    };
    double one = frame_cost(1), many = frame_cost(clients);
    std::snprintf(text, sizeof text, "%.0f us with %d against %.0f us with 1: %.2fx", many, clients, one, one > 0 ? many / one : 0);
    lines.push_back({"host frame, every needle moving", text, "under 2x"});

    std::snprintf(text, sizeof text, "serving window %d (%d x %d pixels) to browsers\n", window_id, drawn.width(), drawn.height());
    std::string out = text;
    for (const Line &l : lines) {
        std::snprintf(text, sizeof text, "  %-46s %s%s%s\n", l.what.c_str(), l.value.c_str(), l.goal.empty() ? "" : "   goal: ",
                      l.goal.c_str());
        out += text;
    }
    return out;
}

}  // namespace host
