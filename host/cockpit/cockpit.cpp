/*
 * Connects boards on serial ports to the panel's controls and gauges. Each poll may scan for new
 * ports, then reads each open one into its session. A fresh announcement is matched against the
 * mapping, input changes go on to the ControlDriver, and changed lamps and needles are written
 * back. Toggle and knob requests handed over here wait for ControlDriver::frame. A port that fails
 * loses its line, and poll then drops it from the list.
 */
#include "cockpit/cockpit.h"

#include "core/needle_geometry.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace host {

// One open port. A null line marks it as closed, which is how poll knows to erase it. The path is
// declared before the session because the session is built from the path member, after the
// argument has been moved into it.
struct Cockpit::Port {
    std::string path, device;  // as found, and what it leads to (a link followed)
    std::unique_ptr<SerialLine> line;
    BoardSession session;
    ControlDriver::Owner owner;
    double opened_at = 0, last_hello = -1e9;
    int hellos = 0;
    bool told_silent = false;
    // Compared with the session's own count; a difference means the board has announced itself
    // since its inputs were bound.
    uint64_t taken_announcement = 0;  // the announcement whose inputs are bound
    // Points into mapping_.boards, and stays null for a board whose name is not there.
    const BoardMapping *mapping = nullptr;  // once taken up
    std::map<std::string, const PanelControl *> bound;  // input id -> control
    // A lamp is stored as 0 or 1, a needle as its clamped position. An id with no entry has not
    // been sent since the last announcement, so it goes out whatever its value.
    std::map<std::string, long> sent;                     // output id -> the value last sent
    std::map<std::string, double> sent_at;
    Port(std::string p, std::string d, std::unique_ptr<SerialLine> l, ControlDriver::Owner o)
        : path(std::move(p)), device(std::move(d)), line(std::move(l)), session(path), owner(o) {}
};

namespace {

// Resolving links lets two paths to one device compare equal. Any error, a missing path included,
// gives an empty string, which scan takes as nothing there.
std::string device_of(const std::string &path) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::canonical(path, error);
    return error ? std::string() : real.string();
}

// Which board inputs can move which controls.
bool fits(BoardInput input, ControlKind control) {
    // An encoder may also drive a lever because ControlDriver::turn moves levers by steps, while a
    // board lever gives an absolute position that only a panel lever can take.
    switch (input) {
    case BoardInput::Switch:
    case BoardInput::Button:
        return control == ControlKind::Click || control == ControlKind::Held || control == ControlKind::Toggle;
    case BoardInput::Encoder: return control == ControlKind::Knob || control == ControlKind::Lever;
    case BoardInput::Lever: return control == ControlKind::Lever;
    }
    return false;
}

}  // namespace

Cockpit::Cockpit(Host &host, ControlDriver &driver, CockpitMapping mapping, std::ostream &messages, bool scan_usb)
    : host_(host), driver_(driver), mapping_(std::move(mapping)), messages_(messages), scan_usb_(scan_usb) {}

Cockpit::~Cockpit() {
    // The driver is held by reference and must outlive this object, or holds and switch requests
    // could not be withdrawn here.
    for (auto &p : ports_) driver_.release_all(p->owner);
}

void Cockpit::say(const std::string &text) { messages_ << "panel-host: " << text << "\n" << std::flush; }

void Cockpit::poll(double now) {
    // last_scan_ starts far in the past, so the first poll scans at once, and a port opened by the
    // scan is read in the same poll.
    if (now - last_scan_ >= kScanSeconds) scan(now);
    for (size_t i = 0; i < ports_.size();) {
        Port &p = *ports_[i];
        read(p, now);
        if (!p.line) {
            // Erasing moves the next port into slot i, so the index must not advance, and p must
            // not be used after this.
            ports_.erase(ports_.begin() + long(i));
            continue;
        }
        ++i;
    }
    trace_live();
}

