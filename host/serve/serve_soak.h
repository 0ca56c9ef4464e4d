// serve_soak.h - `panel-host soak --clients N`: the panel served to N devices at once for a
// long run of host frames (10 minutes of host time is 10800), each device connecting, tapping
// at random and vanishing without a goodbye, again and again.
#pragma once

#include "script/soak.h"

namespace host {

// Checks that no connection fails, that every device's place and held button are given back,
// that the server lets go of every vanished device's session, and that resident memory and the
// heap (weighed each tenth of the run with the devices away) stay flat; prints progress;
// returns 0 when every check held.
int run_serve_soak(Host &host, const SoakOptions &options, int clients, std::ostream &out, std::ostream &err);

}  // namespace host
