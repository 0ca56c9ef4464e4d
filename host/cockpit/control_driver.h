// control_driver.h - moving the panel's named controls from outside the screen: keys and joystick
// inputs of the bindings file, and boards' switches, buttons, encoders and levers.
//
// Everything reaches the modules as a mouse click does. A held input holds its area as a held
// mouse button does; a switch sets the state a toggle should have and the driver clicks it, a
// click a frame, until the gauge shows that state (so a switch that is on at start turns the
// panel's breaker on); knob turns are clicks on its two areas, at most kClicksPerFrame a frame
// and kMaxPendingClicks waiting; a lever is set where its input stands.
#pragma once

#include "cockpit/panel_control_list.h"
#include "core/host.h"
#include "core/panel_controls.h"

#include <map>
#include <string>
#include <vector>

namespace host {

class ControlDriver {
public:
    static constexpr int kClicksPerFrame = 4;
    static constexpr int kMaxPendingClicks = 64;
    static constexpr int kToggleTries = 3;  // clicks that leave a toggle as it was before giving up

    ControlDriver(Host &host, std::vector<PanelControl> controls);

    const std::vector<PanelControl> &controls() const { return controls_; }
    const PanelControl *find(const std::string &name) const { return find_control(controls_, name); }

    // Who moves a control, so that what one input holds another's release does not let go, and
    // everything an input source held goes when it goes (a board unplugged).
    using Owner = int;

    // A button, key or switch position pressed (down) or let go: a click control is clicked at
    // the press, a held one held until the release, a toggle clicked at the press.
    void press(Owner owner, const PanelControl &control, bool down);
    // A switch's position: a toggle is brought to that state; a click control is clicked when
    // the position changes; a held one held while on.
    void set_switch(Owner owner, const PanelControl &control, bool on);
    // A knob turned `steps` (up positive); a lever moved a click a step.
    void turn(const PanelControl &control, int steps);
    // A lever to `fraction` (0..1) of its travel; other kinds ignore it.
    void set_lever(const PanelControl &control, double fraction);
    // Lets go of whatever `owner` holds and forgets the states its switches asked for.
    void release_all(Owner owner);

    // Once a host frame, after it: brings toggles to their states, makes waiting knob clicks.
    void frame();

    // Whether the toggle shows "on" now; false when its gauge is not shown.
    bool toggle_on(const PanelControl &control) const;
    // Knob clicks still waiting (tests).
    int pending_clicks(const PanelControl &control) const;

private:
    struct Wanted {
        bool on;
        Owner owner;
        int tries = 0;
        uint64_t clicked_at = 0;  // the host frame of our last click
    };
    GaugeInstance *shown(const PanelControl &control) const;
    bool click(const PanelControl &control, int area);
    void hold(Owner owner, const PanelControl &control);
    void let_go();

    Host &host_;
    PanelControls levers_;
    std::vector<PanelControl> controls_;
    std::map<const PanelControl *, Wanted> wanted_;
    std::map<const PanelControl *, int> pending_;  // knob clicks: up positive
    std::map<const PanelControl *, bool> switch_position_;
    const PanelControl *held_ = nullptr;
    Owner held_owner_ = 0;
};

}  // namespace host
