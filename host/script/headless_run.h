// headless_run.h - `panel-host run`: set a panel up, run frames, write snapshots of its windows.
#pragma once

#include "core/host.h"

#include <ostream>
#include <string>

namespace host {

struct RunOptions {
    std::string panel;        // a panel configuration to load first, or empty
    std::string script;       // a scenario script to run next, or empty
    long frames = 36;         // frames run after the set-up (two seconds of host time)
    long every = 0;           // also snapshot every N frames; 0: only after the last
    std::string out_dir = "snapshots";
    // For a person: the trace timed (mm:ss), repeats folded, a summary at the end; snapshots
    // named by time; and DIR/flight.html with the pictures, the phase notes and a plot.
    bool report = false;
};

// Prints the trace on `out` and a line "snapshot window ID FILE" for each picture written (with
// `report`, through a FlightLog, then the summary and "page FILE").
// Returns the exit status: the script's when it failed, 2 for a set-up error, else 0.
int run_headless(Host &host, const RunOptions &options, std::ostream &out, std::ostream &err);

}  // namespace host
