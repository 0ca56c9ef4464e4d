#include "help/key_bindings.h"

#include "core/file_bytes.h"
#include "core/host_error.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace host {
namespace {

// Keys whose characters the bindings file uses itself, or that read badly in a list.
const std::map<std::string, int32_t> kKeyAliases = {
    {"comma", ','}, {"period", '.'}, {"hash", '#'}, {"equals", '='}, {"space", ' '},
};

constexpr int kMaxJoystickInputs = 32;

std::string trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string lower(std::string s) {
    for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> split(const std::string &s, char by) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (;;) {
        size_t next = s.find(by, at);
        parts.push_back(trim(s.substr(at, next == std::string::npos ? std::string::npos : next - at)));
        if (next == std::string::npos) return parts;
        at = next + 1;
    }
}

int action_index(const std::string &name) {
    const auto &actions = action_words();
    for (size_t i = 0; i < actions.size(); ++i)
        if (name == actions[i].name) return int(i);
    return -1;
}

// "Shift+PageUp" -> the chord; false when a word is not a key or a modifier.
bool parse_chord(const std::string &text, KeyChord &chord, std::string &error) {
    std::string rest = text;
    chord = {};
    for (;;) {
        size_t plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;  // "+" alone is the key
        std::string mod = lower(trim(rest.substr(0, plus)));
        if (mod == "shift") chord.mods |= KeyChord::kShift;
        else if (mod == "ctrl" || mod == "control") chord.mods |= KeyChord::kCtrl;
        else if (mod == "alt") chord.mods |= KeyChord::kAlt;
        else break;  // "Keypad +" and the like: the rest is a key name
        rest = trim(rest.substr(plus + 1));
    }
    if (rest.empty()) {
        error = "no key named in '" + text + "'";
        return false;
    }
    auto alias = kKeyAliases.find(lower(rest));
    chord.key = alias != kKeyAliases.end() ? alias->second : SDL_GetKeyFromName(rest.c_str());
    if (chord.key == SDLK_UNKNOWN) {
        error = "no key named '" + rest + "' (keys are named as SDL names them: PageUp, Keypad 8, F1, [, q)";
        return false;
    }
    return true;
}

bool parse_input_number(const std::string &word, int &n) {
    if (word.empty() || word.size() > 3 || !std::all_of(word.begin(), word.end(), ::isdigit)) return false;
    n = std::atoi(word.c_str());
    return n >= 1 && n <= kMaxJoystickInputs;
}

const std::map<std::string, AxisControl> kAxisControls = {
    {"none", AxisControl::None},         {"aileron", AxisControl::Aileron},     {"elevator", AxisControl::Elevator},
    {"rudder", AxisControl::Rudder},     {"throttle", AxisControl::Throttle},   {"propeller", AxisControl::Propeller},
    {"mixture", AxisControl::Mixture},
};

std::string axis_control_name(AxisControl c) {
    for (const auto &[name, control] : kAxisControls)
        if (control == c) return name;
    return "none";
}

}  // namespace

uint16_t KeyBindings::chord_mods(uint16_t sdl_mods) {
    return uint16_t(((sdl_mods & KMOD_SHIFT) ? KeyChord::kShift : 0) | ((sdl_mods & KMOD_CTRL) ? KeyChord::kCtrl : 0) |
                    ((sdl_mods & KMOD_ALT) ? KeyChord::kAlt : 0));
}

std::string KeyBindings::chord_name(const KeyChord &chord) {
    std::string name;
    if (chord.mods & KeyChord::kShift) name += "Shift+";
    if (chord.mods & KeyChord::kCtrl) name += "Ctrl+";
    if (chord.mods & KeyChord::kAlt) name += "Alt+";
    for (const auto &[alias, key] : kKeyAliases)
        if (key == chord.key && key != '=') return name + char(std::toupper(alias[0])) + alias.substr(1);
    std::string key = SDL_GetKeyName(chord.key);
    // A letter as it is typed: "b", not "B", which would read as Shift+b.
    if (chord.key >= 'a' && chord.key <= 'z') key = std::string(1, char(chord.key));
    return name + key;
}

KeyBindings::KeyBindings() {
    const auto &actions = action_words();
    for (size_t i = 0; i < actions.size(); ++i) {
        std::string text = actions[i].keys;
        if (text.empty()) continue;
        for (const std::string &word : split(text, ',')) {
            KeyChord chord;
            std::string error;
            if (!parse_chord(word, chord, error)) throw HostError("the viewer's own key table: " + error);
            keys_[chord] = int(i);
        }
    }
    // The stick's axes and the throttle on the third: pushed forward, full power.
    axes_[0] = {AxisControl::Aileron, false};
    axes_[1] = {AxisControl::Elevator, false};
    axes_[2] = {AxisControl::Throttle, false};
    axes_[3] = {AxisControl::Rudder, false};
    buttons_[0] = action_index("brakes");
    buttons_[4] = action_index("flaps-up");
    buttons_[5] = action_index("flaps-down");
}

