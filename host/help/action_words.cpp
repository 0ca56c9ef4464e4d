// The actions' words: one line each, in the order the help lists them. A new action is a line
// here and its code in view/viewer_actions.cpp; the bindings file, the help overlay,
// `view --help` and the tooltips that name keys all read this table.
#include "help/action_words.h"

namespace host {

const std::vector<ActionWords> &action_words() {
    static const std::vector<ActionWords> kWords = {
        {"help", "F1, ?, Shift+/", "this help (again to close it)"},
        {"checklist", "F2", "the first-flight checklist beside the panel, each step ticked as the panel shows it done"},
        {"window-1", "1", "open or close the panel window listed 1st below"},
        {"window-2", "2", "the same, 2nd"},
        {"window-3", "3", "the same, 3rd"},
        {"window-4", "4", "the same, 4th"},
        {"window-5", "5", "the same, 5th"},
        {"window-6", "6", "the same, 6th"},
        {"window-7", "7", "the same, 7th"},
        {"window-8", "8", "the same, 8th"},
        {"window-9", "9", "the same, 9th"},
        {"zoom-in", "Ctrl+=, Ctrl++, Ctrl+Keypad +", "zoom the window in (or resize it by hand)"},
        {"zoom-out", "Ctrl+-, Ctrl+Keypad -", "zoom the window out"},
        {"zoom-reset", "Ctrl+0, Ctrl+Keypad 0", "the window at its own size"},
        {"mute", "m", "sound off or on"},
        {"quieter", "F3", "sound a tenth quieter"},
        {"louder", "F4", "sound a tenth louder"},
        {"quit", "Escape, q", "quit (closing the last window quits too)"},
        {"elevator-down", "Up, Keypad 8", "elevator: nose down"},
        {"elevator-up", "Down, Keypad 2", "elevator: nose up"},
        {"aileron-left", "Left, Keypad 4", "ailerons: bank left"},
        {"aileron-right", "Right, Keypad 6", "ailerons: bank right"},
        {"centre", "Keypad 5", "centre elevator, ailerons and rudder"},
        {"rudder-left", "Keypad 0, z", "rudder left"},
        {"rudder-right", "Keypad Enter, Return, x", "rudder right"},
        {"throttle-up", "PageUp, Keypad 9", "throttle lever (ГАЗ) up"},
        {"throttle-down", "PageDown, Keypad 3", "throttle lever (ГАЗ) down"},
        {"throttle-full", "Home", "throttle full"},
        {"throttle-idle", "End", "throttle idle"},
        {"propeller-forward", "Shift+PageUp", "propeller lever (ВИНТ) forward"},
        {"propeller-back", "Shift+PageDown", "propeller lever (ВИНТ) back"},
        {"flaps-up", "[", "flaps up a notch"},
        {"flaps-down", "]", "flaps down a notch"},
        {"brakes", "b", "wheel brakes, while held", true},
        {"left-brake", "Comma", "left brake, while held", true},
        {"right-brake", "Period", "right brake, while held", true},
        {"pause", "p", "pause or resume the simulation"},
    };
    return kWords;
}

}  // namespace host
