#include "view/flight_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

constexpr int kDeadZone = 2000;        // of the joystick's 32767
constexpr double kAxisMoved = 0.004;   // an axis that moved less than this has not moved

double axis_value(SDL_Joystick *j, int n) {
    const int v = SDL_JoystickGetAxis(j, n);
    return std::abs(v) < kDeadZone ? 0.0 : v / 32767.0;
}

}  // namespace

FlightKeys::FlightKeys(Host &host) : host_(host) {
    if (joysticks_ && SDL_NumJoysticks() > 0) joystick_.reset(SDL_JoystickOpen(0));
}

void FlightKeys::nudge(Control control, double by) {
    AircraftModel &a = host_.aircraft();
    a.set_control(control, a.control(control) + by);
}

void FlightKeys::set_control(Control control, double to) { host_.aircraft().set_control(control, to); }

void FlightKeys::centre() {
    for (Control c : {Control::Elevator, Control::Aileron, Control::Rudder}) set_control(c, 0);
}

void FlightKeys::step_lever(uint32_t token, double by) {
    host_.tokens().update(token, std::clamp(host_.tokens().get(token) + by, 0.0, kLeverFull));
}

void FlightKeys::set_lever(uint32_t token, double fraction) {
    host_.tokens().update(token, std::clamp(fraction, 0.0, 1.0) * kLeverFull);
}

FlightKeys::JoystickChanges FlightKeys::poll_joystick(const KeyBindings &bindings) {
    JoystickChanges changes;
    if (!joystick_) return changes;
    const int axes = SDL_JoystickNumAxes(joystick_.get()), buttons = SDL_JoystickNumButtons(joystick_.get());
    last_axis_.resize(size_t(std::max(axes, 0)), NAN);
    last_button_.resize(size_t(std::max(buttons, 0)), false);
    for (const auto &[n, binding] : bindings.axes()) {
        if (n >= axes || binding.control == AxisControl::None) continue;
        double v = axis_value(joystick_.get(), n);
        if (std::fabs(v - last_axis_[size_t(n)]) < kAxisMoved) continue;  // NaN at first: always taken
        last_axis_[size_t(n)] = v;
        if (binding.reversed) v = -v;
        const double lever = (1 - v) / 2;  // pushed forward (negative): full
        switch (binding.control) {
        case AxisControl::Aileron: set_control(Control::Aileron, v); break;
        case AxisControl::Elevator: set_control(Control::Elevator, v); break;  // pushed forward: nose down
        case AxisControl::Rudder: set_control(Control::Rudder, v); break;
        case AxisControl::Throttle: set_lever(token::kThrottleLever, lever); break;
        case AxisControl::Propeller: set_lever(token::kPropellerLever, lever); break;
        case AxisControl::Mixture: changes.mixture = lever; break;
        case AxisControl::None: break;
        }
    }
    for (const ControlBindingLine &c : bindings.control_lines()) {
        if (c.kind != ControlBindingLine::Axis || c.inputs[0] >= axes) continue;
        const int n = c.inputs[0];
        double v = axis_value(joystick_.get(), n);
        if (std::fabs(v - last_axis_[size_t(n)]) < kAxisMoved) continue;
        last_axis_[size_t(n)] = v;
        if (c.reversed) v = -v;
        changes.lever_axes.emplace_back(n, (1 - v) / 2);
    }
    for (int b = 0; b < buttons; ++b) {
        const bool down = SDL_JoystickGetButton(joystick_.get(), b) != 0;
        if (down != last_button_[size_t(b)]) changes.buttons.emplace_back(b, down);
        last_button_[size_t(b)] = down;
    }
    return changes;
}

std::string FlightKeys::status() const {
    AircraftModel &a = host_.aircraft();
    char text[160];
    const std::string model = a.status();
    std::snprintf(text, sizeof text, "  -  %s%sthrottle %.0f%%, propeller %.0f%%, flaps %.0f%%%s%s", model.c_str(),
                  model.empty() ? "" : ", ",
                  host_.tokens().get(token::kThrottleLever) / kLeverFull * 100,
                  host_.tokens().get(token::kPropellerLever) / kLeverFull * 100, a.control(Control::Flaps) * 100,
                  a.control(Control::Brakes) > 0 ? ", brakes" : "", paused_ ? ", PAUSED" : "");
    return text;
}

}  // namespace host
