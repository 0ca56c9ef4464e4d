// key_bindings.h - what each key, joystick axis and joystick button does in the viewer: the
// defaults, and a bindings file that changes them.
//
// The actions are one table of words (action_words.h): a name, the default keys, what it does;
// the viewer's code for each is view/viewer_actions.cpp. A bindings file names actions and gives
// them other keys:
//
//   # a comment
//   throttle-up = PageUp, Keypad 9      the action's keys are now exactly these (none: unbound)
//   axis 3 = throttle reversed          joystick axis 3 (counted from 1) moves the throttle lever
//   button 1 = brakes                   joystick button 1 does what the action's keys do
//
// Keys are named as SDL names them ("PageUp", "Keypad 8", "F1", "[", "q"), with Comma, Period,
// Hash and Equals for the keys whose characters the file itself uses, and Shift+, Ctrl+, Alt+
// in front. A key taken by the file leaves the action it had by default. Axis controls:
// aileron, elevator, rudder, throttle, propeller, mixture, none.
//
// The file binds the panel's own controls too, by the names `panel-host controls` lists:
//
//   battery-breaker = Ctrl+B            a key clicks it (held while the key is, for a held control)
//   pressure-setting = Ctrl+[, Ctrl+]   a knob or lever: the first key turns it down, the second up
//   button 3 = starter-spin-up-the-flywheel   a joystick button: held, a held click
//   toggle 4 = battery-breaker          a toggle switch on button 4: pressed is on (so a switch on
//                                       when the viewer starts turns the breaker on)
//   buttons 5 6 = pressure-setting      an encoder's two buttons: the first turns it down, the other up
//   axis 6 = carburettor-heat reversed  an axis moves a lever of the panel
#pragma once

#include "help/action_words.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

enum class AxisControl { None, Aileron, Elevator, Rudder, Throttle, Propeller, Mixture };

struct AxisBinding {
    AxisControl control = AxisControl::None;
    bool reversed = false;
};

struct KeyChord {
    int32_t key = 0;       // SDL_Keycode
    uint16_t mods = 0;     // kShift | kCtrl | kAlt
    static constexpr uint16_t kShift = 1, kCtrl = 2, kAlt = 4;
    bool operator<(const KeyChord &o) const { return key != o.key ? key < o.key : mods < o.mods; }
};

// A line of the bindings file that binds a control of the panel: checked against the panel's
// controls once it is loaded (resolve_controls), since the names are the panel's.
struct ControlBindingLine {
    enum Kind { Key, Button, Toggle, Buttons, Axis } kind = Key;
    std::string control;
    std::vector<KeyChord> keys;   // Key
    std::vector<int> inputs;      // Button, Toggle: one; Buttons: two; Axis: one (from 0)
    bool reversed = false;        // Axis
    int line = 0;
};

class KeyBindings {
public:
    // The defaults of the action table, with the joystick's default axes and buttons.
    KeyBindings();

    // The defaults changed by the bindings file at `path`. Throws HostError "PATH:LINE: what
    // was wrong" at the first bad line; nothing of the file is applied then.
    static KeyBindings load(const std::string &path);
    // Where the viewer looks for a bindings file when given none:
    // $XDG_CONFIG_HOME/panel-host/bindings (~/.config when unset).
    static std::string default_path();

    // The action of a key pressed with SDL modifier state `sdl_mods`, or -1. A chord bound
    // exactly wins; else a key pressed with Shift alone does what the key does unshifted.
    int action_for(int32_t key, uint16_t sdl_mods) const;
    // The actions a key's release ends (held actions bound to it, whatever the modifiers).
    std::vector<int> released_by(int32_t key) const;
    // The keys of an action as the help shows them ("PageUp, Keypad 9"); empty when unbound.
    std::string keys_of(const std::string &action) const;
    // `text` with each {action} replaced by that action's keys ("no key" when unbound).
    std::string with_keys(std::string text) const;

    const std::map<int, AxisBinding> &axes() const { return axes_; }    // by axis, from 0
    const std::map<int, int> &buttons() const { return buttons_; }      // button (from 0) -> action

    // The lines that bind the panel's controls, and where they were read.
    const std::vector<ControlBindingLine> &control_lines() const { return control_lines_; }
    const std::string &path() const { return path_; }
    // Throws HostError "PATH:LINE: ..." at the first control line that names no control of
    // `names` (the control's name -> its kind: click, held, toggle, knob, lever) or one its
    // inputs cannot move.
    void resolve_controls(const std::map<std::string, std::string> &kinds) const;
    // The control line a key press starts, and which of its keys it is (-1: none).
    int control_key(int32_t key, uint16_t sdl_mods, int &which) const;

    // What every key, axis and button does, a line each, for `view --help` and the overlay.
    std::vector<std::string> help_lines() const;

    static uint16_t chord_mods(uint16_t sdl_mods);
    static std::string chord_name(const KeyChord &chord);

private:
    class Reader;  // a bindings file's lines

    std::map<KeyChord, int> keys_;          // chord -> action index
    std::map<int, AxisBinding> axes_;
    std::map<int, int> buttons_;
    std::vector<ControlBindingLine> control_lines_;
    std::string path_;
};

}  // namespace host