void Cockpit::scan(double now) {
    last_scan_ = now;
    std::vector<std::string> paths = mapping_.ports;
    if (scan_usb_)
        for (const std::string &p : usb_serial_ports())
            if (std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(p);
    // Devices are compared, not paths, so a port reached through a link is not opened a second
    // time. Devices opened during this scan are added too, for when the list holds two paths to
    // one.
    std::set<std::string> open;
    for (const auto &p : ports_) open.insert(p->device);
    for (const std::string &path : paths) {
        const std::string device = device_of(path);
        if (device.empty() || open.count(device)) continue;  // not there (unplugged), or open already
        std::string why;
        std::unique_ptr<SerialLine> line = open_serial_line(path, why);
        if (!line) {
            // A port that keeps failing is tried at every scan, but the reason is told only when
            // it changes. Success erases the entry, so a later failure is told anew.
            if (open_failures_[path] != why) say("cannot use the port " + path + ": " + why);
            open_failures_[path] = why;
            continue;
        }
        open_failures_.erase(path);
        open.insert(device);
        // Every opening takes a new owner number, even for a board that returns, so requests made
        // under an earlier opening are not mistaken for this one's.
        auto port = std::make_unique<Port>(path, device, std::move(line), next_owner_++);
        port->opened_at = now;
        ports_.push_back(std::move(port));
    }
}

void Cockpit::read(Port &p, double now) {
    char buffer[kReadPerPoll];
    std::string answers;
    size_t taken = 0;
    // At most kReadPerPoll bytes are taken, so a board that talks without pause cannot hold up the
    // frame. The buffer is refilled from its start because the session has already been given the
    // earlier bytes.
    while (taken < kReadPerPoll) {
        const long n = p.line->read(buffer, kReadPerPoll - taken);
        // Negative means the line has failed, zero that nothing is waiting.
        if (n < 0) {
            close(p, "unplugged");
            return;
        }
        if (n == 0) break;
        taken += size_t(n);
        p.session.receive(buffer, size_t(n), now, answers);
    }
    // Worked out after the reading, so a board that announced itself in these very bytes is
    // already called by its name.
    const std::string who = p.session.name().empty() ? "the board on " + p.path : "board '" + p.session.name() + "' (" + p.path + ")";
    for (const std::string &m : p.session.take_messages()) say(who + ": " + m);
    // Only take_up updates taken_announcement, so a session that is not Ready yet is looked at
    // again at the next poll. Holds are released before the old bindings are cleared.
    if (p.session.announcements() != p.taken_announcement) {
        // A board that announced itself again (it was reset) starts afresh.
        driver_.release_all(p.owner);
        p.mapping = nullptr;
        p.bound.clear();
        if (p.session.state() == BoardSession::State::Ready) take_up(p);
    }
    const bool unannounced_lines = p.session.take_hello_wanted();
    // The first request goes out at once, since last_hello starts far back. With polls at seconds
    // 0 to 5 and a silent board, requests go out at 0, 1, 2, 3 and 4, and the notice below comes
    // at 5. After that a request is sent only when the session wants one.
    if (p.session.state() == BoardSession::State::Waiting && (p.hellos < kHelloTries || unannounced_lines) &&
        now - p.last_hello >= kHelloEvery) {
        answers += hello_request_line();
        p.last_hello = now;
        ++p.hellos;
    } else if (p.session.state() == BoardSession::State::Waiting && p.hellos >= kHelloTries && !p.told_silent &&
               now - p.last_hello >= kHelloEvery) {
        say("no board announced itself on " + p.path + "; listening on it all the same");
        p.told_silent = true;
    }
    if (p.mapping && p.session.state() == BoardSession::State::Ready) {
        drive_inputs(p);
        send_outputs(p, now);
    }
    // send_outputs may have closed the port, and closing it again would count it twice.
    if (!p.line) return;
    if (p.line && !answers.empty() && !p.line->write(answers)) close(p, "unplugged");
}

void Cockpit::take_up(Port &p) {
    // Set before the name is looked up, so an unmapped board is reported once for each
    // announcement and not at every poll.
    p.taken_announcement = p.session.announcements();
    // A board that has just announced itself may have lost its lamps and needles, so forgetting
    // what was sent makes send_outputs send them all again.
    p.sent.clear();
    p.sent_at.clear();
    const std::string name = p.session.name();
    auto it = mapping_.boards.find(name);
    if (it == mapping_.boards.end()) {
        say("board '" + name + "' on " + p.path + " is not in " + mapping_.path + ": it moves nothing");
        return;
    }
    p.mapping = &it->second;
    int inputs = 0, outputs = 0;
    for (const auto &[id, in] : p.mapping->inputs) {
        auto announced = p.session.inputs().find(id);
        const PanelControl *control = driver_.find(in.control);  // there: the mapping file was checked against them
        if (announced == p.session.inputs().end()) {
            say("board '" + name + "' has no input " + id + " (" + mapping_.path + ":" + std::to_string(in.line) + ")");
        } else if (!control) {
            continue;
        } else if (!fits(announced->second.kind, control->kind)) {
            // Only this input is left out; the board's other inputs are still bound.
            say("board '" + name + "': " + id + " is a " + board_input_name(announced->second.kind) + ", and " + control->name +
                " is a " + control_kind_name(control->kind) + ": left unbound (" + mapping_.path + ":" + std::to_string(in.line) + ")");
        } else {
            p.bound[id] = control;
            ++inputs;
        }
    }
    for (const auto &[id, out] : p.mapping->outputs) {
        auto announced = p.session.outputs().find(id);
        // An announced output is either a lamp or something that shows a needle, so comparing the
        // two yes-or-no answers is enough. Mismatched outputs stay in the mapping, which is why
        // send_outputs checks the kind again.
        const bool lamp = out.kind == BoardOutputMapping::Lamp;
        if (announced == p.session.outputs().end()) {
            say("board '" + name + "' has no output " + id + " (" + mapping_.path + ":" + std::to_string(out.line) + ")");
        } else if (lamp != (announced->second.kind == BoardOutput::Lamp)) {
            say("board '" + name + "': " + id + " is a " + board_output_name(announced->second.kind) + ", mapped to " +
                (lamp ? "a lamp" : "a needle") + ": left dark (" + mapping_.path + ":" + std::to_string(out.line) + ")");
        } else {
            ++outputs;
        }
    }
    say("board '" + name + "' live on " + p.path + ": " + std::to_string(inputs) + " inputs and " + std::to_string(outputs) +
        " outputs mapped");
}

void Cockpit::drive_inputs(Port &p) {
    for (auto &[id, control] : p.bound) {
        // The entry exists, because take_up bound only ids found among the session's inputs. It is
        // taken by reference so that the clearing below reaches the session.
        BoardSession::Input &in = p.session.inputs()[id];
        const bool reversed = p.mapping->inputs.at(id).reversed;
        switch (in.kind) {
        case BoardInput::Switch:
            // Changes are replayed in order, so a switch flicked on and off between two polls
            // still gives both. Comparing with reversed flips the value: on with reversed set
            // becomes off.
            for (bool on : in.changes) driver_.set_switch(p.owner, *control, on != reversed);
            break;
        case BoardInput::Button:
            for (bool on : in.changes) driver_.press(p.owner, *control, on != reversed);
            break;
        case BoardInput::Encoder:
            if (in.turns) driver_.turn(*control, reversed ? -int(in.turns) : int(in.turns));
            break;
        case BoardInput::Lever:
            if (in.moved) {
                // Level 256 of a max of 1024 gives 0.25, or 0.75 when reversed.
                const double f = double(in.level) / double(in.max);
                driver_.set_lever(*control, reversed ? 1 - f : f);
            }
            break;
        }
        // Used up here, or the next poll would act on the same movement again.
        in.changes.clear();
        in.turns = 0;
        in.moved = false;
    }
}

bool Cockpit::lamp_lit(const BoardOutputMapping &lamp) const {
    const GaugeInstance *g = host_.find_gauge(lamp.gauge);
    if (!g || !g->installed) return false;
    for (size_t i = 0; i < g->elements.size(); ++i) {
        const ElementState &s = g->elements[i];
        // This is the test for passing an element over. A given index picks exactly that element;
        // a negative one picks the first icon in the gauge.
        if (lamp.element >= 0 ? int(i) != lamp.element : s.element->kind != ELEMENT_ICON) continue;
        if (s.element->kind != ELEMENT_ICON) return false;
        // Lit means that the current state has a picture and the icon is not hidden, so a state
        // outside the picture list is dark.
        return s.icon_state >= 0 && size_t(s.icon_state) < s.images.size() && s.images[size_t(s.icon_state)] && !s.hidden();
    }
    return false;
}

bool Cockpit::needle_angle(const BoardOutputMapping &needle, double &angle) const {
    const GaugeInstance *g = host_.find_gauge(needle.gauge);
    if (!g || !g->installed) return false;
    // Needles are counted from 1 and other elements do not count, so needle 2 is the second needle
    // wherever it stands. The angle is written only when true is returned.
    int n = 0;
    for (size_t i = 0; i < g->elements.size(); ++i)
        if (g->elements[i].element->kind == ELEMENT_NEEDLE && ++n == needle.needle) {
            angle = g->elements[i].angle;
            return true;
        }
    return false;
}

void Cockpit::send_outputs(Port &p, double now) {
    // Everything due is gathered into one write for the port.
    std::string lines;
    for (const auto &[id, out] : p.mapping->outputs) {
        auto announced = p.session.outputs().find(id);
        if (announced == p.session.outputs().end()) continue;
        const BoardSession::Output &o = announced->second;
        auto sent = p.sent.find(id);
        if (out.kind == BoardOutputMapping::Lamp) {
            if (o.kind != BoardOutput::Lamp) continue;
            const long lit = lamp_lit(out) ? 1 : 0;
            // Lamps have no minimum interval; a change goes out at the next poll.
            if (sent != p.sent.end() && sent->second == lit) continue;
            p.sent[id] = lit;
            lines += lamp_line(id, lit != 0);
            continue;
        }
        double angle = 0;
        if (o.kind == BoardOutput::Lamp || !needle_angle(out, angle)) continue;
        // With a max of 1000, a calibrated 1010 is sent as 1000. The clamped value is the one
        // remembered, so a needle moving beyond its end stop sends nothing more.
        const long value = std::clamp(out.calibration.steps(angle), 0L, o.max);
        // A change that comes too soon is not lost: the remembered value stays old, so a later
        // poll still sees the difference and sends the position of that moment.
        if (sent != p.sent.end() && (sent->second == value || now - p.sent_at[id] < kNeedleInterval)) continue;
        p.sent[id] = value;
        p.sent_at[id] = now;
        lines += o.kind == BoardOutput::Stepper ? stepper_line(id, value) : meter_line(id, value);
    }
    if (!lines.empty() && !p.line->write(lines)) close(p, "unplugged");
}

void Cockpit::close(Port &p, const std::string &why) {
    // Lets go of what the board held, since its releases can no longer arrive.
    driver_.release_all(p.owner);
    const std::string who = p.session.name().empty() ? "the port " + p.path : "board '" + p.session.name() + "' (" + p.path + ")";
    say(who + " " + why);
    // The session's counts move into closed_ while the Port is still listed. counts() adds both,
    // so poll has to erase the Port before anyone asks for them.
    closed_.bad_lines += p.session.bad_lines();
    closed_.long_lines += p.session.long_lines();
    closed_.announcements += p.session.announcements();
    ++closed_.gone;
    p.line.reset();
}

std::vector<std::string> Cockpit::live_boards() const {
    std::vector<std::string> names;
    // A board missing from the mapping file has no mapping and is left out. Sorting below keeps
    // the text the same whatever order the ports were opened in.
    for (const auto &p : ports_)
        if (p->line && p->mapping && p->session.state() == BoardSession::State::Ready) names.push_back(p->session.name());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Cockpit::status() const {
    std::string text;
    for (const std::string &n : live_boards()) text += (text.empty() ? "" : ", ") + n;
    return "boards: " + (text.empty() ? std::string("none live") : text);
}

Cockpit::Counts Cockpit::counts() const {
    Counts c = closed_;
    for (const auto &p : ports_) {
        c.bad_lines += p->session.bad_lines();
        c.long_lines += p->session.long_lines();
        c.announcements += p->session.announcements();
    }
    return c;
}

void Cockpit::trace_live() {
    const std::string now = status();
    // last_live_ starts empty and a status has text even with no boards, so the first poll writes
    // a line and later ones only changes.
    if (now == last_live_) return;
    last_live_ = now;
    host_.trace().line("cockpit " + now);
}

}  // namespace host
