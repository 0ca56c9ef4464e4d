// first_flight.h - the first-flight checklist: a cold start on the default panel, the take-off
// and the autopilot, in the panel's own words, each step ticked off as the panel shows it done.
//
// The checklist reads only what the panel shows: switch and lever pictures, the starter
// ammeter, the caged flags, and the host values the aircraft model writes (magnetos, engine
// speed, height, the autopilot's state). It is looked at once a host frame; the spin-up, which
// leaves nothing lasting on the panel, is remembered until the engine runs or a start fails.
#pragma once

#include "core/host.h"
#include "view/key_bindings.h"

#include <string>
#include <vector>

namespace host {

class FirstFlightChecklist {
public:
    explicit FirstFlightChecklist(Host &host) : host_(host) {}

    struct Step {
        std::string text;  // what to do, with the panel's labels and the keys in force
        bool done = false;
    };

    // Looks at the panel (once a host frame); true when a tick came or went.
    bool update();
    // The steps as the panel shows them now; `keys` names the keys the steps mention.
    std::vector<Step> steps(const KeyBindings &keys) const;
    // The lines of the checklist window: a title, then a tick or a box before each step.
    std::vector<std::string> lines(const KeyBindings &keys) const;
    // The lines once every step is done (the most the window ever shows).
    std::vector<std::string> finished_lines(const KeyBindings &keys) const;
    // The first step not yet done (the size when all are).
    size_t next_step() const;

private:
    std::vector<bool> evaluate();
    std::vector<std::string> lines_for(const KeyBindings &keys, const std::vector<bool> &done) const;

    Host &host_;
    std::vector<bool> done_;
    bool spun_up_ = false;
    bool engaging_ = false;
};

}  // namespace host
