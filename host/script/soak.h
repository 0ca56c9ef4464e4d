// soak.h - `panel-host soak`: a long deterministic run of a panel under random use.
#pragma once

#include "core/host.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace host {

struct SoakOptions {
    long frames = 100000;
    uint32_t seed = 1;
    std::string panel;  // the panel configuration (the default panel when empty)
};

// Clicks, holds and releases at random points of every gauge, toggles windows, sets failure
// keys, loses sound buffers and reloads modules, checking as it goes that no element state grows
// and that closing every window leaves no sound device or buffer behind. Prints progress, the
// frame rate and resident memory; returns 0 when every check held, 1 otherwise.
int run_soak(Host &host, const SoakOptions &options, std::ostream &out, std::ostream &err);

// Resident memory in kilobytes, from the kernel's account of this process (the soaks' figure).
long resident_kb();

}  // namespace host
