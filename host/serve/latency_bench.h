// latency_bench.h - how long a change takes through the panel: `panel-host bench --latency`.
//
// Times, on this machine, with the pacing the front ends use:
//   - a FlightGear datagram (on the link's own socket) and an X-Plane RREF answer to the frame
//     whose render changes the airspeed indicator's pixels in the window's framebuffer, with the
//     viewer's pacing (a pass 60 times a second, the host frames that are due, then the render);
//   - a FlightGear datagram to the changed pixels drawn by a served page in headless Chromium on
//     the loopback address, with `serve`'s pacing (the page, opened with `?latency`, stamps each
//     picture it draws on its console, in the same wall clock);
//   - a click on the battery breaker in the window, and a tap on it from a page, to the command
//     datagram reaching a socket on the loopback address (the kernel's receive stamp).
// Every change comes at a random moment of the host frame, from a thread of its own; the next
// one waits until the last has shown and the panel stands still again.
#pragma once

#include "core/host.h"

#include <ostream>
#include <string>

namespace host {

struct LatencyOptions {
    int samples = 1000;
    int page_samples = 1000;  // the browser's path, the slowest
    std::string chromium;     // the browser; empty: $PANEL_CHROMIUM, else chromium on PATH
};

// `host` has its panel loaded (one with an airspeed indicator and the battery breaker, such as
// the default panel); its aircraft model is replaced. Writes each path's figures to `out` as
// they are measured.
void bench_latency(Host &host, const LatencyOptions &options, std::ostream &out);

}  // namespace host
