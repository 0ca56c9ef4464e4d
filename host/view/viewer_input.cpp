// What the user does: SDL's events, the key table's actions, the bindings file's control lines,
// the mouse on gauges and levers (press, drag, wheel, the tooltip under the pointer), and the
// sound keys.
#include "view/viewer.h"

#include "audio/audio_output.h"
#include "help/help_texts.h"
#include "view/viewer_actions.h"

#include <SDL.h>

#include <cmath>

namespace host {

void Viewer::handle(const SDL_Event &e, double now) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        window_event(e.window);
        break;
    case SDL_MOUSEMOTION: {
        int id = panel_window_of(e.motion.windowID), x = e.motion.x, y = e.motion.y;
        // A window mapped under the pointer may not have been told that the pointer entered
        // it; then the pointer's place on the display says which window it is in.
        if (id < 0) id = window_under_pointer(x, y);
        if (id >= 0) mouse_moved(id, x, y, now);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            mouse_button(panel_window_of(e.button.windowID), e.button.x, e.button.y, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        mouse_wheel(panel_window_of(e.wheel.windowID), e.wheel.mouseX, e.wheel.mouseY, steps);
        break;
    }
    case SDL_KEYDOWN:
        key_pressed(e.key);
        break;
    case SDL_KEYUP:
        key_released(e.key);
        break;
    default:
        break;
    }
}

void Viewer::window_event(const SDL_WindowEvent &e) {
    if (checklist_screen_.window && e.windowID == SDL_GetWindowID(checklist_screen_.window.get())) {
        if (e.event == SDL_WINDOWEVENT_CLOSE) toggle_checklist();
        else if (e.event == SDL_WINDOWEVENT_EXPOSED) checklist_dirty_ = true;
        return;
    }
    const int id = panel_window_of(e.windowID);
    if (id < 0) return;
    if (e.event == SDL_WINDOWEVENT_CLOSE) {
        // Closing the last window quits; the settings keep it open for the next session.
        if (screens_.size() == 1) quit_ = true;
        else host_.close_window(id);
    } else if (e.event == SDL_WINDOWEVENT_EXPOSED) {
        screens_[id].needs_present = true;
    } else if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        resized(id, e.data1, e.data2);
    } else if (e.event == SDL_WINDOWEVENT_LEAVE && hover_.panel_window == id) {
        hover_ = Hover{};
        show_cursor(CURSOR_NONE);
    }
}

void Viewer::key_pressed(const SDL_KeyboardEvent &e) {
    key_window_ = panel_window_of(e.windowID);
    int which = 0;
    const int line = options_.bindings.control_key(e.keysym.sym, e.keysym.mod, which);
    if (line >= 0) {
        const ControlBindingLine &c = options_.bindings.control_lines()[size_t(line)];
        if (!e.repeat || c.keys.size() == 2) control_input(c, which, true);  // a held key turns a knob on
        return;
    }
    act(options_.bindings.action_for(e.keysym.sym, e.keysym.mod), true);
}

void Viewer::key_released(const SDL_KeyboardEvent &e) {
    for (const ControlBindingLine &c : options_.bindings.control_lines())
        for (size_t k = 0; k < c.keys.size(); ++k)
            if (c.keys[k].key == e.keysym.sym) control_input(c, int(k), false);
    for (int action : options_.bindings.released_by(e.keysym.sym)) act(action, false);
}

void Viewer::joystick_input() {
    const FlightKeys::JoystickChanges joystick = flight_.poll_joystick(options_.bindings);
    for (const auto &[button, down] : joystick.buttons) {
        auto bound = options_.bindings.buttons().find(button);
        if (bound != options_.bindings.buttons().end()) act(bound->second, down);
    }
    if (joystick.mixture) controls_.set_mixture(*joystick.mixture);
    for (const ControlBindingLine &c : options_.bindings.control_lines()) {
        for (const auto &[button, down] : joystick.buttons)
            for (size_t i = 0; i < c.inputs.size(); ++i)
                if (c.kind != ControlBindingLine::Axis && c.kind != ControlBindingLine::Key && c.inputs[i] == button)
                    control_input(c, int(i), down);
        for (const auto &[axis, level] : joystick.lever_axes)
            if (c.kind == ControlBindingLine::Axis && c.inputs[0] == axis) control_input(c, 0, true, level);
    }
}

void Viewer::act(int action, bool down) {
    if (action < 0 || size_t(action) >= viewer_actions().size()) return;
    const ViewerAction &a = viewer_actions()[size_t(action)];
    if (down) a.press(*this);
    else if (a.release) a.release(*this);
    update_titles();  // the levers, brakes and pause show there
}

void Viewer::control_input(const ControlBindingLine &line, int which, bool down, double level) {
    if (!options_.controls) return;
    const PanelControl *c = options_.controls->find(line.control);
    if (!c) return;
    constexpr ControlDriver::Owner kBindings = 1;  // the bindings file's keys and joystick
    const bool turned = c->kind == ControlKind::Knob || c->kind == ControlKind::Lever;
    if (line.kind == ControlBindingLine::Axis) options_.controls->set_lever(*c, level);
    else if (turned) {
        if (down) options_.controls->turn(*c, which == 0 ? -1 : 1);
    } else if (line.kind == ControlBindingLine::Toggle) options_.controls->set_switch(kBindings, *c, down);
    else options_.controls->press(kBindings, *c, down);
}

