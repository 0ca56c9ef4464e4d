#include "flight_keys.h"

#include <algorithm>
#include <cstdio>

namespace host {
namespace {

constexpr double kLeverFull = 16384;
constexpr double kLeverStep = kLeverFull / 32;
constexpr double kSurfaceStep = 0.05;       // of full elevator, aileron or rudder travel per press
constexpr double kFlapNotch = 0.25;         // of full flap per press
constexpr int kDeadZone = 2000;             // of the joystick's 32767

double axis(SDL_Joystick *j, int n) {
    const int v = SDL_JoystickGetAxis(j, n);
    return std::abs(v) < kDeadZone ? 0.0 : v / 32767.0;
}

}  // namespace

const std::vector<FlightKeys::Binding> &FlightKeys::bindings() {
    static const std::vector<Binding> kBindings = {
        {"Up / Down, keypad 8 / 2", "elevator: nose down / nose up"},
        {"Left / Right, keypad 4 / 6", "ailerons: bank left / right"},
        {"keypad 5", "centre elevator, ailerons and rudder"},
        {"keypad 0 / Enter, z / x", "rudder left / right"},
        {"PgUp / PgDn, keypad 9 / 3", "throttle up / down"},
        {"Home / End", "throttle full / idle"},
        {"Shift + PgUp / PgDn", "propeller lever forward / back"},
        {"[ / ]", "flaps up / down a notch"},
        {"b (held), , / . (held)", "wheel brakes, left / right brake"},
        {"p", "pause / resume the simulation"},
        {"joystick", "stick: ailerons and elevator; axis 3: throttle; axis 4: rudder; "
                     "button 1: brakes; buttons 5 / 6: flaps up / down"},
    };
    return kBindings;
}

FlightKeys::FlightKeys(Host &host) : host_(host) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0 && SDL_NumJoysticks() > 0) joystick_ = SDL_JoystickOpen(0);
}

FlightKeys::~FlightKeys() {
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void FlightKeys::nudge(Control control, double by) {
    AircraftModel &a = host_.aircraft();
    a.set_control(control, a.control(control) + by);
}

void FlightKeys::move_lever(uint32_t token, double to) { host_.tokens().update(token, std::clamp(to, 0.0, kLeverFull)); }

bool FlightKeys::key_down(SDL_Keycode sym, uint16_t modifiers) {
    AircraftModel &a = host_.aircraft();
    TokenStore &t = host_.tokens();
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    switch (sym) {
    case SDLK_UP: case SDLK_KP_8: nudge(Control::Elevator, -kSurfaceStep); return true;
    case SDLK_DOWN: case SDLK_KP_2: nudge(Control::Elevator, kSurfaceStep); return true;
    case SDLK_LEFT: case SDLK_KP_4: nudge(Control::Aileron, -kSurfaceStep); return true;
    case SDLK_RIGHT: case SDLK_KP_6: nudge(Control::Aileron, kSurfaceStep); return true;
    case SDLK_KP_5:
        for (Control c : {Control::Elevator, Control::Aileron, Control::Rudder}) a.set_control(c, 0);
        return true;
    case SDLK_KP_0: case SDLK_z: nudge(Control::Rudder, -kSurfaceStep); return true;
    case SDLK_KP_ENTER: case SDLK_RETURN: case SDLK_x: nudge(Control::Rudder, kSurfaceStep); return true;
    case SDLK_PAGEUP: case SDLK_KP_9: {
        const uint32_t lever = shift && sym == SDLK_PAGEUP ? token::kPropellerLever : token::kThrottleLever;
        move_lever(lever, t.get(lever) + kLeverStep);
        return true;
    }
    case SDLK_PAGEDOWN: case SDLK_KP_3: {
        const uint32_t lever = shift && sym == SDLK_PAGEDOWN ? token::kPropellerLever : token::kThrottleLever;
        move_lever(lever, t.get(lever) - kLeverStep);
        return true;
    }
    case SDLK_HOME: move_lever(token::kThrottleLever, kLeverFull); return true;
    case SDLK_END: move_lever(token::kThrottleLever, 0); return true;
    case SDLK_LEFTBRACKET: nudge(Control::Flaps, -kFlapNotch); return true;
    case SDLK_RIGHTBRACKET: nudge(Control::Flaps, kFlapNotch); return true;
    case SDLK_b: a.set_control(Control::Brakes, 1); return true;
    case SDLK_COMMA: a.set_control(Control::LeftBrake, 1); return true;
    case SDLK_PERIOD: a.set_control(Control::RightBrake, 1); return true;
    case SDLK_p: paused_ = !paused_; return true;
    default: return false;
    }
}

bool FlightKeys::key_up(SDL_Keycode sym) {
    AircraftModel &a = host_.aircraft();
    switch (sym) {
    case SDLK_b: a.set_control(Control::Brakes, 0); return true;
    case SDLK_COMMA: a.set_control(Control::LeftBrake, 0); return true;
    case SDLK_PERIOD: a.set_control(Control::RightBrake, 0); return true;
    default: return false;
    }
}

void FlightKeys::poll_joystick() {
    if (!joystick_) return;
    AircraftModel &a = host_.aircraft();
    const int axes = SDL_JoystickNumAxes(joystick_), buttons = SDL_JoystickNumButtons(joystick_);
    if (axes >= 2) {
        a.set_control(Control::Aileron, axis(joystick_, 0));
        a.set_control(Control::Elevator, axis(joystick_, 1));  // pushed forward: nose down
    }
    if (axes >= 3) move_lever(token::kThrottleLever, (1 - (axis(joystick_, 2) + 1) / 2) * kLeverFull);
    if (axes >= 4) a.set_control(Control::Rudder, axis(joystick_, 3));
    if (buttons >= 1) a.set_control(Control::Brakes, SDL_JoystickGetButton(joystick_, 0) ? 1 : 0);
    if (buttons >= 6) {
        if (SDL_JoystickGetButton(joystick_, 4)) nudge(Control::Flaps, -0.01);
        if (SDL_JoystickGetButton(joystick_, 5)) nudge(Control::Flaps, 0.01);
    }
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
