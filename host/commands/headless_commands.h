// headless_commands.h - the panel-host commands that draw into memory only: script, run, list, soak.
//
// Each command is a set of values the command line fills, a function that declares its options, and a
// function that runs it on a host already set up (gauge folders, sound sinks) and returns the exit status.
#pragma once

#include "script/headless_run.h"
#include "core/host.h"
#include "script/soak.h"

#include <CLI/CLI.hpp>

#include <string>

namespace host {

struct ScriptCommand {
    std::string file;
};
CLI::App *add_script_command(CLI::App &app, ScriptCommand &command);
int run_script(Host &panel, const ScriptCommand &command);

CLI::App *add_run_command(CLI::App &app, RunOptions &command);
int run_headless_command(Host &panel, const RunOptions &command);

struct ListCommand {
    std::string module;  // only this one; all when empty
    bool check = false;  // also check each gauge's declarations against the module's pictures
};
CLI::App *add_list_command(CLI::App &app, ListCommand &command);
int run_list(Host &panel, const ListCommand &command);

struct SoakCommand {
    SoakOptions options;
    int clients = 0;  // served devices instead of local use when above 0
};
CLI::App *add_soak_command(CLI::App &app, SoakCommand &command);
int run_soak_command(Host &panel, SoakCommand command);

}  // namespace host
