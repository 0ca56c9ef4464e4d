// cockpit_commands.h - `panel-host controls`, and the boards of a home cockpit for view and serve.
#pragma once

#include "cockpit/cockpit.h"
#include "cockpit/control_driver.h"
#include "core/host.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace host {

struct ControlsCommand {
    std::string panel;
};
CLI::App *add_controls_command(CLI::App &app, ControlsCommand &command);
int run_controls(Host &panel, const ControlsCommand &command);

// Every control of the loaded panel, named by the tooltips the viewer shows.
std::vector<PanelControl> named_panel_controls(Host &panel);

// The cockpit of a front end: the controls' driver, and the boards of the mapping file given
// (none: the default file, when it exists; without one, no boards).
struct CockpitFrontEnd {
    std::unique_ptr<ControlDriver> driver;
    std::unique_ptr<Cockpit> boards;
    std::string mapping_path;  // empty without boards
};
// Seconds of the machine's steady clock: a cockpit's time, which runs on while the panel is paused.
double steady_seconds();

CockpitFrontEnd start_cockpit(Host &panel, const std::string &boards_given, std::ostream &messages);

}  // namespace host
