#include "commands/cockpit_commands.h"

#include "commands/command_defaults.h"
#include "core/panel_config.h"
#include "help/help_texts.h"

#include <chrono>
#include <iostream>
#include <unistd.h>

namespace host {

std::vector<PanelControl> named_panel_controls(Host &panel) {
    return list_panel_controls(panel, [](const GaugeInstance &g, const MouseHit &hit) { return tooltip_text(g, hit); });
}

CLI::App *add_controls_command(CLI::App &app, ControlsCommand &command) {
    auto *cmd = app.add_subcommand("controls", "every control of the panel by the name a bindings or boards' mapping file gives it: "
                                               "what it is, its states, its tooltip");
    cmd->add_option("--panel", command.panel, "panel configuration (default: panels/default.cfg)");
    return cmd;
}

int run_controls(Host &panel, const ControlsCommand &command) {
    panel.trace().set_output(nullptr);
    panel.load_panel(load_panel_config(command.panel.empty() ? default_panel() : command.panel));
    std::cout << "# NAME  KIND (STATES)  TOOLTIP  [GAUGE, WINDOW]\n"
                 "# click: one click a press; held: held while pressed; toggle: two states, each click changes it;\n"
                 "# knob: turned either way; lever: set anywhere from 0 to 1\n";
    for (const PanelControl &c : named_panel_controls(panel)) std::cout << describe_control(c) << "\n";
    return 0;
}

double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

CockpitFrontEnd start_cockpit(Host &panel, const std::string &boards_given, std::ostream &messages) {
    CockpitFrontEnd front;
    front.driver = std::make_unique<ControlDriver>(panel, named_panel_controls(panel));
    std::string path = boards_given;
    if (path.empty()) {
        const std::string own = CockpitMapping::default_path();
        if (access(own.c_str(), F_OK) == 0) path = own;
    }
    if (path.empty()) return front;
    CockpitMapping mapping = CockpitMapping::load(path, front.driver->controls(), panel);
    front.mapping_path = path;
    front.boards = std::make_unique<Cockpit>(panel, *front.driver, std::move(mapping), messages);
    return front;
}

}  // namespace host
