// panel-host: loads gauge modules, drives them, draws them, and runs scenario scripts.
#include "aircraft_models.h"
#include "audio_output.h"
#include "panel_audio.h"
#include "frame_bench.h"
#include "headless_run.h"
#include "host.h"
#include "host_error.h"
#include "module_library.h"
#include "panel_config.h"
#include "script_runner.h"
#include "soak.h"
#include "viewer.h"
#include "wav_file.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

std::string executable_dir() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return ".";
    std::string path(exe, size_t(n));
    return path.substr(0, path.find_last_of('/'));
}

// Modules are found in ../gauges beside the binary unless told otherwise.
std::string default_gauge_dir() {
    if (const char *env = std::getenv("PANEL_GAUGES"); env && *env) return env;
    return executable_dir() + "/../gauges";
}

// The default panel of the source tree the binary was built from, when the viewer is given none.
std::string default_panel() {
    for (std::string candidate : {std::string(PANEL_SOURCE_DIR) + "/panels/default.cfg", executable_dir() + "/../panels/default.cfg"})
        if (access(candidate.c_str(), R_OK) == 0) return candidate;
    return "panels/default.cfg";
}

std::unique_ptr<host::AircraftModel> aircraft_named(const std::string &name) {
    auto model = host::make_aircraft(name);
    if (!model) throw host::HostError("no aircraft model '" + name + "' (default, none or flightgear[:[ADDRESS:]PORT])");
    return model;
}

// panel-host list [MODULE]: what the gauge folders hold.
int list_modules(host::Host &panel, const std::string &only) {
    std::set<std::string> names;
    std::string dirs = panel.gauge_dir();
    for (size_t at = 0; at <= dirs.size();) {
        size_t colon = dirs.find(':', at);
        if (colon == std::string::npos) colon = dirs.size();
        const std::string dir = colon > at ? dirs.substr(at, colon - at) : std::string(".");
        std::error_code error;
        // A folder that cannot be listed is said so: an empty list would pass for a folder without modules.
        std::filesystem::directory_iterator entries(dir, error);
        if (error) {
            std::cerr << "panel-host list: cannot list the folder " << dir << ": " << error.message() << "\n";
            return 2;
        }
        for (const auto &entry : entries)
            if (entry.path().extension() == ".gau") names.insert(entry.path().stem().string());
        at = colon + 1;
    }
    if (!only.empty() && !names.count(only)) {
        std::cerr << "panel-host list: no module " << only << " in " << dirs << "\n";
        return 2;
    }
    int status = 0;
    for (const std::string &name : names) {
        if (!only.empty() && name != only) continue;
        // A file that is not a module is named with what is wrong; the others are still listed.
        host::ModuleLibrary *module;
        try {
            module = &panel.module(name);
        } catch (const host::HostError &e) {
            std::cerr << "panel-host list: " << e.what() << "\n";
            status = 2;
            continue;
        }
        std::cout << name << "  (" << module->path() << ")\n";
        for (const GAUGEHDR *g : module->gauges())
            std::cout << "  " << g->name << "  version " << g->version << ", " << g->size_mm << " mm\n";
    }
    return status;
}

