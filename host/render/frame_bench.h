// frame_bench.h - what a frame costs: `panel-host bench` and the benchmarks in bench/.
//
// Every figure is set beside the time a plain copy of the same framebuffer takes on the same
// machine, which says more than a bare number: a full redraw that costs a few copies is fine at
// 60 frames a second, an idle frame should cost a small part of one copy.
#pragma once

#include "core/host.h"

#include <functional>
#include <string>
#include <vector>

namespace host {

// A window full of gauges: `count` airspeed indicators at their background size, in rows of
// seven. Returns the window's id.
int place_gauge_grid(Host &host, int count, int window_id = 0);

// The median time of one call of `work` in microseconds, over batches that together take at
// least `min_seconds`.
double microseconds_per_call(const std::function<void()> &work, double min_seconds);

// A plain copy of a width x height framebuffer of 32-bit pixels.
double plain_copy_microseconds(int width, int height, double min_seconds);

struct BenchFigure {
    std::string what;
    double microseconds;
};

struct BenchReport {
    int window_id = 0;
    int width = 0, height = 0;
    size_t gauges = 0;
    double copy_microseconds = 0;
    std::vector<BenchFigure> figures;
};

// Measures one open window: full redraw, idle render, gauge update, one step of the aircraft
// model, one needle moving, every needle sweeping through angles never shown before, and a
// frame in which every needle moves (token 61, the airspeed, changes between two values).
BenchReport bench_window(Host &host, int window_id, double min_seconds);

std::string format_report(const BenchReport &report);

// The idle render of one window, and of a new window holding that window's gauges placed `copies`
// times over, side by side (copies named NAME#2 ...): an idle render costs the same whatever the
// number of gauges. The copies stay placed, so this comes after every other figure of the panel.
std::vector<BenchFigure> idle_render_of_copies(Host &host, int window_id, int copies, double min_seconds);

// The whole panel, every measured window together, beside a copy of all their framebuffers:
// redraws and idle renders summed, the host's own figures (gauge update, model step) once, and
// one needle moving in the first window while the others stand, every needle of every window
// sweeping, then `host_figures` (the host's own work a frame, such as its sound).
std::string format_panel_summary(const std::vector<BenchReport> &reports, const std::vector<BenchFigure> &host_figures = {});

}  // namespace host