std::string KeyBindings::default_path() {
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/panel-host/bindings";
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/panel-host/bindings";
}

// A bindings file read a line at a time into the bindings it changes; what the whole file binds
// is applied over the defaults only once every line has read well.
class KeyBindings::Reader {
public:
    Reader(KeyBindings &b, const std::string &path) : b_(b), path_(path) {}

    void line(const std::string &line) {
        ++number_;
        const std::string text = trim(line);
        if (text.empty() || text[0] == '#') return;
        const size_t eq = text.find('=');
        if (eq == std::string::npos) fail("expected NAME = VALUE, got '" + text + "'");
        const std::string name = trim(text.substr(0, eq)), value = trim(text.substr(eq + 1));
        const std::string lname = lower(name);
        if (lname.rfind("toggle ", 0) == 0 || lname.rfind("buttons ", 0) == 0) toggle_or_buttons(name, lname[0] == 't', value);
        else if (lname.rfind("axis ", 0) == 0) axis(input_number(name, true), value);
        else if (lname.rfind("button ", 0) == 0) button(input_number(name, false), value);
        else if (const int action = action_index(name); action < 0) control_keys(name, value);
        else action_keys(action, name, value);
    }

    // The whole file read well: its actions lose their default keys, its keys their default actions.
    void finish() {
        for (auto it = b_.keys_.begin(); it != b_.keys_.end();)
            it = file_keys_.count(it->second) || taken_.count(it->first) || control_chords_.count(it->first) ? b_.keys_.erase(it)
                                                                                                           : std::next(it);
        for (const auto &[chord, action] : taken_) b_.keys_[chord] = action;
    }

private:
    [[noreturn]] void fail(const std::string &what) const {
        throw HostError(path_ + ":" + std::to_string(number_) + ": " + what);
    }