// The one rule for option values: an option or argument that is given must be given a value.
// An empty word ("--audio-out ''") would otherwise pass for an option not given at all.
bool refuse_empty_values(const CLI::App &app) {
    for (const CLI::Option *option : app.get_options()) {
        if (option->get_type_size_max() == 0 || option->count() == 0) continue;  // a flag, or not given
        for (const std::string &value : option->results())
            if (value.empty()) {
                std::cerr << "panel-host: " << option->get_name() << ": an empty value; give one\n";
                return false;
            }
    }
    for (const CLI::App *sub : app.get_subcommands([](const CLI::App *) { return true; }))
        if (!refuse_empty_values(*sub)) return false;
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    CLI::App app{"panel-host: loads gauge modules, drives them, draws them and runs scenario scripts"};
    app.require_subcommand(0, 1);  // none is an error of our own, so that a misspelt one is named
    app.fallthrough();  // --gauges and --audio-out may also come after the subcommand
    std::string gauges;
    app.add_option("--gauges", gauges, "folders of the module files, separated by ':' (default: $PANEL_GAUGES or ../gauges beside the binary)");
    std::string audio_out;
    app.add_option("--audio-out", audio_out, "also write the mixed sound to this WAV file (1/18 s per host frame)");

    // An empty word or a number that is not one (nan, inf) passes CLI11's range checks.
    const CLI::Validator given([](std::string &v) { return v.empty() ? std::string("a value is needed") : std::string(); },
                               "", "given");
    const CLI::Validator finite([](std::string &v) {
        char *end = nullptr;
        const double d = std::strtod(v.c_str(), &end);
        return std::isfinite(d) ? std::string() : v + " is not a finite number";
    }, "", "finite");

    std::string script;
    auto *script_cmd = app.add_subcommand("script", "run a scenario script headless and print its trace");
    script_cmd->add_option("FILE", script, "the scenario script")->required();
    script_cmd->footer("One command a line (place, set, frame, click, print, expect, snapshot, ...); the language and\n"
                       "the trace are described in host/README.md. Exit status: 0 passed, 1 an expect failed, 2 an error.");

    host::RunOptions run;
    auto *run_cmd = app.add_subcommand("run", "set a panel up headless, run frames, write snapshots of every open window");
    run_cmd->add_option("--panel", run.panel, "panel configuration to load");
    run_cmd->add_option("--script", run.script, "scenario script to run after the panel is loaded");
    run_cmd->add_option("--frames", run.frames, "frames to run after the set-up (18 a second)")
        ->capture_default_str()->check(given);
    run_cmd->add_option("--every", run.every, "also write snapshots every N frames (0: only at the end)")
        ->capture_default_str()->check(given);
    run_cmd->add_option("--out", run.out_dir, "folder for the snapshots (made if missing)")->capture_default_str();

    std::string view_panel;
    bool mute = false;
    auto *view_cmd = app.add_subcommand("view", "show the panel windows on screen, with mouse, keys and sound");
    view_cmd->add_option("--panel", view_panel, "panel configuration (default: panels/default.cfg)");
    view_cmd->add_flag("--mute", mute, "no sound on the sound card");
    std::string view_keys = "Keys (F1 or ? in the viewer shows them too):\n";
    for (const std::string &line : host::Viewer::key_help()) view_keys += "  " + line + "\n";
    view_cmd->footer(view_keys);
    std::string view_aircraft = "default";
    view_cmd->add_option("--aircraft", view_aircraft, "the aircraft model behind the panel: default, none, or flightgear[:[ADDRESS:]PORT] (FlightGear flies; see README)")->capture_default_str();
    bool view_trace = false;
    view_cmd->add_flag("--trace", view_trace, "print the trace (key events, window and sound lines) while viewing");

    std::string bench_panel;
    int bench_gauges = 35;
    double bench_seconds = 0.3;
    std::string bench_aircraft = "default";
    auto *bench_cmd = app.add_subcommand("bench", "what a frame costs, beside a plain copy of the framebuffer");
    bench_cmd->add_option("--panel", bench_panel, "measure every open window of this panel (default: a grid of airspeed indicators)");
    bench_cmd->add_option("--count", bench_gauges, "gauges in the default grid")->capture_default_str()->check(CLI::Range(1, 1000));
    bench_cmd->add_option("--aircraft", bench_aircraft, "the aircraft model whose step is timed")->capture_default_str();
    bool bench_open_all = false;
    bench_cmd->add_flag("--all-windows", bench_open_all, "open every window of the panel first (then a whole-panel summary follows)");
    bench_cmd->add_option("--seconds", bench_seconds, "time spent on each figure")->capture_default_str()->check(given)->check(finite)->check(CLI::Range(0.01, 60.0));

    std::string list_module;
    auto *list_cmd = app.add_subcommand("list", "the modules found, and each module's gauges with version and default size");
    list_cmd->add_option("MODULE", list_module, "only this module");

    host::SoakOptions soak;
    auto *soak_cmd = app.add_subcommand("soak", "a long deterministic run of a panel under random clicks, window toggles, failures and reloads");
    soak_cmd->add_option("--frames", soak.frames, "frames to run")->capture_default_str()->check(CLI::Range(1L, 1000000000L));
    soak_cmd->add_option("--seed", soak.seed, "seed of the random use")->capture_default_str();
    soak_cmd->add_option("--panel", soak.panel, "panel configuration (default: panels/default.cfg)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success &e) {
        return app.exit(e);  // --help
    } catch (const CLI::ParseError &e) {
        app.exit(e);  // says what was wrong
        return 2;     // the documented status of every usage error
    }
    if (!refuse_empty_values(app)) return 2;
    if (app.get_subcommands().empty()) {
        std::cerr << "panel-host: give a command: script, run, view, bench, soak or list (panel-host --help tells more)\n";
        return 2;
    }

    host::Trace trace(&std::cout);
    // Sound sinks outlive the host, which may still play as it closes.
    std::unique_ptr<host::WavFileSink> wav;
    host::AudioOutput speaker;
    try {
        if (!audio_out.empty()) wav = std::make_unique<host::WavFileSink>(audio_out);
        int status = 0;
        {
            host::Host panel(trace);
            host::Mixer &mixer = host::attach_audio(panel);
            panel.set_gauge_dir(gauges.empty() ? default_gauge_dir() : gauges);
            if (wav) mixer.add_sink(wav.get());
            if (*script_cmd) {
                host::ScriptRunner runner(panel, std::cout, std::cerr);
                status = runner.run_file(script);
            } else if (*run_cmd) {
                status = host::run_headless(panel, run, std::cout, std::cerr);
            } else if (*view_cmd) {
                if (!view_trace) trace.set_output(nullptr);  // gauges that send a key every frame would flood the terminal
                trace.set_readable(true);
                trace.keep_for_checks(false);                // nothing checks them, and a session may run for hours
                panel.set_aircraft(aircraft_named(view_aircraft));
                panel.load_panel(host::load_panel_config(view_panel.empty() ? default_panel() : view_panel));
                host::Viewer viewer(panel, std::cout);
                std::string why;
                if (!mute) {
                    if (speaker.open(why)) mixer.add_sink(&speaker);
                    else std::cerr << "panel-host view: running silent (" << why << ")\n";
                }
                status = viewer.run();
            } else if (*list_cmd) {
                status = list_modules(panel, list_module);
            } else if (*soak_cmd) {
                panel.set_aircraft(aircraft_named("default"));
                if (soak.panel.empty()) soak.panel = default_panel();
                status = host::run_soak(panel, soak, std::cout, std::cerr);
            } else if (*bench_cmd) {
                trace.set_output(nullptr);  // key events and window lines would only disturb the figures
                trace.keep_for_checks(false);
                panel.set_aircraft(aircraft_named(bench_aircraft));
                if (bench_panel.empty()) host::place_gauge_grid(panel, bench_gauges);
                else panel.load_panel(host::load_panel_config(bench_panel));
                if (bench_open_all)
                    for (const auto &[id, w] : panel.windows())
                        if (!w.open) panel.toggle_window(id);
                std::vector<host::BenchReport> reports;
                for (const auto &[id, w] : panel.windows())
                    if (w.open) {
                        reports.push_back(host::bench_window(panel, id, bench_seconds));
                        std::cout << host::format_report(reports.back());
                    }
                if (reports.size() > 1) std::cout << host::format_panel_summary(reports);
                if (reports.empty()) {
                    std::cerr << "panel-host bench: the panel has no open window to measure\n";
                    status = 2;
                }
            }
        }
        if (wav) wav->finish();
        return status;
    } catch (const host::HostError &e) {
        std::cout.flush();
        std::cerr << "panel-host: " << e.what() << "\n";
        return 2;
    }
}
