// panel-host: loads gauge modules, drives them, and runs scenario scripts.
#include "host.h"
#include "host_error.h"
#include "script_runner.h"
#include "wav_file.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

// Modules are found in ../gauges beside the binary unless told otherwise.
std::string default_gauge_dir() {
    if (const char *env = std::getenv("PANEL_GAUGES"); env && *env) return env;
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "gauges";
    std::string path(exe, size_t(n));
    return path.substr(0, path.find_last_of('/')) + "/../gauges";
}

}  // namespace

int main(int argc, char **argv) {
    CLI::App app{"panel-host: loads gauge modules, drives them, draws them and runs scenario scripts"};
    app.require_subcommand(1);
    std::string gauges;
    app.add_option("--gauges", gauges, "folder of the module files (default: $PANEL_GAUGES or ../gauges beside the binary)");
    std::string audio_out;
    app.add_option("--audio-out", audio_out, "also write the mixed sound to this WAV file (1/18 s per host frame)");

    std::string script;
    auto *script_cmd = app.add_subcommand("script", "run a scenario script headless and print its trace");
    script_cmd->add_option("FILE", script, "the scenario script")->required();

    CLI11_PARSE(app, argc, argv);

    host::Trace trace(&std::cout);
    std::unique_ptr<host::WavFileSink> wav;  // outlives the host, which may still play as it closes
    try {
        if (!audio_out.empty()) wav = std::make_unique<host::WavFileSink>(audio_out);
        int status = 0;
        {
            host::Host panel(trace);
            panel.set_gauge_dir(gauges.empty() ? default_gauge_dir() : gauges);
            if (wav) panel.mixer().add_sink(wav.get());
            if (*script_cmd) {
                host::ScriptRunner runner(panel, std::cout, std::cerr);
                status = runner.run_file(script);
            }
        }
        if (wav) wav->finish();
        return status;
    } catch (const host::HostError &e) {
        std::cerr << "panel-host: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