    std::string control_name(const std::string &word) const {
        if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
            }))
            fail("a control's name is lower-case letters, digits and '-', as panel-host controls lists them: got '" + word + "'");
        return word;
    }

    ControlBindingLine control_line(ControlBindingLine::Kind kind, const std::string &control) const {
        ControlBindingLine c;
        c.kind = kind;
        c.control = control_name(control);
        c.line = number_;
        return c;
    }

    // A button a toggle or an encoder's pair takes, from 0; no other line may have it.
    int take_button(const std::string &word) {
        int n = 0;
        if (!parse_input_number(word, n))
            fail("a joystick button is numbered 1 to " + std::to_string(kMaxJoystickInputs) + ", got '" + word + "'");
        if (button_line_.count(n - 1)) fail("button " + word + " is already bound at line " + std::to_string(button_line_[n - 1]));
        button_line_[n - 1] = number_;
        b_.buttons_.erase(n - 1);
        return n - 1;
    }

    // `axis N` or `button N`: N from 0, which no other line of its kind may have.
    int input_number(const std::string &name, bool axis) {
        int n = 0;
        if (!parse_input_number(trim(name.substr(axis ? 5 : 7)), n))
            fail(std::string("a joystick ") + (axis ? "axis" : "button") + " is numbered 1 to " +
                 std::to_string(kMaxJoystickInputs) + ", got '" + name + "'");
        auto &lines = axis ? axis_line_ : button_line_;
        if (lines.count(n - 1)) fail("'" + name + "' is already bound at line " + std::to_string(lines[n - 1]));
        lines[n - 1] = number_;
        return n - 1;
    }

    void toggle_or_buttons(const std::string &name, bool toggle, const std::string &value) {
        std::vector<std::string> numbers;
        for (const std::string &w : split(name.substr(toggle ? 7 : 8), ' '))
            if (!w.empty()) numbers.push_back(w);
        if (numbers.size() != (toggle ? 1u : 2u))
            fail(toggle ? "expected toggle N = CONTROL" : "expected buttons N M = CONTROL (the knob's down and up)");
        std::vector<int> inputs;
        for (const std::string &w : numbers) inputs.push_back(take_button(w));
        ControlBindingLine c = control_line(toggle ? ControlBindingLine::Toggle : ControlBindingLine::Buttons, value);
        c.inputs = inputs;
        b_.control_lines_.push_back(c);
    }

    void axis(int n, const std::string &value) {
        std::vector<std::string> words;
        for (const std::string &w : split(value, ' '))
            if (!w.empty()) words.push_back(lower(w));
        auto control = words.empty() ? kAxisControls.end() : kAxisControls.find(words[0]);
        if (control == kAxisControls.end() && !words.empty() && words.size() <= 2 &&
            (words.size() == 1 || words[1] == "reversed")) {  // a lever of the panel
            ControlBindingLine c = control_line(ControlBindingLine::Axis, words[0]);
            c.inputs = {n};
            c.reversed = words.size() == 2;
            b_.control_lines_.push_back(c);
            b_.axes_.erase(n);
            return;
        }
        if (control == kAxisControls.end() || words.size() > 2 || (words.size() == 2 && words[1] != "reversed"))
            fail("an axis moves one of aileron, elevator, rudder, throttle, propeller, mixture or none "
                 "(optionally 'reversed'), got '" + value + "'");
        b_.axes_[n] = {control->second, words.size() == 2};
    }

    void button(int n, const std::string &value) {
        const int action = value.empty() || lower(value) == "none" ? -2 : action_index(value);
        if (action == -1) {  // a control of the panel, held while the button is
            ControlBindingLine c = control_line(ControlBindingLine::Button, value);
            c.inputs = {n};
            b_.control_lines_.push_back(c);
            b_.buttons_.erase(n);
        } else if (action == -2) {
            b_.buttons_.erase(n);
        } else {
            b_.buttons_[n] = action;
        }
    }

    KeyChord chord_of(const std::string &word) const {
        KeyChord chord;
        std::string error;
        if (!parse_chord(word, chord, error)) fail(error);
        return chord;
    }

    // A control of the panel and its keys.
    void control_keys(const std::string &name, const std::string &value) {
        ControlBindingLine c = control_line(ControlBindingLine::Key, name);
        for (const std::string &word : split(value, ',')) {
            const KeyChord chord = chord_of(word);
            if (taken_.count(chord) || control_chords_.count(chord))
                fail("the key " + chord_name(chord) + " is already bound at line " +
                     std::to_string(taken_.count(chord) ? chord_line_[taken_[chord]] : control_chords_[chord]));
            control_chords_[chord] = number_;
            c.keys.push_back(chord);
        }
        if (c.keys.empty() || c.keys.size() > 2) fail("a control takes one key, or two (down, up) for a knob or lever");
        b_.control_lines_.push_back(c);
    }

    // An action and its keys (none: unbound).
    void action_keys(int action, const std::string &name, const std::string &value) {
        if (action_line_.count(action)) fail("'" + name + "' is already bound at line " + std::to_string(action_line_[action]));
        action_line_[action] = number_;
        file_keys_[action];
        if (value.empty() || lower(value) == "none") return;
        for (const std::string &word : split(value, ',')) {
            const KeyChord chord = chord_of(word);
            if (control_chords_.count(chord))
                fail("the key " + chord_name(chord) + " is already bound at line " + std::to_string(control_chords_[chord]));
            if (taken_.count(chord))
                fail("the key " + chord_name(chord) + " is already bound to " + action_words()[size_t(taken_[chord])].name +
                     " at line " + std::to_string(chord_line_[taken_[chord]]));
            taken_[chord] = action;
            chord_line_[action] = number_;
            file_keys_[action].push_back(chord);
        }
    }

    KeyBindings &b_;
    const std::string &path_;
    int number_ = 0;
    std::map<KeyChord, int> control_chords_;       // chords the file gives controls -> line
    std::map<int, int> action_line_, chord_line_;  // where the file named an action, a key
    std::map<KeyChord, int> taken_;                // chords the file binds -> action
    std::map<int, std::vector<KeyChord>> file_keys_;
    std::map<int, int> axis_line_, button_line_;
};

KeyBindings KeyBindings::load(const std::string &path) {
    // A regular file of bounded size, refused before it is opened when it is a folder, a FIFO or
    // a device; a NUL is an error of its line.
    std::istringstream in(read_settings_file(path, "the bindings file"));
    KeyBindings b;
    b.path_ = path;
    Reader reader(b, path);
    for (std::string line; std::getline(in, line);) reader.line(line);
    reader.finish();
    return b;
}

void KeyBindings::resolve_controls(const std::map<std::string, std::string> &kinds) const {
    for (const ControlBindingLine &c : control_lines_) {
        auto fail = [&](const std::string &what) { throw HostError(path_ + ":" + std::to_string(c.line) + ": " + what); };
        auto kind = kinds.find(c.control);
        if (kind == kinds.end()) fail("no action or control '" + c.control + "' (panel-host view --help lists the actions, panel-host controls the controls)");
        const std::string &k = kind->second;
        const bool turned = k == "knob" || k == "lever";
        switch (c.kind) {
        case ControlBindingLine::Key:
            if (turned != (c.keys.size() == 2))
                fail(turned ? c.control + " is a " + k + ": give two keys, down and up"
                            : c.control + " is a " + k + ": give it one key");
            break;
        case ControlBindingLine::Button:
        case ControlBindingLine::Toggle:
            if (turned) fail(c.control + " is a " + k + ": bind it to two buttons (buttons N M) or an axis");
            break;
        case ControlBindingLine::Buttons:
            if (!turned) fail(c.control + " is a " + k + ", not a knob or lever: bind it to one button");
            break;
        case ControlBindingLine::Axis:
            if (k != "lever") fail(c.control + " is a " + k + ": an axis moves a lever");
            break;
        }
    }
}

