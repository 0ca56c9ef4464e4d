#include "serve/client_message.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace host {
namespace {

// Words between ASCII blanks: a blank never falls inside a UTF-8 sequence.
std::vector<std::string> words_of(const std::string &text) {
    std::vector<std::string> words;
    const char *blanks = " \t\n\v\f\r";
    for (size_t at = text.find_first_not_of(blanks); at != std::string::npos; at = text.find_first_not_of(blanks, at)) {
        size_t end = text.find_first_of(blanks, at);
        if (end == std::string::npos) end = text.size();
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

bool parse_int(const std::string &s, int &v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parse_coordinate(const std::string &s, double &v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v) && v >= 0 && v < 65536;
}

ClientMessage bad(std::string why) {
    ClientMessage m;
    m.error = std::move(why);
    return m;
}

}  // namespace

ClientMessage read_client_message(const std::string &text) {
    const std::vector<std::string> w = words_of(text);
    if (w.empty()) return bad("an empty message");
    const std::string &cmd = w[0];
    ClientMessage m;
    if (cmd == "hello") {
        m.kind = ClientMessage::kHello;
        if (w.size() >= 2) m.code = w[1];
        return m;
    }
    if (cmd == "ack" && w.size() == 1) {
        m.kind = ClientMessage::kAck;
        return m;
    }
    if (cmd == "sound" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
        m.kind = ClientMessage::kSound;
        m.on = w[1] == "on";
        return m;
    }
    if (cmd == "release" && w.size() == 1) {
        m.kind = ClientMessage::kRelease;
        return m;
    }
    if (w.size() < 2 || !parse_int(w[1], m.window)) return bad("unknown message '" + cmd + "'");
    if ((cmd == "watch" || cmd == "unwatch") && w.size() == 2) {
        m.kind = cmd == "watch" ? ClientMessage::kWatch : ClientMessage::kUnwatch;
        m.on = cmd == "watch";
        return m;
    }
    if (cmd == "toggle" && w.size() == 2) {
        m.kind = ClientMessage::kToggle;
        return m;
    }
    if ((cmd == "press" || cmd == "hover" || cmd == "drag") && w.size() == 4) {
        if (!parse_coordinate(w[2], m.x) || !parse_coordinate(w[3], m.y)) return bad("bad coordinates");
        m.kind = cmd == "press" ? ClientMessage::kPress : cmd == "hover" ? ClientMessage::kHover : ClientMessage::kDrag;
        return m;
    }
    if (cmd == "wheel" && w.size() == 5) {
        if (!parse_coordinate(w[2], m.x) || !parse_coordinate(w[3], m.y)) return bad("bad coordinates");
        // Compared either way rather than through abs(), which the most negative int overflows.
        if (!parse_int(w[4], m.steps) || m.steps == 0 || m.steps > ClientMessage::kMostWheelSteps ||
            m.steps < -ClientMessage::kMostWheelSteps)
            return bad("a wheel turns 1 to " + std::to_string(ClientMessage::kMostWheelSteps) + " notches either way");
        m.kind = ClientMessage::kWheel;
        return m;
    }
    return bad("unknown message '" + cmd + "'");
}

}  // namespace host
