// serve_run.h - `panel-host serve`: the panel at the host clock's pace, served to browsers,
// until interrupted (Ctrl-C or SIGTERM).
#pragma once

#include "serve/panel_server.h"

#include <ostream>

namespace host {

// Runs the host's frames at the host clock's pace (frame_driver.h) and serves them; `also` is
// told of each frame after the server (a cockpit's boards). Prints where to point a browser
// first. Returns the exit status.
int run_serve(Host &host, const ServeOptions &options, std::ostream &out, FrameListener *also = nullptr);

// "ADDR:PORT" or "[IPv6]:PORT" into the options; throws HostError saying what is wrong.
void parse_listen(const std::string &text, WebServerOptions &web);

}  // namespace host
