#include "script/soak.h"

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

}  // namespace

int run_soak(Host &host, const SoakOptions &options, std::ostream &out, std::ostream &err) {
    host.trace().set_output(nullptr);
    host.trace().keep_for_checks(false);  // a long run keeps no key events
    const PanelConfig config = load_panel_config(options.panel);
    host.load_panel(config);
    std::mt19937 random(options.seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };

    std::vector<int> window_ids;
    for (const auto &[id, w] : host.windows()) window_ids.push_back(id);
    std::set<std::string> modules;
    for (const WindowConfig &w : config.windows)
        for (const GaugePlacementConfig &g : w.gauges) modules.insert(g.module);

    // The most element states there can be: every window open once.
    std::set<int> closed;
    for (auto &[id, w] : host.windows())
        if (!w.open) closed.insert(id);
    for (int id : closed) host.open_window(id);
    host.frame();
    const size_t states_per_window_set = element_states(host);
    for (int id : closed) host.close_window(id);
    const long rss_start = resident_kb();
    int failures = 0;
    auto check = [&](bool ok, const std::string &what) {
        if (ok) return;
        ++failures;
        err << "soak: frame " << host.frame_number() << ": " << what << "\n";
    };
    long held_frames = 0;
    const auto start = std::chrono::steady_clock::now();
    const long progress_every = std::max(1L, options.frames / 10);
    for (long frame = 1; frame <= options.frames; ++frame) {
        // The mouse: a click or a hold at a random point of a random installed gauge.
        if (held_frames > 0 && --held_frames == 0) host.release();
        if (!host.holding() && chance(0.3)) {
            std::vector<GaugeInstance *> gauges;
            for (auto &[id, w] : host.windows())
                if (w.open)
                    for (auto &g : w.gauges)
                        if (g->installed) gauges.push_back(g.get());
            if (!gauges.empty()) {
                GaugeInstance *g = gauges[pick(gauges.size())];
                const PIXPOINT size = g->background_size();
                const double x = std::uniform_real_distribution<double>(-10, size.x + 10)(random);
                const double y = std::uniform_real_distribution<double>(-10, size.y + 10)(random);
                host.press(*g, x, y);
                if (chance(0.8)) host.release();
                else held_frames = long(pick(40)) + 1;
            }
        }
        if (chance(0.004) && !window_ids.empty()) host.toggle_window(window_ids[pick(window_ids.size())]);
        if (chance(0.003)) host.failures().set(uint32_t(pick(20) + 1), chance(0.5));
        if (chance(0.002)) {
            std::vector<PLATFORM_SOUND_BUFFER> buffers(platform_sound_buffers(nullptr, 0));
            buffers.resize(platform_sound_buffers(buffers.data(), uint32_t(buffers.size())));
            if (!buffers.empty()) platform_sound_lose_buffer(buffers[pick(buffers.size())]);
        }
        // Now and then a module unloaded and its gauges placed again, as the panel file has them.
        if (chance(0.0005) && !modules.empty()) {
            auto it = modules.begin();
            std::advance(it, long(pick(modules.size())));
            if (host.holding()) host.release(), held_frames = 0;
            host.unload(*it);
            for (const WindowConfig &w : config.windows)
                for (const GaugePlacementConfig &g : w.gauges)
                    if (g.module == *it) {
                        Placement where{g.x, g.y, g.width, g.height};
                        host.place(g.module, g.gauge, w.id(), where);
                    }
        }
        host.frame();
        check(element_states(host) <= states_per_window_set, "element states grew");
        if (frame % progress_every == 0) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            out << "soak: " << frame << " / " << options.frames << " frames, " << long(frame / seconds)
                << " frames/s, resident " << resident_kb() << " kB\n";
            out.flush();
        }
    }
    // Every window closed: every gauge killed, so no module holds a sound device or buffer.
    if (host.holding()) host.release();
    for (int id : window_ids) host.close_window(id);
    host.frame();
    check(platform_sound_device_count() == 0,
          std::to_string(platform_sound_device_count()) + " sound devices left with every window closed");
    check(platform_sound_buffers(nullptr, 0) == 0,
          std::to_string(platform_sound_buffers(nullptr, 0)) + " sound buffers left with every window closed");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out << "soak: " << options.frames << " frames in " << seconds << " s (" << long(options.frames / seconds)
        << " frames/s), resident " << rss_start << " kB at the start, " << resident_kb() << " kB at the end, "
        << (failures ? std::to_string(failures) + " failed checks" : std::string("every check held")) << "\n";
    return failures ? 1 : 0;
}

}  // namespace host