int KeyBindings::control_key(int32_t key, uint16_t sdl_mods, int &which) const {
    const uint16_t mods = chord_mods(sdl_mods);
    for (size_t i = 0; i < control_lines_.size(); ++i)
        for (size_t k = 0; k < control_lines_[i].keys.size(); ++k)
            if (control_lines_[i].keys[k].key == key && control_lines_[i].keys[k].mods == mods) {
                which = int(k);
                return int(i);
            }
    return -1;
}

int KeyBindings::action_for(int32_t key, uint16_t sdl_mods) const {
    const uint16_t mods = chord_mods(sdl_mods);
    auto exact = keys_.find({key, mods});
    if (exact != keys_.end()) return exact->second;
    if (mods == KeyChord::kShift) {
        auto plain = keys_.find({key, 0});
        if (plain != keys_.end()) return plain->second;
    }
    return -1;
}

std::vector<int> KeyBindings::released_by(int32_t key) const {
    std::vector<int> actions;
    for (const auto &[chord, action] : keys_)
        if (chord.key == key && action_words()[size_t(action)].held) actions.push_back(action);
    return actions;
}

std::string KeyBindings::keys_of(const std::string &action) const {
    const int index = action_index(action);
    std::string text;
    // In the order the table gives them, then any the file added.
    std::vector<KeyChord> chords;
    for (const auto &[chord, a] : keys_)
        if (a == index) chords.push_back(chord);
    std::vector<std::string> order;
    if (index >= 0)
        for (const std::string &word : split(action_words()[size_t(index)].keys, ',')) order.push_back(word);
    auto rank = [&](const KeyChord &c) {
        for (size_t i = 0; i < order.size(); ++i) {
            KeyChord d;
            std::string ignored;
            if (parse_chord(order[i], d, ignored) && d.key == c.key && d.mods == c.mods) return i;
        }
        return order.size();
    };
    std::stable_sort(chords.begin(), chords.end(), [&](const KeyChord &a, const KeyChord &b) { return rank(a) < rank(b); });
    for (const KeyChord &c : chords) text += (text.empty() ? "" : ", ") + chord_name(c);
    return text;
}

std::string KeyBindings::with_keys(std::string text) const {
    for (size_t open = 0; (open = text.find('{', open)) != std::string::npos;) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        std::string keys = keys_of(text.substr(open + 1, close - open - 1));
        if (keys.empty()) keys = "no key";
        text.replace(open, close - open + 1, keys);
        open += keys.size();
    }
    return text;
}

std::vector<std::string> KeyBindings::help_lines() const {
    std::vector<std::string> lines;
    std::string window_keys;  // the window actions share one line
    for (const ActionWords &a : action_words()) {
        std::string keys = keys_of(a.name);
        if (std::string(a.name).rfind("window-", 0) == 0) {
            window_keys += (window_keys.empty() ? "" : " / ") + (keys.empty() ? std::string("-") : keys);
            if (std::string(a.name) != "window-9") continue;
            lines.push_back("  " + window_keys + ": open or close the panel windows listed below, in order  [window-1 to window-9]");
            continue;
        }
        lines.push_back(std::string("  ") + (keys.empty() ? "(no key)" : keys) + ": " + a.does + "  [" + a.name + "]");
    }
    std::string joystick;
    for (const auto &[axis, binding] : axes_)
        if (binding.control != AxisControl::None)
            joystick += (joystick.empty() ? "" : "; ") + std::string("axis ") + std::to_string(axis + 1) + " " +
                        axis_control_name(binding.control) + (binding.reversed ? " reversed" : "");
    for (const auto &[button, action] : buttons_)
        joystick += (joystick.empty() ? "" : "; ") + std::string("button ") + std::to_string(button + 1) + " " +
                    action_words()[size_t(action)].name;
    lines.push_back("  joystick: " + (joystick.empty() ? std::string("nothing bound") : joystick));
    for (const ControlBindingLine &c : control_lines_) {
        std::string inputs;
        for (const KeyChord &k : c.keys) inputs += (inputs.empty() ? "" : ", ") + chord_name(k);
        const char *word = c.kind == ControlBindingLine::Axis ? "axis" : c.kind == ControlBindingLine::Toggle ? "toggle" : "button";
        for (int n : c.inputs) inputs += (inputs.empty() ? std::string(word) + " " : " ") + std::to_string(n + 1);
        lines.push_back("  " + inputs + ": the panel's " + c.control + (c.reversed ? " reversed" : ""));
    }
    return lines;
}

}  // namespace host
