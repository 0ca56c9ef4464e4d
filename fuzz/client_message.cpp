// The messages a page sends the server, on arbitrary bytes. Each is read into a request whose
// numbers the server can use as they are, or refused with a reason; a request written out again
// reads back the same; and what the server writes back in a text frame (a reason, an echoed
// word) is UTF-8 and, when the bytes were UTF-8, says exactly them.
#include "serve/client_message.h"
#include "serve/json_text.h"

#include <boost/beast/websocket/detail/utf8_checker.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using host::ClientMessage;

void check(bool held, const char *what) {
    if (held) return;
    std::fprintf(stderr, "client message: %s\n", what);
    std::abort();
}

bool utf8(const std::string &s) { return boost::beast::websocket::detail::check_utf8(s.data(), s.size()); }

// The JSON string literal's text, undoing the escapes json_string writes.
std::string unquoted(const std::string &json) {
    check(json.size() >= 2 && json.front() == '"' && json.back() == '"', "a JSON string is quoted");
    std::string out;
    for (size_t i = 1; i + 1 < json.size(); ++i) {
        const char c = json[i];
        check(static_cast<unsigned char>(c) >= 0x20, "a control character in a JSON string");
        check(c != '"', "a bare quote inside a JSON string");
        if (c != '\\') {
            out += c;
            continue;
        }
        check(i + 2 < json.size(), "an escape cut short");
        const char e = json[++i];
        if (e == '"' || e == '\\') {
            out += e;
        } else {
            check(e == 'u' && i + 5 < json.size(), "an escape json_string does not write");
            out += char(std::stoi(json.substr(i + 1, 4), nullptr, 16));
            i += 4;
        }
    }
    return out;
}

std::string number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The request written as a page would write it.
std::string written(const ClientMessage &m) {
    const std::string w = std::to_string(m.window), at = " " + number(m.x) + " " + number(m.y);
    switch (m.kind) {
    case ClientMessage::kHello: return m.code.empty() ? "hello" : "hello " + m.code;
    case ClientMessage::kAck: return "ack";
    case ClientMessage::kSound: return m.on ? "sound on" : "sound off";
    case ClientMessage::kWatch: return "watch " + w;
    case ClientMessage::kUnwatch: return "unwatch " + w;
    case ClientMessage::kToggle: return "toggle " + w;
    case ClientMessage::kPress: return "press " + w + at;
    case ClientMessage::kHover: return "hover " + w + at;
    case ClientMessage::kDrag: return "drag " + w + at;
    case ClientMessage::kRelease: return "release";
    case ClientMessage::kWheel: return "wheel " + w + at + " " + std::to_string(m.steps);
    case ClientMessage::kBad: break;
    }
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    const ClientMessage m = host::read_client_message(text);
    if (m.kind == ClientMessage::kBad) {
        check(!m.error.empty(), "a message refused without a reason");
    } else {
        const bool at_point = m.kind == ClientMessage::kPress || m.kind == ClientMessage::kHover ||
                              m.kind == ClientMessage::kDrag || m.kind == ClientMessage::kWheel;
        if (at_point)
            check(std::isfinite(m.x) && std::isfinite(m.y) && m.x >= 0 && m.y >= 0 && m.x < 65536 && m.y < 65536,
                  "a point outside any window's pixels");
        if (m.kind == ClientMessage::kWheel)
            check(m.steps != 0 && m.steps >= -ClientMessage::kMostWheelSteps && m.steps <= ClientMessage::kMostWheelSteps,
                  "a wheel turned past the notches one message may turn");
        const ClientMessage again = host::read_client_message(written(m));
        check(again.kind == m.kind && again.window == m.window && again.x == m.x && again.y == m.y &&
                  again.steps == m.steps && again.on == m.on && again.code == m.code,
              "a request written out again reads back otherwise");
    }
    // What the server writes back: the reason (which may echo the message's first word), and
    // any text as the server would quote it.
    for (const std::string &s : {m.error, text}) {
        const std::string json = host::json_string(s);
        check(utf8(json), "the server writes a text frame that is not UTF-8");
        if (utf8(s)) check(unquoted(json) == s, "UTF-8 text quoted and read back otherwise");
    }
    return 0;
}
