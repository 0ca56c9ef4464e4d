#include "serve/serve_soak.h"

#include "core/panel_config.h"
#include "serve/panel_server.h"
#include "serve/web_client.h"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

namespace host {
namespace {

using namespace std::chrono_literals;

// What the allocator holds for the program: the measure of memory that grows with use. Resident
// memory is shown as well, but it also counts what the allocator keeps for reuse, for each of
// the devices' threads, which comes and goes with them.
long heap_in_use_kb() {
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

struct Tally {
    std::atomic<long> visits{0}, pictures{0}, taps{0}, errors{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::string last_error;  // the last refusal or error a device was sent
};

// One device: connects, watches a window or two, taps at random, sometimes stops drawing (a
// slow page), and vanishes without a goodbye, often in the middle of a picture; then again.
void device(unsigned short port, const std::vector<int> &windows, uint32_t seed, Tally &tally) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    while (!tally.stop) {
        try {
            PanelClient c(port);
            c.send("hello");
            ++tally.visits;
            int watched = windows[size_t(pick(int(windows.size())))];
            c.send("watch " + std::to_string(watched));
            if (pick(3) == 0) c.send("watch " + std::to_string(windows[size_t(pick(int(windows.size())))]));
            const bool slow = pick(4) == 0;
            for (int steps = 20 + pick(200); steps > 0 && !tally.stop && c.open(); --steps) {
                if (auto m = c.read(std::chrono::milliseconds(pick(8)))) {
                    if (m->binary) {
                        ++tally.pictures;
                        if (!slow || pick(10) == 0) c.send("ack");
                    } else if (m->bytes.find("\"refused\"") != std::string::npos || m->bytes.find("\"error\"") != std::string::npos) {
                        ++tally.errors;
                        std::lock_guard lock(tally.mutex);
                        tally.last_error = m->bytes;
                    }
                }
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
        } catch (const std::exception &e) {
            ++tally.errors;
            std::lock_guard lock(tally.mutex);
            tally.last_error = e.what();
            std::this_thread::sleep_for(10ms);
        }
    }
}

}  // namespace

int run_serve_soak(Host &host, const SoakOptions &options, int clients, std::ostream &out, std::ostream &err) {
    host.load_panel(load_panel_config(options.panel));
    ServeOptions serve;
    serve.web.port = 0;
    serve.max_clients = size_t(clients) * 2;  // a device that just vanished may still be counted when it is back
    // Nothing reads the trace here, and kept for checks it would grow all run long.
    host.trace().set_output(nullptr);
    host.trace().keep_for_checks(false);
    PanelServer server(host, serve);
    const unsigned short port = static_cast<unsigned short>(std::stoi(server.url().substr(server.url().rfind(':') + 1)));
    std::vector<int> windows;
    for (const auto &[id, w] : host.windows()) windows.push_back(id);
    Tally tally;
    std::vector<std::thread> devices;
    for (int i = 0; i < clients; ++i)
        devices.emplace_back(device, port, windows, options.seed * 1000u + uint32_t(i), std::ref(tally));

    const long progress_every = std::max(1L, options.frames / 10);
    long rss_settled = 0, rss_most = 0, heap_half = 0, heap_most_second_half = 0;
    auto start = std::chrono::steady_clock::now();
    for (long frame = 1; frame <= options.frames; ++frame) {
        server.apply_inputs();
        host.frame();
        server.frame_done();
        std::this_thread::sleep_for(200us);  // the devices' threads get their turn
        if (frame % progress_every == 0) {
            const long rss = resident_kb(), heap = heap_in_use_kb();
            if (frame == 2 * progress_every) rss_settled = rss;  // after the first pictures and caches
            if (frame > 2 * progress_every) rss_most = std::max(rss_most, rss);
            if (frame == 5 * progress_every) heap_half = heap;
            if (frame > 5 * progress_every) heap_most_second_half = std::max(heap_most_second_half, heap);
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            out << "soak: " << frame << " / " << options.frames << " frames (" << frame / 18 / 60 << " min of host time), "
                << long(double(frame) / seconds) << " frames/s, " << tally.visits << " visits, " << tally.taps << " taps, "
                << tally.pictures << " pictures, resident " << rss << " kB, heap in use " << heap << " kB\n";
            out.flush();
        }
    }
    tally.stop = true;
    for (std::thread &d : devices) d.join();
    for (int i = 0; i < 200 && server.client_count() > 0; ++i) {
        server.frame_done();
        std::this_thread::sleep_for(10ms);
    }
    server.frame_done();  // the last goodbyes reach the host
    bool ok = true;
    if (tally.errors > 0) {
        err << "soak: " << tally.errors << " connections or messages failed or were refused; the last: " << tally.last_error << "\n";
        ok = false;
    }
    if (host.holding()) {
        err << "soak: a button is still held after every device left\n";
        ok = false;
    }
    if (server.client_count() != 0) {
        err << "soak: " << server.client_count() << " clients still counted after every device left\n";
        ok = false;
    }
    // Flat memory: past the first fifth of the run, resident memory stays within a few megabytes,
    // and over ten minutes of host time or more, the second half adds next to nothing to the heap
    // in use (what grows with time, not with warming up; a shorter run is still opening windows
    // and filling caches in its second half).
    constexpr long kGrowthKb = 16 * 1024, kSecondHalfGrowthKb = 2 * 1024;
    constexpr long kFlatnessFrames = 10 * 60 * 18;
    if (rss_settled > 0 && rss_most - rss_settled > kGrowthKb) {
        err << "soak: resident memory grew from " << rss_settled << " kB to " << rss_most << " kB\n";
        ok = false;
    }
    if (options.frames >= kFlatnessFrames && heap_half > 0 && heap_most_second_half - heap_half > kSecondHalfGrowthKb) {
        err << "soak: the heap in use grew in the second half of the run, from " << heap_half << " kB to "
            << heap_most_second_half << " kB\n";
        ok = false;
    }
    out << "soak: " << clients << " devices, " << tally.visits << " visits (each vanished without a goodbye), " << tally.taps
        << " taps, " << tally.pictures << " pictures; resident " << rss_settled << " kB settled, at most " << rss_most
        << " kB after; heap in use " << heap_half << " kB halfway, at most " << heap_most_second_half
        << " kB in the second half; " << (ok ? "every check held" : "FAILED") << "\n";
    return ok ? 0 : 1;
}

}  // namespace host
