// screen_commands.h - the panel-host commands that run at the clock's pace for a person: view, serve.
#pragma once

#include "audio/audio_output.h"
#include "core/host.h"
#include "audio/mixer.h"
#include "serve/panel_server.h"

#include <CLI/CLI.hpp>

#include <string>

namespace host {

struct ViewCommand {
    std::string panel, bindings, aircraft = "default", listen, boards;
    bool mute = false, fullscreen = false, take_controls = false, trace = false, serve = false, watch = false;
    int screen = 0;  // 1 for the first; 0 where the windows were
    ServeOptions serving;
};
CLI::App *add_view_command(CLI::App &app, ViewCommand &command);
// The speaker is the caller's: sound sinks outlive the host, which may still play as it closes.
int run_view(Host &panel, Mixer &mixer, AudioOutput &speaker, const ViewCommand &command);

struct ServeCommand {
    std::string panel, aircraft = "default", listen, boards;
    bool trace = false;
    ServeOptions serving;
};
CLI::App *add_serve_command(CLI::App &app, ServeCommand &command);
int run_serve_command(Host &panel, Mixer &mixer, ServeCommand command);

}  // namespace host
