#include "commands/screen_commands.h"

#include "commands/cockpit_commands.h"
#include "commands/command_defaults.h"
#include "sim/aircraft_models.h"
#include "core/host_error.h"
#include "core/module_watch.h"
#include "core/panel_config.h"
#include "serve/serve_run.h"
#include "view/viewer.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace host {
namespace {

// The bindings file given, or the user's own if there is one; the defaults otherwise.
KeyBindings load_view_bindings(const std::string &given) {
    if (!given.empty()) return KeyBindings::load(given);
    const std::string own = KeyBindings::default_path();
    return access(own.c_str(), F_OK) == 0 ? KeyBindings::load(own) : KeyBindings();
}

// A session may run for hours and nothing checks its trace: it is kept for a person, if at all.
void trace_for_a_person(Trace &trace, bool shown) {
    if (!shown) trace.set_output(nullptr);  // gauges that send a key every frame would flood the terminal
    trace.set_readable(true);
    trace.keep_for_checks(false);
}

// A cockpit's boards after each frame's time: the controls they move, then their news (`say`).
class CockpitFrames : public FrameListener {
public:
    CockpitFrames(CockpitFrontEnd &cockpit, std::function<void(const std::string &status)> say)
        : cockpit_(cockpit), say_(std::move(say)) {}
    void after_frame(bool) override {
        cockpit_.driver->frame();
        if (!cockpit_.boards) return;
        cockpit_.boards->poll(steady_seconds());
        say_(cockpit_.boards->status());
    }

private:
    CockpitFrontEnd &cockpit_;
    std::function<void(const std::string &)> say_;
};

}  // namespace

CLI::App *add_view_command(CLI::App &app, ViewCommand &command) {
    auto *cmd = app.add_subcommand("view", "show the panel windows on screen, with mouse, keys and sound");
    cmd->add_option("--panel", command.panel, "panel configuration (default: panels/default.cfg)");
    cmd->add_flag("--mute", command.mute, "no sound on the sound card");
    cmd->add_option("--bindings", command.bindings, "keys and joystick bindings file (default: " + KeyBindings::default_path() + ", if it exists)");
    cmd->add_option("--boards", command.boards, "a home cockpit's boards: their mapping file (default: " + CockpitMapping::default_path() + ", if it exists; see README, A home cockpit)");
    cmd->add_flag("--fullscreen", command.fullscreen, "show the first open window full screen");
    cmd->add_option("--screen", command.screen, "the screen to show the windows on, 1 for the first (default: where they were)")->check(CLI::Range(1, 64));
    // Asked for when the help is printed, after the command line is read: the bindings are those given.
    cmd->footer([&command] {
        std::string text = "Window places, sizes, zoom and the open windows are kept in " + ViewerSettings::default_path() + ".\n";
        try {
            KeyBindings keys = load_view_bindings(command.bindings);
            text += "Mouse and keys in force (F1 or ? in the viewer shows them too):\n";
            for (const std::string &line : Viewer::key_help(keys)) text += "  " + line + "\n";
        } catch (const HostError &e) {
            text += std::string("The bindings file is not used: ") + e.what() + "\n";
        }
        return text;
    });
    cmd->add_option("--aircraft", command.aircraft, "the aircraft model behind the panel: default, none, flightgear-http[:HOST[:PORT]] (FlightGear flies, through its web server: fgfs --httpd=PORT), flightgear[:[ADDRESS:]PORT] (FlightGear flies, over UDP) or xplane[:[ADDRESS:]PORT] (X-Plane flies; with no address, the one whose beacon is heard; see README)")->capture_default_str();
    cmd->add_flag("--take-controls", command.take_controls, "with --aircraft flightgear, flightgear-http or xplane: the panel commands every control from the start (else each once you move it)");
    cmd->add_flag("--watch", command.watch, "reload a module within a second when its file in the gauge folders changes (a rebuild); its gauges stay where they are");
    cmd->add_flag("--trace", command.trace, "print the trace (key events, window and sound lines) while viewing");
    cmd->add_flag("--serve", command.serve, "also serve the panel to browsers (see panel-host serve --help)");
    cmd->add_option("--listen", command.listen, "with --serve: listen on ADDR:PORT instead of 127.0.0.1:8018 (an access code is then asked)");
    cmd->add_flag("--access-code", command.serving.always_ask_code, "with --serve: ask for an access code even on the loopback address");
    return cmd;
}