GaugeInstance *Viewer::gauge_at(int panel_window, int x, int y, double &bx, double &by) {
    PanelWindow *w = host_.window(panel_window);
    if (!w || !w->open) return nullptr;
    // The gauge placed last is drawn on top, so it takes the mouse.
    double z = zoom(panel_window);
    for (auto it = w->gauges.rbegin(); it != w->gauges.rend(); ++it) {
        GaugeInstance &g = **it;
        if (!g.installed || g.elements.empty()) continue;
        Box b = gauge_box(g, z);
        if (x < b.x0 || y < b.y0 || x >= b.x1 || y >= b.y1) continue;
        bx = ((x + 0.5) / z - g.x) / g.scale_x();
        by = ((y + 0.5) / z - g.y) / g.scale_y();
        return &g;
    }
    return nullptr;
}

void Viewer::mouse_moved(int panel_window, int x, int y, double now) {
    hover_.x = x;
    hover_.y = y;
    if (controls_.dragging()) {
        // The dragged lever follows the pointer, wherever it goes.
        if (drag_gauge_ && drag_gauge_->window_id == panel_window) {
            const double z = zoom(panel_window);
            controls_.drag_to(((x + 0.5) / z - drag_gauge_->x) / drag_gauge_->scale_x(),
                              ((y + 0.5) / z - drag_gauge_->y) / drag_gauge_->scale_y());
        }
        return;
    }
    double bx, by;
    GaugeInstance *g = gauge_at(panel_window, x, y, bx, by);
    MouseHit hit = g ? host_.hit(*g, bx, by) : MouseHit{};
    const PanelLever *lever = g ? controls_.lever_at(*g, bx, by) : nullptr;
    show_cursor(lever ? CURSOR_HAND : hit.cursor);
    std::string text = g ? text_at(*g, bx, by) : std::string();
    if (text != hover_.text || panel_window != hover_.panel_window || g != hover_.gauge) {
        hover_.since = now;
        hover_.text = text;
        hover_.gauge = g;
        hover_.panel_window = panel_window;
    }
}

void Viewer::refresh_tooltip() {
    // What a click does may have changed (a caging knob): the text changes where it stands.
    if (!hover_.gauge || controls_.dragging()) return;
    double bx, by;
    GaugeInstance *g = gauge_at(hover_.panel_window, hover_.x, hover_.y, bx, by);
    if (g != hover_.gauge) return;
    hover_.text = text_at(*g, bx, by);
}

std::string Viewer::text_at(GaugeInstance &g, double bx, double by) const {
    const PanelLever *lever = controls_.lever_at(g, bx, by);
    return lever ? lever_tooltip(*lever, options_.bindings) : tooltip_text(g, host_.hit(g, bx, by), &options_.bindings);
}

void Viewer::mouse_button(int panel_window, int x, int y, bool down) {
    if (!down) {
        if (controls_.dragging()) controls_.release();
        else host_.release();
        drag_gauge_ = nullptr;
        return;
    }
    double bx, by;
    GaugeInstance *g = panel_window < 0 ? nullptr : gauge_at(panel_window, x, y, bx, by);
    if (!g) return;
    if (controls_.press(*g, bx, by)) drag_gauge_ = g;
    else host_.press(*g, bx, by);
}

void Viewer::mouse_wheel(int panel_window, int x, int y, int steps) {
    double bx, by;
    GaugeInstance *g = panel_window < 0 ? nullptr : gauge_at(panel_window, x, y, bx, by);
    if (g) controls_.wheel(*g, bx, by, steps);
}

void Viewer::show_cursor(int cursor) {
    if (!cursors_.count(cursor)) cursor = CURSOR_NONE;
    if (cursor == cursor_) return;
    cursor_ = cursor;
    SDL_SetCursor(cursors_[cursor].get());
}

// The sound card's loudness in steps of a tenth; the mix (and a WAV of it) stays as it is.
void Viewer::toggle_mute() {
    if (!speaker_ || !speaker_->is_open()) {
        out_ << "panel-host view: there is no sound to change (running silent)\n";
    } else {
        speaker_->set_muted(!speaker_->muted());
        out_ << "panel-host view: sound " << (speaker_->muted() ? "off" : "on") << "\n";
    }
    out_.flush();
}

void Viewer::change_volume(int tenths) {
    if (!speaker_ || !speaker_->is_open()) {
        out_ << "panel-host view: there is no sound to change (running silent)\n";
    } else {
        speaker_->set_muted(false);
        speaker_->set_volume(std::round(speaker_->volume() * 10 + tenths) / 10);
        out_ << "panel-host view: volume " << std::lround(speaker_->volume() * 100) << "%\n";
    }
    out_.flush();
}

}  // namespace host
