#include "commands/headless_commands.h"

#include "commands/command_defaults.h"
#include "core/host_error.h"
#include "core/element_engine.h"
#include "core/module_library.h"
#include "commands/option_checks.h"
#include "script/script_runner.h"
#include "serve/serve_soak.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

namespace host {

CLI::App *add_script_command(CLI::App &app, ScriptCommand &command) {
    auto *cmd = app.add_subcommand("script", "run a scenario script headless and print its trace");
    cmd->add_option("FILE", command.file, "the scenario script")->required();
    cmd->footer("One command a line (place, set, frame, click, print, expect, snapshot, ...); the language and\n"
                "the trace are described in host/README.md. Exit status: 0 passed, 1 an expect failed, 2 an error.");
    return cmd;
}

int run_script(Host &panel, const ScriptCommand &command) {
    ScriptRunner runner(panel, std::cout, std::cerr);
    return runner.run_file(command.file);
}

CLI::App *add_run_command(CLI::App &app, RunOptions &run) {
    auto *cmd = app.add_subcommand("run", "set a panel up headless, run frames, write snapshots of every open window");
    cmd->add_option("--panel", run.panel, "panel configuration to load");
    cmd->add_option("--script", run.script, "scenario script to run after the panel is loaded (with neither: the demonstration flight)");
    cmd->add_option("--frames", run.frames, "frames to run after the set-up (18 a second)")
        ->capture_default_str()->check(given_value());
    cmd->add_option("--every", run.every, "also write snapshots every K frames (0: only at the end)")
        ->capture_default_str()->check(given_value());
    cmd->add_option("--out", run.out_dir, "folder for the snapshots (made if missing)")->capture_default_str();
    cmd->add_flag("--report", run.report,
                  "for a person: the trace timed (mm:ss) with repeats folded and a summary; snapshots named by "
                  "time; DIR/flight.html with the pictures, the phase notes and a plot of the flight");
    return cmd;
}

int run_headless_command(Host &panel, const RunOptions &command) {
    RunOptions run = command;
    // Given nothing to fly, run flies the demonstration flight, as the installed program's first
    // `panel-host run --report` should.
    if (run.panel.empty() && run.script.empty()) {
        run.script = demonstration_flight();
        std::cerr << "panel-host run: no --panel or --script given: flying the demonstration flight, " << run.script << "\n";
    }
    return run_headless(panel, run, std::cout, std::cerr);
}

CLI::App *add_list_command(CLI::App &app, ListCommand &command) {
    auto *cmd = app.add_subcommand("list", "the modules found, and each module's gauges with version and default size");
    cmd->add_option("MODULE", command.module, "only this module");
    cmd->add_flag("--check", command.check,
                  "also check that every element of every gauge names a bitmap the module carries (exit 1 when not; "
                  "the build runs it on each module it makes)");
    return cmd;
}

int run_list(Host &panel, const ListCommand &command) {
    const std::string &only = command.module;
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
        ModuleLibrary *module;
        try {
            module = &panel.module(name);
        } catch (const HostError &e) {
            std::cerr << "panel-host list: " << e.what() << "\n";
            status = 2;
            continue;
        }
        std::cout << name << "  (" << module->path() << ")\n";
        for (GAUGEHDR *g : module->gauges()) {
            std::cout << "  " << g->name << "  version " << g->version << ", " << g->size_mm << " mm\n";
            if (!command.check) continue;
            if (const std::string fault = declaration_fault(*module, g); !fault.empty()) {
                std::cerr << "panel-host list: " << fault << "\n";
                status = std::max(status, 1);
            }
        }
    }
    return status;
}

CLI::App *add_soak_command(CLI::App &app, SoakCommand &command) {
    SoakOptions &soak = command.options;
    auto *cmd = app.add_subcommand("soak", "a long deterministic run of a panel under random clicks, window toggles, failures and reloads");
    cmd->add_option("--frames", soak.frames, "frames to run")->capture_default_str()->check(CLI::Range(1L, 1000000000L));
    cmd->add_option("--seed", soak.seed, "seed of the random use")->capture_default_str();
    cmd->add_option("--panel", soak.panel, "panel configuration (default: panels/default.cfg)");
    cmd->add_option("--clients", command.clients, "serve the panel to N devices on the loopback address that connect, tap at random and vanish, instead")->check(CLI::Range(1, 64));
    return cmd;
}

int run_soak_command(Host &panel, SoakCommand command) {
    panel.set_aircraft(aircraft_named("default"));
    if (command.options.panel.empty()) command.options.panel = default_panel();
    return command.clients > 0 ? run_serve_soak(panel, command.options, command.clients, std::cout, std::cerr)
                               : run_soak(panel, command.options, std::cout, std::cerr);
}

}  // namespace host
