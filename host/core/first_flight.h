// first_flight.h - the first-flight checklist: a cold start on the default panel, the take-off
// and the autopilot, in the panel's own words, each step ticked off as the panel shows it done.
// Both front ends show it (the viewer's checklist window, the served page's checklist), each
// naming its own way of doing what a step asks where the step names an action.
//
// The checklist reads only what the panel shows: switch and lever pictures, the starter
// ammeter, the caged flags, and the host values the aircraft model writes (magnetos, engine
// speed, height, the autopilot's state). It is looked at once a host frame; the spin-up, which
// leaves nothing lasting on the panel, is remembered until the engine runs or a start fails.
#pragma once

#include "core/host.h"

#include <functional>
#include <string>
#include <vector>

namespace host {

class FirstFlightChecklist {
public:
    explicit FirstFlightChecklist(Host &host) : host_(host) {}

    struct Step {
        // What to do, with the panel's labels. `{action}` (an action of the viewer's key table,
        // such as `{throttle-full}`) stands where the front end names its way of doing it: the
        // viewer its keys ("key Home"), the page a touch ("drag the lever up").
        std::string text;
        bool done = false;
    };

    // Looks at the panel (once a host frame); true when a tick came or went.
    bool update();
    // The steps as the panel shows them now, `{action}` left in.
    std::vector<Step> steps() const;
    // The steps with each `{action}` replaced by `way(action)`.
    std::vector<Step> steps(const std::function<std::string(const std::string &action)> &way) const;
    // The first step not yet done (the size when all are).
    size_t next_step() const;
    // What is said once every step is done.
    static const char *finished_text();

private:
    std::vector<bool> evaluate();

    Host &host_;
    std::vector<bool> done_;
    bool spun_up_ = false;
    bool engaging_ = false;
};

// `text` with each `{action}` replaced by `way(action)`.
std::string with_ways(std::string text, const std::function<std::string(const std::string &action)> &way);

}  // namespace host
