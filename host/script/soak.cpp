#include "script/soak.h"

#include "core/frame_driver.h"
#include "core/panel_config.h"
#include "platform/host_only/sound_host.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <vector>

namespace host {

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

namespace {

size_t element_states(const Host &host) {
    size_t n = 0;
    for (const auto &[id, w] : host.windows())
        for (const auto &g : w.gauges) n += g->elements.size();
    return n;
}

// One soak, as its steps: the panel loaded and its most element states measured, then each
// frame the random use (the mouse, a window, a failure key, a sound buffer, a module) and its
// checks, and at the end every window closed and what that must leave.
class Soak {
public:
    Soak(Host &host, const SoakOptions &options, std::ostream &out, std::ostream &err)
        : host_(host), options_(options), out_(out), err_(err), config_(load_panel_config(options.panel)), random_(options.seed) {
        host_.trace().set_output(nullptr);
        host_.trace().keep_for_checks(false);  // a long run keeps no key events
        host_.load_panel(config_);
        for (const auto &[id, w] : host_.windows()) window_ids_.push_back(id);
        for (const WindowConfig &w : config_.windows)
            for (const GaugePlacementConfig &g : w.gauges) modules_.insert(g.module);
    }

    int run() {
        measure_most_states();
        const long rss_start = resident_kb();
        const auto start = std::chrono::steady_clock::now();
        const long progress_every = std::max(1L, options_.frames / 10);
        for (long frame = 1; frame <= options_.frames; ++frame) {
            use_the_mouse();
            if (chance(0.004) && !window_ids_.empty()) host_.toggle_window(window_ids_[pick(window_ids_.size())]);
            if (chance(0.003)) host_.failures().set(uint32_t(pick(20) + 1), chance(0.5));
            if (chance(0.002)) lose_a_sound_buffer();
            if (chance(0.0005) && !modules_.empty()) place_a_module_again();
            driver_.run_frame();
            check(element_states(host_) <= most_states_, "element states grew");
            if (frame % progress_every == 0) {
                out_ << "soak: " << frame << " / " << options_.frames << " frames, " << long(frame / seconds_since(start))
                     << " frames/s, resident " << resident_kb() << " kB\n";
                out_.flush();
            }
        }
        close_every_window();
        const double seconds = seconds_since(start);
        out_ << "soak: " << options_.frames << " frames in " << seconds << " s (" << long(options_.frames / seconds)
             << " frames/s), resident " << rss_start << " kB at the start, " << resident_kb() << " kB at the end, "
             << (failures_ ? std::to_string(failures_) + " failed checks" : std::string("every check held")) << "\n";
        return failures_ ? 1 : 0;
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    static double seconds_since(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void check(bool ok, const std::string &what) {
        if (ok) return;
        ++failures_;
        err_ << "soak: frame " << host_.frame_number() << ": " << what << "\n";
    }

    // The most element states there can be: every window open once.
    void measure_most_states() {
        std::set<int> closed;
        for (auto &[id, w] : host_.windows())
            if (!w.open) closed.insert(id);
        for (int id : closed) host_.open_window(id);
        driver_.run_frame();
        most_states_ = element_states(host_);
        for (int id : closed) host_.close_window(id);
    }

    // A click or a hold at a random point of a random installed gauge.
    void use_the_mouse() {
        if (held_frames_ > 0 && --held_frames_ == 0) host_.release();
        if (host_.holding() || !chance(0.3)) return;
        std::vector<GaugeInstance *> gauges;
        for (auto &[id, w] : host_.windows())
            if (w.open)
                for (auto &g : w.gauges)
                    if (g->installed) gauges.push_back(g.get());
        if (gauges.empty()) return;
        GaugeInstance *g = gauges[pick(gauges.size())];
        const PIXPOINT size = g->background_size();
        const double x = std::uniform_real_distribution<double>(-10, size.x + 10)(random_);
        const double y = std::uniform_real_distribution<double>(-10, size.y + 10)(random_);
        host_.press(*g, x, y);
        if (chance(0.8)) host_.release();
        else held_frames_ = long(pick(40)) + 1;
    }

    void lose_a_sound_buffer() {
        std::vector<PLATFORM_SOUND_BUFFER> buffers(platform_sound_buffers(nullptr, 0));
        buffers.resize(platform_sound_buffers(buffers.data(), uint32_t(buffers.size())));
        if (!buffers.empty()) platform_sound_lose_buffer(buffers[pick(buffers.size())]);
    }

    // A module unloaded and its gauges placed again, as the panel file has them.
    void place_a_module_again() {
        auto it = modules_.begin();
        std::advance(it, long(pick(modules_.size())));
        if (host_.holding()) host_.release(), held_frames_ = 0;
        host_.unload(*it);
        for (const WindowConfig &w : config_.windows)
            for (const GaugePlacementConfig &g : w.gauges)
                if (g.module == *it) {
                    Placement where{g.x, g.y, g.width, g.height};
                    host_.place(g.module, g.gauge, w.id(), where);
                }
    }

    // Every window closed: every gauge killed, so no module holds a sound device or buffer.
    void close_every_window() {
        if (host_.holding()) host_.release();
        for (int id : window_ids_) host_.close_window(id);
        driver_.run_frame();
        check(platform_sound_device_count() == 0,
              std::to_string(platform_sound_device_count()) + " sound devices left with every window closed");
        check(platform_sound_buffers(nullptr, 0) == 0,
              std::to_string(platform_sound_buffers(nullptr, 0)) + " sound buffers left with every window closed");
    }

    Host &host_;
    const SoakOptions &options_;
    std::ostream &out_, &err_;
    const PanelConfig config_;
    std::mt19937 random_;
    FrameDriver driver_{host_};
    std::vector<int> window_ids_;
    std::set<std::string> modules_;
    size_t most_states_ = 0;
    long held_frames_ = 0;
    int failures_ = 0;
};

}  // namespace

int run_soak(Host &host, const SoakOptions &options, std::ostream &out, std::ostream &err) {
    return Soak(host, options, out, err).run();
}

}  // namespace host
