// panel-host: loads gauge modules, drives them, draws them, and runs scenario scripts.
//
// main reads the command line and hands the host to the one command given; each command's options and
// its run live in commands/.
#include "commands/bench_command.h"
#include "commands/cockpit_commands.h"
#include "commands/command_defaults.h"
#include "commands/headless_commands.h"
#include "commands/option_checks.h"
#include "commands/option_help.h"
#include "commands/screen_commands.h"
#include "audio/audio_output.h"
#include "core/crash_report.h"
#include "core/host.h"
#include "core/host_error.h"
#include "audio/panel_audio.h"
#include "audio/wav_file.h"
#include "build_version.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace {

// What the command line holds: the options before the command and every command's own.
struct CommandLine {
    std::string gauges, audio_out;
    host::ScriptCommand script;
    host::RunOptions run;
    host::ViewCommand view;
    host::ServeCommand serve;
    host::BenchCommand bench;
    host::ListCommand list;
    host::SoakCommand soak;
    host::ControlsCommand controls;
    CLI::App *script_cmd, *run_cmd, *view_cmd, *serve_cmd, *bench_cmd, *list_cmd, *soak_cmd, *controls_cmd;
};

// The options every command takes, before or after its name: each command's help lists them.
void add_common_options(CLI::App &app, CommandLine &line) {
    app.add_option("--gauges", line.gauges, "folders of the module files, separated by ':' (default: $PANEL_GAUGES, or where the build or the install put them)");
    app.add_option("--audio-out", line.audio_out, "also write the mixed sound to this WAV file (1/18 s per host frame)");
}

void declare(CLI::App &app, CommandLine &line) {
    app.set_version_flag("--version", "panel-host " PANEL_VERSION " (commit " PANEL_COMMIT ")", "the version, and the commit it was built from");
    app.require_subcommand(0, 1);  // none is an error of our own, so that a misspelt one is named
    app.fallthrough();  // options of the program's own (--version) may also come after the command
    add_common_options(app, line);
    line.script_cmd = host::add_script_command(app, line.script);
    line.run_cmd = host::add_run_command(app, line.run);
    line.view_cmd = host::add_view_command(app, line.view);
    line.serve_cmd = host::add_serve_command(app, line.serve);
    line.bench_cmd = host::add_bench_command(app, line.bench);
    line.list_cmd = host::add_list_command(app, line.list);
    line.soak_cmd = host::add_soak_command(app, line.soak);
    line.controls_cmd = host::add_controls_command(app, line.controls);
    for (CLI::App *command : {line.script_cmd, line.run_cmd, line.view_cmd, line.serve_cmd, line.bench_cmd, line.list_cmd,
                              line.soak_cmd, line.controls_cmd})
        add_common_options(*command, line);
    host::plain_option_help(app);
}

int run_command(host::Host &panel, host::Mixer &mixer, host::AudioOutput &speaker, const CommandLine &line) {
    if (*line.script_cmd) return host::run_script(panel, line.script);
    if (*line.run_cmd) return host::run_headless_command(panel, line.run);
    if (*line.view_cmd) return host::run_view(panel, mixer, speaker, line.view);
    if (*line.serve_cmd) return host::run_serve_command(panel, mixer, line.serve);
    if (*line.list_cmd) return host::run_list(panel, line.list);
    if (*line.soak_cmd) return host::run_soak_command(panel, line.soak);
    if (*line.bench_cmd) return host::run_bench(panel, line.bench);
    if (*line.controls_cmd) return host::run_controls(panel, line.controls);
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    host::install_crash_report();  // a crash in a module's code names the module, gauge, element and callback
    CLI::App app{"panel-host: loads gauge modules, drives them, draws them and runs scenario scripts", "panel-host"};
    CommandLine line;
    declare(app, line);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success &e) {
        return app.exit(e);  // --help
    } catch (const CLI::ParseError &e) {
        app.exit(e);  // says what was wrong
        return 2;     // the documented status of every usage error
    }
    if (!host::refuse_empty_values(app)) return 2;
    if (app.get_subcommands().empty()) {
        std::cerr << "panel-host: give a command: script, run, view, serve, bench, soak, list or controls (panel-host --help tells more)\n";
        return 2;
    }

    host::Trace trace(&std::cout);
    // Sound sinks outlive the host, which may still play as it closes.
    std::unique_ptr<host::WavFileSink> wav;
    host::AudioOutput speaker;
    try {
        if (!line.audio_out.empty()) wav = std::make_unique<host::WavFileSink>(line.audio_out);
        int status = 0;
        {
            host::Host panel(trace);
            host::Mixer &mixer = host::attach_audio(panel);
            panel.set_gauge_dir(line.gauges.empty() ? host::default_gauge_dir() : line.gauges);
            if (wav) mixer.add_sink(wav.get());
            status = run_command(panel, mixer, speaker, line);
        }
        if (wav) wav->finish();
        return status;
    } catch (const host::HostError &e) {
        std::cout.flush();
        std::cerr << "panel-host: " << e.what() << "\n";
        return 2;
    }
}
