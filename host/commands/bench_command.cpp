#include "commands/bench_command.h"

#include "audio/engine_sound.h"
#include "audio/mixer.h"
#include "commands/command_defaults.h"
#include "render/frame_bench.h"
#include "commands/option_checks.h"
#include "core/panel_config.h"
#include "serve/latency_bench.h"
#include "serve/serve_bench.h"

#include <iostream>
#include <vector>

namespace host {
namespace {

// The host's own sound a frame in flight: the engine near cruise and the air going past, mixed
// as the host mixes them, the inputs changing a little every frame as they do in flight.
double cockpit_sound_microseconds(double min_seconds) {
    Mixer mixer;
    EngineAirSound engine;
    mixer.add_source(&engine);
    bool up = false;
    return microseconds_per_call([&] {
        up = !up;
        engine.set_inputs({up ? 1800.0 : 1810.0, up ? 720.0 : 724.0, up ? 110.0 : 111.0});
        mixer.mix_frame();
    }, min_seconds);
}

}  // namespace

CLI::App *add_bench_command(CLI::App &app, BenchCommand &command) {
    auto *cmd = app.add_subcommand("bench", "what a frame costs, beside a plain copy of the framebuffer");
    cmd->add_option("--panel", command.panel, "measure every open window of this panel (default: a grid of airspeed indicators)");
    cmd->add_option("--count", command.gauges, "gauges in the default grid")->capture_default_str()->check(CLI::Range(1, 1000));
    cmd->add_option("--aircraft", command.aircraft, "the aircraft model whose step is timed")->capture_default_str();
    cmd->add_flag("--all-windows", command.open_all, "open every window of the panel first (then a whole-panel summary follows)");
    cmd->add_option("--serve", command.serve_clients, "also measure serving the first open window to N pages on the loopback address (bytes a second, first picture, tap to picture, host frame with N pages beside 1)")->check(CLI::Range(1, 64));
    cmd->add_flag("--latency", command.latency, "instead: from a simulator's datagram to the changed pixels in the window and in a page in headless Chromium, and from a click or tap to the command datagram (the default panel unless --panel)");
    cmd->add_option("--samples", command.samples, "changes timed on each --latency path")->capture_default_str()->check(CLI::Range(1, 100000));
    cmd->add_option("--page-samples", command.page_samples, "changes timed on the --latency path through the browser (0: none)")->capture_default_str()->check(CLI::Range(0, 100000));
    cmd->add_option("--chromium", command.chromium, "the browser for --latency (default: $PANEL_CHROMIUM, else chromium on PATH)");
    cmd->add_option("--seconds", command.seconds, "time spent on each figure")->capture_default_str()->check(given_value())->check(finite_number())->check(CLI::Range(0.01, 60.0));
    return cmd;
}

int run_bench(Host &panel, const BenchCommand &command) {
    panel.trace().set_output(nullptr);  // key events and window lines would only disturb the figures
    panel.trace().keep_for_checks(false);
    if (command.latency) {
        panel.load_panel(load_panel_config(command.panel.empty() ? default_panel() : command.panel));
                bench_latency(panel, {command.samples, command.page_samples, command.chromium}, std::cout);
        return 0;
    }
    panel.set_aircraft(aircraft_named(command.aircraft));
    if (command.panel.empty()) place_gauge_grid(panel, command.gauges);
    else panel.load_panel(load_panel_config(command.panel));
    if (command.open_all)
        for (const auto &[id, w] : panel.windows())
            if (!w.open) panel.toggle_window(id);
    size_t open = 0;
    for (const auto &[id, w] : panel.windows()) open += w.open ? 1 : 0;
    std::vector<BenchReport> reports;
    for (const auto &[id, w] : panel.windows())
        if (w.open) {
            reports.push_back(bench_window(panel, id, command.seconds));
            if (open > 1) std::cout << format_report(reports.back()) << std::flush;  // each as it is measured
        }
    const BenchFigure sound{"cockpit sound, one host frame", cockpit_sound_microseconds(command.seconds)};
    if (reports.size() == 1) {  // one window: the host's figures join its own
        reports.front().figures.push_back(sound);
        std::cout << format_report(reports.front());
    } else if (reports.size() > 1) {
        std::cout << format_panel_summary(reports, {sound});
    }
    if (command.serve_clients > 0 && !reports.empty())
        std::cout << bench_serving(panel, reports.front().window_id, command.serve_clients, command.seconds);
    if (reports.empty()) {
        std::cerr << "panel-host bench: the panel has no open window to measure\n";
        return 2;
    }
    if (!command.panel.empty()) {  // last: the copies stay placed
        BenchReport idle;
        idle.copy_microseconds = reports.front().copy_microseconds;
        idle.figures = idle_render_of_copies(panel, reports.front().window_id, 16, command.seconds);
        const std::string text = format_report(idle);
        std::cout << "the first window's gauges, and placed 16 times over in one window (copies of the first window)\n"
                  << text.substr(text.find('\n', text.find('\n') + 1) + 1);
    }
    return 0;
}

}  // namespace host
