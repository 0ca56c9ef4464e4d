// bench_command.h - panel-host bench: what a frame costs, and serving it.
#pragma once

#include "core/host.h"

#include <CLI/CLI.hpp>

#include <string>

namespace host {

struct BenchCommand {
    std::string panel;  // a grid of airspeed indicators when empty
    int gauges = 35;
    double seconds = 0.3;
    std::string aircraft = "default";
    bool open_all = false;
    int serve_clients = 0;
    bool latency = false;  // instead: how long changes take through the panel (latency_bench.h)
    int samples = 1000, page_samples = 1000;
    std::string chromium;
};
CLI::App *add_bench_command(CLI::App &app, BenchCommand &command);
int run_bench(Host &panel, const BenchCommand &command);

}  // namespace host
