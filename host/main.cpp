// panel-host: loads gauge modules, drives them, draws them, and runs scenario scripts.
#include "aircraft_models.h"
#include "flightgear_aircraft.h"
#include "audio_output.h"
#include "panel_audio.h"
#include "frame_bench.h"
#include "headless_run.h"
#include "host.h"
#include "host_error.h"
#include "module_library.h"
#include "module_watch.h"
#include "panel_config.h"
#include "script_runner.h"
#include "serve_bench.h"
#include "serve_run.h"
#include "serve_soak.h"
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

// The bindings file given, or the user's own if there is one; the defaults otherwise.
host::KeyBindings load_view_bindings(const std::string &given) {
    if (!given.empty()) return host::KeyBindings::load(given);
    const std::string own = host::KeyBindings::default_path();
    return access(own.c_str(), F_OK) == 0 ? host::KeyBindings::load(own) : host::KeyBindings();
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
    run_cmd->add_flag("--report", run.report,
                      "for a person: the trace timed (mm:ss) with repeats folded and a summary; snapshots named by "
                      "time; DIR/flight.html with the pictures, the phase notes and a plot of the flight");

    std::string view_panel;
    bool mute = false;
    auto *view_cmd = app.add_subcommand("view", "show the panel windows on screen, with mouse, keys and sound");
    view_cmd->add_option("--panel", view_panel, "panel configuration (default: panels/default.cfg)");
    view_cmd->add_flag("--mute", mute, "no sound on the sound card");
    std::string view_bindings;
    view_cmd->add_option("--bindings", view_bindings, "keys and joystick bindings file (default: " + host::KeyBindings::default_path() + ", if it exists)");
    bool view_fullscreen = false;
    view_cmd->add_flag("--fullscreen", view_fullscreen, "show the first open window full screen");
    int view_screen = 0;
    view_cmd->add_option("--screen", view_screen, "the screen to show the windows on, 1 for the first (default: where they were)")->check(CLI::Range(1, 64));
    view_cmd->footer([&] {
        std::string text = "Window places, sizes, zoom and the open windows are kept in " + host::ViewerSettings::default_path() + ".\n";
        try {
            host::KeyBindings keys = load_view_bindings(view_bindings);
            text += "Mouse and keys in force (F1 or ? in the viewer shows them too):\n";
            for (const std::string &line : host::Viewer::key_help(keys)) text += "  " + line + "\n";
        } catch (const host::HostError &e) {
            text += std::string("The bindings file is not used: ") + e.what() + "\n";
        }
        return text;
    });
    std::string view_aircraft = "default";
    view_cmd->add_option("--aircraft", view_aircraft, "the aircraft model behind the panel: default, none, or flightgear[:[ADDRESS:]PORT] (FlightGear flies; see README)")->capture_default_str();
    bool take_controls = false;
    view_cmd->add_flag("--take-controls", take_controls, "with --aircraft flightgear: the panel commands every control from the start (else each once you move it)");
    bool view_watch = false;
    view_cmd->add_flag("--watch", view_watch, "reload a module within a second when its file in the gauge folders changes (a rebuild); its gauges stay where they are");
    bool view_trace = false;
    view_cmd->add_flag("--trace", view_trace, "print the trace (key events, window and sound lines) while viewing");

    // Serving to browsers: panel-host serve, and view --serve.
    host::ServeOptions serve;
    std::string serve_listen;
    bool view_serve = false;
    view_cmd->add_flag("--serve", view_serve, "also serve the panel to browsers (see panel-host serve --help)");
    view_cmd->add_option("--listen", serve_listen, "with --serve: listen on ADDR:PORT instead of 127.0.0.1:8018 (an access code is then asked)");
    view_cmd->add_flag("--access-code", serve.always_ask_code, "with --serve: ask for an access code even on the loopback address");
    std::string serve_panel, serve_aircraft = "default";
    bool serve_trace = false;
    auto *serve_cmd = app.add_subcommand("serve", "run the panel at the host clock's pace and serve it to browsers (tablets, second screens)");
    serve_cmd->add_option("--panel", serve_panel, "panel configuration (default: panels/default.cfg)");
    serve_cmd->add_option("--aircraft", serve_aircraft, "the aircraft model behind the panel: default, none, or flightgear[:[ADDRESS:]PORT]")->capture_default_str();
    serve_cmd->add_option("--listen", serve_listen, "listen on ADDR:PORT instead of 127.0.0.1:8018; off the loopback address a device must enter the access code printed at start");
    serve_cmd->add_flag("--access-code", serve.always_ask_code, "ask for an access code even on the loopback address (a machine shared with others)");
    serve_cmd->add_option("--max-clients", serve.max_clients, "pages served at once")->capture_default_str()->check(CLI::Range(1, 256));
    serve_cmd->add_flag("--trace", serve_trace, "print the trace (key events, window and sound lines) while serving");
    serve_cmd->footer("Point a browser at the address printed at start. Ctrl-C stops.");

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
    int bench_serve_clients = 0;
    bench_cmd->add_option("--serve", bench_serve_clients, "also measure serving the first open window to N pages on the loopback address (bytes a second, first picture, tap to picture, host frame with N pages beside 1)")->check(CLI::Range(1, 64));
    bench_cmd->add_option("--seconds", bench_seconds, "time spent on each figure")->capture_default_str()->check(given)->check(finite)->check(CLI::Range(0.01, 60.0));

    std::string list_module;
    auto *list_cmd = app.add_subcommand("list", "the modules found, and each module's gauges with version and default size");
    list_cmd->add_option("MODULE", list_module, "only this module");

    host::SoakOptions soak;
    auto *soak_cmd = app.add_subcommand("soak", "a long deterministic run of a panel under random clicks, window toggles, failures and reloads");
    soak_cmd->add_option("--frames", soak.frames, "frames to run")->capture_default_str()->check(CLI::Range(1L, 1000000000L));
    soak_cmd->add_option("--seed", soak.seed, "seed of the random use")->capture_default_str();
    soak_cmd->add_option("--panel", soak.panel, "panel configuration (default: panels/default.cfg)");
    int soak_clients = 0;
    soak_cmd->add_option("--clients", soak_clients, "serve the panel to N devices on the loopback address that connect, tap at random and vanish, instead")->check(CLI::Range(1, 64));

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
        std::cerr << "panel-host: give a command: script, run, view, serve, bench, soak or list (panel-host --help tells more)\n";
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
                auto model = aircraft_named(view_aircraft);
                if (take_controls) {
                    auto *flightgear = dynamic_cast<host::FlightGearAircraft *>(model.get());
                    if (!flightgear) throw host::HostError("--take-controls is for --aircraft flightgear");
                    flightgear->take_all_controls();
                }
                panel.set_aircraft(std::move(model));
                host::ViewerOptions view;
                // Before the panel loads, so that its modules load from private copies at once.
                std::unique_ptr<host::ModuleWatch> watch;
                if (view_watch) watch = std::make_unique<host::ModuleWatch>(panel);
                view.watch = watch.get();
                view.bindings = load_view_bindings(view_bindings);  // a bad line stops here, before any window
                const std::string panel_file = view_panel.empty() ? default_panel() : view_panel;
                panel.load_panel(host::load_panel_config(panel_file));
                view.settings_path = host::ViewerSettings::default_path();
                view.settings_scope = std::filesystem::path(panel_file).filename().string();
                view.fullscreen = view_fullscreen;
                view.display = view_screen - 1;
                host::Viewer viewer(panel, std::cout, std::move(view));
                std::unique_ptr<host::PanelServer> server;
                if (view_serve || !serve_listen.empty()) {
                    if (!serve_listen.empty()) host::parse_listen(serve_listen, serve.web);
                    server = std::make_unique<host::PanelServer>(panel, serve);
                    std::cout << "panel-host view: " << server->start_message();
                    viewer.on_frame([&server] { server->frame_done(); });
                    if (!server->access_code().empty()) viewer.set_title_note(" - access code " + server->access_code());
                }
                std::string why;
                if (!mute) {
                    if (speaker.open(why)) {
                        mixer.add_sink(&speaker);
                        viewer.set_speaker(&speaker);  // the mute and volume keys
                    } else std::cerr << "panel-host view: running silent (" << why << ")\n";
                }
                status = viewer.run();
            } else if (*serve_cmd) {
                if (!serve_trace) trace.set_output(nullptr);
                trace.set_readable(true);
                trace.keep_for_checks(false);  // nothing checks them, and a session may run for hours
                if (!serve_listen.empty()) host::parse_listen(serve_listen, serve.web);
                panel.set_aircraft(aircraft_named(serve_aircraft));
                panel.load_panel(host::load_panel_config(serve_panel.empty() ? default_panel() : serve_panel));
                status = host::run_serve(panel, serve, std::cout);
            } else if (*list_cmd) {
                status = list_modules(panel, list_module);
            } else if (*soak_cmd) {
                panel.set_aircraft(aircraft_named("default"));
                if (soak.panel.empty()) soak.panel = default_panel();
                status = soak_clients > 0 ? host::run_serve_soak(panel, soak, soak_clients, std::cout, std::cerr)
                                          : host::run_soak(panel, soak, std::cout, std::cerr);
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
                if (bench_serve_clients > 0 && !reports.empty())
                    std::cout << host::bench_serving(panel, reports.front().window_id, bench_serve_clients, bench_seconds);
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
