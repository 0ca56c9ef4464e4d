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

// What follows a message's word, and so how many words it has.
enum class Shape {
    kCode,     // hello [CODE]: anything after the code is not read
    kNothing,  // the word alone
    kOnOff,    // on | off
    kWindow,   // ID
    kPoint,    // ID X Y
    kWheel,    // ID X Y N
};

size_t words_in(Shape shape) {
    switch (shape) {
    case Shape::kCode: return 0;  // any number
    case Shape::kNothing: return 1;
    case Shape::kOnOff:
    case Shape::kWindow: return 2;
    case Shape::kPoint: return 4;
    case Shape::kWheel: return 5;
    }
    return 0;
}

// Every message a page may send: its word, what it is, what follows the word.
struct Form {
    const char *word;
    ClientMessage::Kind kind;
    Shape shape;
};
constexpr Form kForms[] = {
    {"hello", ClientMessage::kHello, Shape::kCode},       {"ack", ClientMessage::kAck, Shape::kNothing},
    {"release", ClientMessage::kRelease, Shape::kNothing}, {"sound", ClientMessage::kSound, Shape::kOnOff},
    {"watch", ClientMessage::kWatch, Shape::kWindow},     {"unwatch", ClientMessage::kUnwatch, Shape::kWindow},
    {"toggle", ClientMessage::kToggle, Shape::kWindow},   {"press", ClientMessage::kPress, Shape::kPoint},
    {"hover", ClientMessage::kHover, Shape::kPoint},      {"drag", ClientMessage::kDrag, Shape::kPoint},
    {"wheel", ClientMessage::kWheel, Shape::kWheel},
};

const Form *form_of(const std::string &word) {
    for (const Form &f : kForms)
        if (word == f.word) return &f;
    return nullptr;
}

}  // namespace

ClientMessage read_client_message(const std::string &text) {
    const std::vector<std::string> w = words_of(text);
    if (w.empty()) return bad("an empty message");
    const std::string unknown = "unknown message '" + w[0] + "'";
    const Form *form = form_of(w[0]);
    if (!form || (words_in(form->shape) != 0 && w.size() != words_in(form->shape))) return bad(unknown);
    ClientMessage m;
    m.kind = form->kind;
    switch (form->shape) {
    case Shape::kCode:
        if (w.size() >= 2) m.code = w[1];
        return m;
    case Shape::kNothing: return m;
    case Shape::kOnOff:
        if (w[1] != "on" && w[1] != "off") return bad(unknown);
        m.on = w[1] == "on";
        return m;
    case Shape::kWindow:
    case Shape::kPoint:
    case Shape::kWheel: break;
    }
    if (!parse_int(w[1], m.window)) return bad(unknown);
    m.on = m.kind == ClientMessage::kWatch;
    if (form->shape == Shape::kWindow) return m;
    if (!parse_coordinate(w[2], m.x) || !parse_coordinate(w[3], m.y)) return bad("bad coordinates");
    if (form->shape == Shape::kPoint) return m;
    // Compared either way rather than through abs(), which the most negative int overflows.
    if (!parse_int(w[4], m.steps) || m.steps == 0 || m.steps > ClientMessage::kMostWheelSteps ||
        m.steps < -ClientMessage::kMostWheelSteps)
        return bad("a wheel turns 1 to " + std::to_string(ClientMessage::kMostWheelSteps) + " notches either way");
    return m;
}

}  // namespace host