int run_view(Host &panel, Mixer &mixer, AudioOutput &speaker, const ViewCommand &command) {
    trace_for_a_person(panel.trace(), command.trace);
    auto model = aircraft_named(command.aircraft);
    if (command.take_controls && !take_all_controls(*model)) throw HostError("--take-controls is for --aircraft flightgear, flightgear-http or xplane");
    panel.set_aircraft(std::move(model));
    ViewerOptions view;
    // Before the panel loads, so that its modules load from private copies at once.
    std::unique_ptr<ModuleWatch> watch;
    if (command.watch) watch = std::make_unique<ModuleWatch>(panel);
    // One driver for the viewer, the server and the boards: each is told of every frame in turn.
    FrameDriver driver(panel, watch.get());
    view.driver = &driver;
    view.bindings = load_view_bindings(command.bindings);  // a bad line stops here, before any window
    const std::string panel_file = command.panel.empty() ? default_panel() : command.panel;
    panel.load_panel(load_panel_config(panel_file));
    view.settings_path = ViewerSettings::default_path();
    view.settings_scope = std::filesystem::path(panel_file).filename().string();
    view.fullscreen = command.fullscreen;
    view.display = command.screen - 1;
    CockpitFrontEnd cockpit = start_cockpit(panel, command.boards, std::cout);  // a bad mapping line stops here
    std::map<std::string, std::string> kinds;
    for (const PanelControl &c : cockpit.driver->controls()) kinds[c.name] = control_kind_name(c.kind);
    view.bindings.resolve_controls(kinds);  // and a control the panel lacks, before any window opens
    view.controls = cockpit.driver.get();
    Viewer viewer(panel, std::cout, std::move(view));
    std::unique_ptr<PanelServer> server;
    std::string access_note;
    if (command.serve || !command.listen.empty()) {
        ServeOptions serving = command.serving;
        serving.sound = &mixer;  // pages that turn sound on hear what the speakers play
        if (!command.listen.empty()) parse_listen(command.listen, serving.web);
        server = std::make_unique<PanelServer>(panel, serving);
        std::cout << "panel-host view: " << server->start_message();
        if (!server->access_code().empty()) access_note = " - access code " + server->access_code();
    }
    viewer.set_title_note(access_note);
    if (server) driver.listen(*server);
    CockpitFrames boards(cockpit, [&](const std::string &status) { viewer.set_title_note(access_note + " - " + status); });
    driver.listen(boards);
    std::string why;
    if (!command.mute) {
        if (speaker.open(why)) {
            mixer.add_sink(&speaker);
            viewer.set_speaker(&speaker);  // the mute and volume keys
        } else std::cerr << "panel-host view: running silent (" << why << ")\n";
    }
    return viewer.run();
}

CLI::App *add_serve_command(CLI::App &app, ServeCommand &command) {
    auto *cmd = app.add_subcommand("serve", "run the panel at the host clock's pace and serve it to browsers (tablets, second screens)");
    cmd->add_option("--panel", command.panel, "panel configuration (default: panels/default.cfg)");
    cmd->add_option("--aircraft", command.aircraft, "the aircraft model behind the panel: default, none, flightgear-http[:HOST[:PORT]], flightgear[:[ADDRESS:]PORT] or xplane[:[ADDRESS:]PORT]")->capture_default_str();
    cmd->add_option("--listen", command.listen, "listen on ADDR:PORT instead of 127.0.0.1:8018; off the loopback address a device must enter the access code printed at start");
    cmd->add_flag("--access-code", command.serving.always_ask_code, "ask for an access code even on the loopback address (a machine shared with others)");
    cmd->add_option("--boards", command.boards, "a home cockpit's boards: their mapping file (default: " + CockpitMapping::default_path() + ", if it exists; see README, A home cockpit)");
    cmd->add_option("--max-clients", command.serving.max_clients, "pages served at once")->capture_default_str()->check(CLI::Range(1, 256));
    cmd->add_flag("--trace", command.trace, "print the trace (key events, window and sound lines) while serving");
    cmd->footer("Point a browser at the address printed at start. Ctrl-C stops.");
    return cmd;
}

int run_serve_command(Host &panel, Mixer &mixer, ServeCommand command) {
    trace_for_a_person(panel.trace(), command.trace);
    command.serving.sound = &mixer;
    if (!command.listen.empty()) parse_listen(command.listen, command.serving.web);
    panel.set_aircraft(aircraft_named(command.aircraft));
    panel.load_panel(load_panel_config(command.panel.empty() ? default_panel() : command.panel));
    CockpitFrontEnd cockpit = start_cockpit(panel, command.boards, std::cout);
    std::string live;
    CockpitFrames boards(cockpit, [&](const std::string &status) {
        if (status != live) std::cout << "panel-host serve: " << (live = status) << "\n";
    });
    return run_serve(panel, command.serving, std::cout, &boards);
}

}  // namespace host
