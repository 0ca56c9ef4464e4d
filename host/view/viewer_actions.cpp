// The code of the viewer's actions, in the order of their words (help/action_words.cpp: name,
// default keys, what each does). A new action is a line there and a line here.
#include "view/viewer_actions.h"

#include "help/action_words.h"
#include "view/viewer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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
    static const std::vector<ViewerAction> kActions = [] {
        std::vector<ViewerAction> code = {
            {"help", [](Viewer &v) { v.toggle_help(); }},
            {"checklist", [](Viewer &v) { v.toggle_checklist(); }},
            {"window-1", toggle_window<1>},
            {"window-2", toggle_window<2>},
            {"window-3", toggle_window<3>},
            {"window-4", toggle_window<4>},
            {"window-5", toggle_window<5>},
            {"window-6", toggle_window<6>},
            {"window-7", toggle_window<7>},
            {"window-8", toggle_window<8>},
            {"window-9", toggle_window<9>},
            {"zoom-in", [](Viewer &v) { v.zoom_by(Viewer::kZoomStep); }},
            {"zoom-out", [](Viewer &v) { v.zoom_by(1 / Viewer::kZoomStep); }},
            {"zoom-reset", [](Viewer &v) { v.zoom_reset(); }},
            {"mute", [](Viewer &v) { v.toggle_mute(); }},
            {"quieter", [](Viewer &v) { v.change_volume(-1); }},
            {"louder", [](Viewer &v) { v.change_volume(1); }},
            {"quit", [](Viewer &v) { v.quit(); }},
            {"elevator-down", [](Viewer &v) { v.flight().nudge(C::Elevator, -kSurface); }},
            {"elevator-up", [](Viewer &v) { v.flight().nudge(C::Elevator, kSurface); }},
            {"aileron-left", [](Viewer &v) { v.flight().nudge(C::Aileron, -kSurface); }},
            {"aileron-right", [](Viewer &v) { v.flight().nudge(C::Aileron, kSurface); }},
            {"centre", [](Viewer &v) { v.flight().centre(); }},
            {"rudder-left", [](Viewer &v) { v.flight().nudge(C::Rudder, -kSurface); }},
            {"rudder-right", [](Viewer &v) { v.flight().nudge(C::Rudder, kSurface); }},
            {"throttle-up", [](Viewer &v) { v.flight().step_lever(token::kThrottleLever, kLever); }},
            {"throttle-down", [](Viewer &v) { v.flight().step_lever(token::kThrottleLever, -kLever); }},
            {"throttle-full", [](Viewer &v) { v.flight().set_lever(token::kThrottleLever, 1); }},
            {"throttle-idle", [](Viewer &v) { v.flight().set_lever(token::kThrottleLever, 0); }},
            {"propeller-forward", [](Viewer &v) { v.flight().step_lever(token::kPropellerLever, kLever); }},
            {"propeller-back", [](Viewer &v) { v.flight().step_lever(token::kPropellerLever, -kLever); }},
            {"flaps-up", [](Viewer &v) { v.flight().nudge(C::Flaps, -FlightKeys::kFlapNotch); }},
            {"flaps-down", [](Viewer &v) { v.flight().nudge(C::Flaps, FlightKeys::kFlapNotch); }},
            {"brakes", [](Viewer &v) { v.flight().set_control(C::Brakes, 1); }, brakes_off},
            {"left-brake", [](Viewer &v) { v.flight().set_control(C::LeftBrake, 1); }, left_brake_off},
            {"right-brake", [](Viewer &v) { v.flight().set_control(C::RightBrake, 1); }, right_brake_off},
            {"pause", [](Viewer &v) { v.flight().toggle_pause(); }},
        };
        // Each action's words and its code, one for one (action_words.h): a slip between the two
        // tables stops the viewer at its first key rather than doing the wrong thing.
        const std::vector<ActionWords> &words = action_words();
        for (size_t i = 0; i < std::max(code.size(), words.size()); ++i)
            if (i >= code.size() || i >= words.size() || std::string(code[i].name) != words[i].name ||
                (code[i].release != nullptr) != words[i].held)
                throw std::logic_error("the viewer's action " + std::to_string(i) + " (" +
                                       (i < code.size() ? code[i].name : words[i].name) + ") differs from its words");
        return code;
    }();
    return kActions;
}

}  // namespace host
