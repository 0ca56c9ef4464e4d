/*
 * Turns requests from boards and other inputs into clicks, holds and lever positions on the
 * panel's gauges. Clicks, holds and levers act at once, while wanted toggle states and knob steps
 * are stored and worked off by frame, which has to run once per host frame. Requests are
 * remembered by the address of the PanelControl, so callers must pass the driver's own entries, as
 * find returns them, and not copies. There is one hold at a time for the whole driver.
 */
#include "cockpit/control_driver.h"

#include <algorithm>
#include <cstdlib>

namespace host {
namespace {
constexpr int kLeverUp = 2;  // a breaker lever's picture when on
}

// controls_ is not changed after this, which keeps the pointers from find and the map keys good.
ControlDriver::ControlDriver(Host &host, std::vector<PanelControl> controls)
    : host_(host), levers_(host), controls_(std::move(controls)) {}

// Null when the gauge is absent, not installed or has no mouse areas; the other methods ask here
// before touching a gauge.
GaugeInstance *ControlDriver::shown(const PanelControl &control) const {
    GaugeInstance *g = host_.find_gauge(control.gauge);
    return g && g->installed && g->mouse_list ? g : nullptr;
}

bool ControlDriver::click(const PanelControl &control, int area) {
    GaugeInstance *g = shown(control);
    return g && levers_.click(*g, area);
}

void ControlDriver::hold(Owner owner, const PanelControl &control) {
    GaugeInstance *g = shown(control);
    if (!g) return;
    for (const MouseAreaBox &b : mouse_area_boxes(*g))
        if (b.index == control.area) {
            // An area at x 100 that is 40 wide is pressed at 120. If the hit there finds a
            // different area, nothing is pressed and no hold is recorded.
            const double x = b.x + b.w / 2, y = b.y + b.h / 2;
            if (host_.hit(*g, x, y).area != &g->mouse_list[b.index]) return;
            host_.press(*g, x, y);
            held_ = &control;
            held_owner_ = owner;
            return;
        }
}

// held_ must be set, as both callers check. If the gauge is no longer shown, the hold is just
// forgotten.
void ControlDriver::let_go() {
    // Only our own hold: the mouse may have pressed something else since.
    const GaugeInstance *g = shown(*held_);
    if (g && host_.held_area() == &g->mouse_list[held_->area]) host_.release();
    held_ = nullptr;
}

void ControlDriver::press(Owner owner, const PanelControl &control, bool down) {
    switch (control.kind) {
    case ControlKind::Click:
    case ControlKind::Toggle:
        if (down) click(control, control.area);
        break;
    case ControlKind::Held:
        if (down) hold(owner, control);
        else if (held_ == &control && held_owner_ == owner) let_go();
        break;
    case ControlKind::Knob:
    case ControlKind::Lever: break;
    }
}

void ControlDriver::set_switch(Owner owner, const PanelControl &control, bool on) {
    if (control.kind == ControlKind::Toggle) {
        // A new position replaces the old request with its tries back at zero.
        wanted_[&control] = Wanted{on, owner};
        return;
    }
    // The first report counts as a change only if the switch is on: off at start clicks nothing.
    // Later each change clicks, on to off included. release_all leaves these positions alone, so a
    // board that returns with its switch unmoved causes no click.
    auto [it, first] = switch_position_.try_emplace(&control, on);
    const bool changed = first ? on : it->second != on;
    it->second = on;
    if (control.kind == ControlKind::Held) press(owner, control, on);
    else if (changed) press(owner, control, true);
}

void ControlDriver::turn(const PanelControl &control, int steps) {
    if (control.kind == ControlKind::Lever && control.lever) {
        if (GaugeInstance *g = shown(control)) {
            // The share of full travel that one step makes: 5 per click of 100 is 0.05, so three
            // steps move 0.15.
            const double per = control.lever->per_click / control.lever->full;
            levers_.set_lever(*g, *control.lever, levers_.lever_fraction(*g, *control.lever) + steps * per);
        }
        return;
    }
    if (control.kind != ControlKind::Knob) return;
    int &pending = pending_[&control];
    // Opposite turns cancel before they are clicked: 5 and then -3 leaves 2. With 60 waiting, 10
    // more stops at 64.
    pending = std::clamp(pending + steps, -kMaxPendingClicks, kMaxPendingClicks);
}

void ControlDriver::set_lever(const PanelControl &control, double fraction) {
    if (control.kind != ControlKind::Lever || !control.lever) return;
    if (GaugeInstance *g = shown(control)) levers_.set_lever(*g, *control.lever, std::clamp(fraction, 0.0, 1.0));
}

void ControlDriver::release_all(Owner owner) {
    if (held_ && held_owner_ == owner) let_go();
    // Knob clicks carry no owner, so those already waiting are still made.
    for (auto it = wanted_.begin(); it != wanted_.end();) it = it->second.owner == owner ? wanted_.erase(it) : std::next(it);
}

bool ControlDriver::toggle_on(const PanelControl &control) const {
    const GaugeInstance *g = shown(control);
    if (!g || control.state_element < 0 || size_t(control.state_element) >= g->elements.size()) return false;
    return g->elements[size_t(control.state_element)].icon_state == kLeverUp;
}

int ControlDriver::pending_clicks(const PanelControl &control) const {
    auto it = pending_.find(&control);
    return it == pending_.end() ? 0 : it->second;
}

void ControlDriver::frame() {
    // A held area whose window closed is let go, as the mouse's is.
    if (held_ && !shown(*held_)) held_ = nullptr;
    for (auto it = wanted_.begin(); it != wanted_.end();) {
        const PanelControl &c = *it->first;
        Wanted &w = it->second;
        GaugeInstance *g = shown(c);
        // Has to come before toggle_on, which answers false for a closed window and would make a
        // wanted off look done.
        if (!g) {  // kept until its window opens
            ++it;
            continue;
        }
        if (toggle_on(c) == w.on) {
            it = wanted_.erase(it);
            continue;
        }
        // UINT64_MAX must be ruled out, or it would count as later than any click. An update in
        // the frame of the click itself is not enough: after a click in frame 10, frame 11 is the
        // first that counts.
        const bool updated = g->last_update_frame != UINT64_MAX && g->last_update_frame > w.clicked_at;
        if (w.tries > 0 && !updated) {  // the gauge has not shown our last click yet
            ++it;
            continue;
        }
        // Reached only after the gauge has updated since the last click and still shows the wrong
        // state.
        if (w.tries >= kToggleTries) {
            host_.trace().line("cockpit " + c.name + " stays " + (w.on ? "off" : "on") + ": clicks do not move it");
            it = wanted_.erase(it);
            continue;
        }
        ++w.tries;
        w.clicked_at = host_.frame_number();
        click(c, c.area);
        ++it;
    }
    for (auto &[control, pending] : pending_) {
        // Ten waiting clicks go out as 4, 4 and 2 over three frames, for each knob separately.
        for (int n = 0; n < kClicksPerFrame && pending != 0; ++n) {
            const bool up = pending > 0;
            if (!click(*control, up ? control->more_area : control->less_area)) {
                pending = 0;  // not shown: turns made meanwhile are lost, as with the mouse
                break;
            }
            pending += up ? -1 : 1;
        }
    }
}

}  // namespace host
