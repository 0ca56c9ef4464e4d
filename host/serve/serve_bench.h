// serve_bench.h - what serving the panel costs: `panel-host bench --serve`.
#pragma once

#include "core/host.h"

#include <string>

namespace host {

// Serves window `window_id` to pages on this machine's loopback address and measures: the first
// picture, bytes a second per page (nothing changing, host frames at rest, one needle, every
// needle moving), the cost of preparing a frame in framebuffer copies, the time from a tap to
// the changed picture, and the host frame with `clients` pages beside one. Returns the report.
std::string bench_serving(Host &host, int window_id, int clients, double min_seconds);

}  // namespace host
