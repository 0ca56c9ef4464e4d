// The viewer's actions: one table, in the order the help lists them. A new key is one line here
// (its name, default keys, what it does and the code that does it); the bindings file, the help
// overlay, `view --help` and the tooltips that name keys all read this table.
#include "view/key_bindings.h"
#include "view/viewer.h"

namespace host {
namespace {

using C = Control;
constexpr double kSurface = FlightKeys::kSurfaceStep, kLever = FlightKeys::kLeverStep;

template <int N>
void toggle_window(Viewer &v) { v.toggle_window_at(N - 1); }

void brakes_off(Viewer &v) { v.flight().set_control(C::Brakes, 0); }
void left_brake_off(Viewer &v) { v.flight().set_control(C::LeftBrake, 0); }
void right_brake_off(Viewer &v) { v.flight().set_control(C::RightBrake, 0); }

}  // namespace

const std::vector<ViewerAction> &viewer_actions() {
    static const std::vector<ViewerAction> kActions = {
        {"help", "F1, ?, Shift+/", "this help (again to close it)", [](Viewer &v) { v.toggle_help(); }},
        {"checklist", "F2", "the first-flight checklist beside the panel, each step ticked as the panel shows it done",
         [](Viewer &v) { v.toggle_checklist(); }},
        {"window-1", "1", "open or close the panel window listed 1st below", toggle_window<1>},
        {"window-2", "2", "the same, 2nd", toggle_window<2>},
        {"window-3", "3", "the same, 3rd", toggle_window<3>},
        {"window-4", "4", "the same, 4th", toggle_window<4>},
        {"window-5", "5", "the same, 5th", toggle_window<5>},
        {"window-6", "6", "the same, 6th", toggle_window<6>},
        {"window-7", "7", "the same, 7th", toggle_window<7>},
        {"window-8", "8", "the same, 8th", toggle_window<8>},
        {"window-9", "9", "the same, 9th", toggle_window<9>},
        {"zoom-in", "Ctrl+=, Ctrl++, Ctrl+Keypad +", "zoom the window in (or resize it by hand)",
         [](Viewer &v) { v.zoom_by(Viewer::kZoomStep); }},
        {"zoom-out", "Ctrl+-, Ctrl+Keypad -", "zoom the window out", [](Viewer &v) { v.zoom_by(1 / Viewer::kZoomStep); }},
        {"zoom-reset", "Ctrl+0, Ctrl+Keypad 0", "the window at its own size", [](Viewer &v) { v.zoom_reset(); }},
        {"mute", "m", "sound off or on", [](Viewer &v) { v.toggle_mute(); }},
        {"quieter", "F3", "sound a tenth quieter", [](Viewer &v) { v.change_volume(-1); }},
        {"louder", "F4", "sound a tenth louder", [](Viewer &v) { v.change_volume(1); }},
        {"quit", "Escape, q", "quit (closing the last window quits too)", [](Viewer &v) { v.quit(); }},
        {"elevator-down", "Up, Keypad 8", "elevator: nose down", [](Viewer &v) { v.flight().nudge(C::Elevator, -kSurface); }},
        {"elevator-up", "Down, Keypad 2", "elevator: nose up", [](Viewer &v) { v.flight().nudge(C::Elevator, kSurface); }},
        {"aileron-left", "Left, Keypad 4", "ailerons: bank left", [](Viewer &v) { v.flight().nudge(C::Aileron, -kSurface); }},
        {"aileron-right", "Right, Keypad 6", "ailerons: bank right", [](Viewer &v) { v.flight().nudge(C::Aileron, kSurface); }},
        {"centre", "Keypad 5", "centre elevator, ailerons and rudder", [](Viewer &v) { v.flight().centre(); }},
        {"rudder-left", "Keypad 0, z", "rudder left", [](Viewer &v) { v.flight().nudge(C::Rudder, -kSurface); }},
        {"rudder-right", "Keypad Enter, Return, x", "rudder right", [](Viewer &v) { v.flight().nudge(C::Rudder, kSurface); }},
        {"throttle-up", "PageUp, Keypad 9", "throttle lever (ГАЗ) up",
         [](Viewer &v) { v.flight().step_lever(token::kThrottleLever, kLever); }},
        {"throttle-down", "PageDown, Keypad 3", "throttle lever (ГАЗ) down",
         [](Viewer &v) { v.flight().step_lever(token::kThrottleLever, -kLever); }},
        {"throttle-full", "Home", "throttle full", [](Viewer &v) { v.flight().set_lever(token::kThrottleLever, 1); }},
        {"throttle-idle", "End", "throttle idle", [](Viewer &v) { v.flight().set_lever(token::kThrottleLever, 0); }},
        {"propeller-forward", "Shift+PageUp", "propeller lever (ВИНТ) forward",
         [](Viewer &v) { v.flight().step_lever(token::kPropellerLever, kLever); }},
        {"propeller-back", "Shift+PageDown", "propeller lever (ВИНТ) back",
         [](Viewer &v) { v.flight().step_lever(token::kPropellerLever, -kLever); }},
        {"flaps-up", "[", "flaps up a notch", [](Viewer &v) { v.flight().nudge(C::Flaps, -FlightKeys::kFlapNotch); }},
        {"flaps-down", "]", "flaps down a notch", [](Viewer &v) { v.flight().nudge(C::Flaps, FlightKeys::kFlapNotch); }},
        {"brakes", "b", "wheel brakes, while held", [](Viewer &v) { v.flight().set_control(C::Brakes, 1); }, brakes_off},
        {"left-brake", "Comma", "left brake, while held", [](Viewer &v) { v.flight().set_control(C::LeftBrake, 1); },
         left_brake_off},
        {"right-brake", "Period", "right brake, while held", [](Viewer &v) { v.flight().set_control(C::RightBrake, 1); },
         right_brake_off},
        {"pause", "p", "pause or resume the simulation", [](Viewer &v) { v.flight().toggle_pause(); }},
    };
    return kActions;
}

}  // namespace host
