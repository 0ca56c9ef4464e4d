#include "serve/serve_soak.h"

#include "core/panel_config.h"
#include "core/sim_clock.h"
#include "serve/panel_server.h"
#include "serve/picture_tiles.h"
#include "serve/web_client.h"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace host {
namespace {

using namespace std::chrono_literals;

// What the program has allocated and not yet freed (the allocator's own spare memory apart).
// Resident memory is shown as well, but it also counts what the allocator keeps for reuse, for
// each of the devices' threads, which comes and goes with them.
long heap_in_use_kb() {
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

struct Tally {
    std::atomic<long> visits{0}, pictures{0}, taps{0}, errors{0};
    std::atomic<bool> stop{false};
    // While set, no device starts a visit and each cuts short the one it is on (the heap is
    // weighed with nobody connected).
    std::atomic<bool> away{false};
    std::atomic<int> visiting{0};  // devices between connecting and vanishing
    std::mutex mutex;
    std::string last_error;  // the last refusal or error a device was sent
};

// Counts a device as visiting for as long as it lives.
struct Visit {
    explicit Visit(std::atomic<int> &visiting) : visiting(visiting) { ++visiting; }
    ~Visit() { --visiting; }
    std::atomic<int> &visiting;
};

// A device's dice: the same seed, the same visits.
class Dice {
public:
    explicit Dice(uint32_t seed) : random_(seed) {}
    int pick(int n) { return int(random_() % unsigned(n)); }

private:
    std::mt19937 random_;
};

// What a device does with a message it is sent: counts a picture (and draws it, unless it is a
// slow page, which does now and then), and keeps a refusal or an error for the report.
void take_message(PanelClient &c, const PanelClient::Message &m, bool slow, Dice &dice, Tally &tally) {
    if (m.binary) {
        ++tally.pictures;
        if (!slow || dice.pick(10) == 0) c.send("ack");
    } else if (m.bytes.find("\"refused\"") != std::string::npos || m.bytes.find("\"error\"") != std::string::npos) {
        ++tally.errors;
        std::lock_guard lock(tally.mutex);
        tally.last_error = m.bytes;
    }
}

// One visit: connects, watches a window or two, taps at random, sometimes stops drawing (a slow
// page), and vanishes without a goodbye, often in the middle of a picture.
void visit(unsigned short port, const std::vector<int> &windows, Dice &dice, Tally &tally) {
    auto pick = [&](int n) { return dice.pick(n); };
    PanelClient c(port);
    c.send("hello");
    ++tally.visits;
    int watched = windows[size_t(pick(int(windows.size())))];
    c.send("watch " + std::to_string(watched));
    if (pick(3) == 0) c.send("watch " + std::to_string(windows[size_t(pick(int(windows.size())))]));
    const bool slow = pick(4) == 0;
    for (int steps = 20 + pick(200); steps > 0 && !tally.stop && !tally.away && c.open(); --steps) {
        if (auto m = c.read(std::chrono::milliseconds(pick(8)))) take_message(c, *m, slow, dice, tally);
        const std::string point = std::to_string(watched) + " " + std::to_string(pick(1100)) + " " + std::to_string(pick(800));
        switch (pick(12)) {
        case 0:
            c.send("press " + point);
            ++tally.taps;
            break;
        case 1: c.send("release"); break;
        case 2: c.send("hover " + point); break;
        default: break;
        }
    }
    c.vanish();
}

// One device: visits again and again, until the run stops, staying away while told to.
void device(unsigned short port, const std::vector<int> &windows, uint32_t seed, Tally &tally) {
    Dice dice(seed);
    while (!tally.stop) {
        if (tally.away) {
            std::this_thread::sleep_for(1ms);
            continue;
        }
        // Counted before `away` is looked at again: once the host has seen no device visiting
        // while away is set, none starts a visit.
        Visit counted(tally.visiting);
        if (tally.away) continue;
        try {
            visit(port, windows, dice, tally);
        } catch (const std::exception &e) {
            ++tally.errors;
            std::lock_guard lock(tally.mutex);
            tally.last_error = e.what();
            std::this_thread::sleep_for(10ms);
        }
    }
}

// How long devices may take to leave when told to stay away.
constexpr std::chrono::seconds kMostAway{5};

// Waits (at most kMostAway) until every device is away and the server holds nothing of theirs:
// no client counted, no WebSocket session left (a vanished client's lasts until its last read
// or write has failed), and the host has applied their goodbyes. False when someone stayed.
bool wait_until_everyone_gone(PanelServer &server, const Tally &tally) {
    const auto until = std::chrono::steady_clock::now() + kMostAway;
    while (tally.visiting != 0 || server.client_count() != 0 || server.web_stats().sessions != 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    server.apply_inputs();  // a client is uncounted once its goodbye is queued for the host
    return true;
}

// Opens every window and has one client draw each of them once, then closes again those that
// were closed. What a window keeps from its first opening (its gauges' decoded pictures, the
// server's copy of its picture, megabytes for the largest) is then in place before the heap is
// weighed, so that the run's figures show what grows with use, not which windows a tap happened
// to open first. Empty when it went well, else what failed.
std::string draw_every_window_once(Host &host, PanelServer &server, unsigned short port, const std::vector<int> &windows) {
    std::vector<int> closed;
    for (const auto &[id, w] : host.windows())
        if (!w.open) closed.push_back(id);
    for (int id : closed) host.open_window(id);
    std::atomic<bool> done{false};
    std::string failure;
    std::thread viewer([&] {
        try {
            PanelClient c(port);
            c.send("hello");
            for (int id : windows) c.send("watch " + std::to_string(id));
            std::set<int> drawn;
            const auto until = std::chrono::steady_clock::now() + kMostAway;
            while (drawn.size() < windows.size() && c.open() && std::chrono::steady_clock::now() < until) {
                if (auto m = c.read(50ms); m && m->binary) {
                    drawn.insert(read_message(m->bytes).window);
                    c.send("ack");
                }
            }
            if (drawn.size() < windows.size())
                failure = "a client was sent " + std::to_string(drawn.size()) + " of the " + std::to_string(windows.size()) +
                          " windows in " + std::to_string(kMostAway.count()) + " s";
            c.vanish();
        } catch (const std::exception &e) {
            failure = e.what();
        }
        done = true;
    });
    while (!done) {
        server.apply_inputs();
        host.frame();
        server.frame_done();
        std::this_thread::sleep_for(200us);
    }
    viewer.join();
    for (int id : closed) host.close_window(id);
    return failure;
}

// What the run weighed each tenth, with nobody connected (heap) or as it went (resident).
struct Weights {
    long rss_settled = 0, rss_most = 0, heap_half = 0, heap_most_second_half = 0;
};

// Flat memory: past the first fifth of the run, resident memory stays within a few megabytes,
// and over a minute of host time or more, the second half adds next to nothing to the heap in
// use with nobody connected (what grows with use: every window was opened and drawn before,
// and the pictures of visits under way are not weighed, so the figure moves only by the
// windows open at the time, under a megabyte).
constexpr long kGrowthKb = 16 * 1024, kSecondHalfGrowthKb = 2 * 1024;
constexpr long kFlatnessFrames = long(60 * SimClock::kFramesPerSecond);

// One soak: devices on threads of their own, the host's frames on this one, a weighing each
// tenth of the run, the checks at the end.
class ServeSoak {
public:
    ServeSoak(Host &host, const SoakOptions &options, int clients, std::ostream &out, std::ostream &err)
        : host_(host), options_(options), clients_(clients), out_(out), err_(err), server_(host, serve_options(clients)) {
        for (const auto &[id, w] : host.windows()) windows_.push_back(id);
    }
    // Even when a frame throws, the devices stop before what they use goes.
    ~ServeSoak() {
        tally_.stop = true;
        for (std::thread &d : devices_)
            if (d.joinable()) d.join();
    }
    ServeSoak(const ServeSoak &) = delete;
    ServeSoak &operator=(const ServeSoak &) = delete;

    int run() {
        if (std::string failure = draw_every_window_once(host_, server_, server_.port(), windows_); !failure.empty()) {
            err_ << "soak: before the run, every window drawn once: " << failure << "\n";
            return 1;
        }
        start_devices();
        run_frames();
        stop_devices();
        check_everything_given_back();
        check_memory_flat();
        summary();
        return ok_ ? 0 : 1;
    }

private:
    static ServeOptions serve_options(int clients) {
        ServeOptions serve;
        serve.web.port = 0;
        serve.max_clients = size_t(clients) * 2;  // a device that just vanished may still be counted when it is back
        return serve;
    }

    void fail() { ok_ = false; }

    void start_devices() {
        for (int i = 0; i < clients_; ++i)
            devices_.emplace_back(device, server_.port(), windows_, options_.seed * 1000u + uint32_t(i), std::ref(tally_));
    }

    void run_frames() {
        const long progress_every = std::max(1L, options_.frames / 10);
        start_ = std::chrono::steady_clock::now();
        for (long frame = 1; frame <= options_.frames; ++frame) {
            server_.apply_inputs();
            host_.frame();
            server_.frame_done();
            std::this_thread::sleep_for(200us);  // the devices' threads get their turn
            const long tenth = frame / progress_every;
            if (frame % progress_every == 0 && tenth <= 10) weigh(frame, tenth);
        }
    }

    // Each tenth of the run the host waits while the devices stay away, until the server holds
    // nothing of theirs, and weighs the heap then: what the program keeps, not the pictures and
    // buffers of the visits under way (a window's first picture alone is megabytes, for a moment).
    void weigh(long frame, long tenth) {
        const long rss = resident_kb();
        if (tenth == 2) weights_.rss_settled = rss;  // after the first pictures and caches
        if (tenth > 2) weights_.rss_most = std::max(weights_.rss_most, rss);
        tally_.away = true;
        const bool gone = wait_until_everyone_gone(server_, tally_);
        const long heap = heap_in_use_kb();
        tally_.away = false;
        if (!gone) {
            err_ << "soak: frame " << frame << ": " << server_.client_count() << " clients and " << server_.web_stats().sessions
                 << " WebSocket sessions still held " << kMostAway.count() << " s after every device left\n";
            return fail();
        }
        if (tenth == 5) weights_.heap_half = heap;
        if (tenth > 5) weights_.heap_most_second_half = std::max(weights_.heap_most_second_half, heap);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        out_ << "soak: " << frame << " / " << options_.frames << " frames ("
             << long(double(frame) / SimClock::kFramesPerSecond / 60) << " min of host time), " << long(double(frame) / seconds)
             << " frames/s, " << tally_.visits << " visits, " << tally_.taps << " taps, " << tally_.pictures << " pictures, resident "
             << rss << " kB, heap in use " << heap << " kB with nobody connected\n";
        out_.flush();
    }

    // The devices stop, and their last goodbyes reach the host.
    void stop_devices() {
        tally_.stop = true;
        for (std::thread &d : devices_) d.join();
        for (int i = 0; i < 200 && server_.client_count() > 0; ++i) {
            server_.frame_done();
            std::this_thread::sleep_for(10ms);
        }
        server_.frame_done();
    }

    void check_everything_given_back() {
        if (tally_.errors > 0) {
            err_ << "soak: " << tally_.errors << " connections or messages failed or were refused; the last: " << tally_.last_error << "\n";
            fail();
        }
        if (host_.holding()) {
            err_ << "soak: a button is still held after every device left\n";
            fail();
        }
        if (server_.client_count() != 0) {
            err_ << "soak: " << server_.client_count() << " clients still counted after every device left\n";
            fail();
        }
    }

    void check_memory_flat() {
        const Weights &w = weights_;
        if (w.rss_settled > 0 && w.rss_most - w.rss_settled > kGrowthKb) {
            err_ << "soak: resident memory grew from " << w.rss_settled << " kB to " << w.rss_most << " kB\n";
            fail();
        }
        if (options_.frames >= kFlatnessFrames && w.heap_half > 0 && w.heap_most_second_half - w.heap_half > kSecondHalfGrowthKb) {
            err_ << "soak: the heap in use grew in the second half of the run, from " << w.heap_half << " kB to "
                 << w.heap_most_second_half << " kB\n";
            fail();
        }
    }

    void summary() {
        const Weights &w = weights_;
        out_ << "soak: " << clients_ << " devices, " << tally_.visits << " visits (each vanished without a goodbye), " << tally_.taps
             << " taps, " << tally_.pictures << " pictures; resident " << w.rss_settled << " kB settled, at most " << w.rss_most
             << " kB after; heap in use with nobody connected " << w.heap_half << " kB halfway, at most "
             << w.heap_most_second_half << " kB in the second half; " << (ok_ ? "every check held" : "FAILED") << "\n";
    }

    Host &host_;
    const SoakOptions &options_;
    const int clients_;
    std::ostream &out_, &err_;
    PanelServer server_;
    std::vector<int> windows_;
    Tally tally_;
    std::vector<std::thread> devices_;
    std::chrono::steady_clock::time_point start_;
    Weights weights_;
    bool ok_ = true;
};

}  // namespace

int run_serve_soak(Host &host, const SoakOptions &options, int clients, std::ostream &out, std::ostream &err) {
    host.load_panel(load_panel_config(options.panel));
    // Nothing reads the trace here, and kept for checks it would grow all run long.
    host.trace().set_output(nullptr);
    host.trace().keep_for_checks(false);
    return ServeSoak(host, options, clients, out, err).run();
}

}  // namespace host
