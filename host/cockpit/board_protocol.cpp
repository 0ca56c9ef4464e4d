/*
 * Translates between the text lines of a serial link and the host's own values, keeping no state
 * between calls. parse_board_line() checks length and character set first, then splits the line
 * into words and lets the first word decide how the others are read; the small functions near the
 * end build the host's lines. A line is judged by itself: whether it fits the announcement so far
 * is left to BoardSession.
 */
#include "cockpit/board_protocol.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace host {
namespace {

// The words are views into `line` and last only as long as its bytes, so what goes into a
// BoardLine is copied to a string. Runs of spaces give no empty word, which lets
// parse_board_line() read w[0][0] unchecked.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ') ++end;
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Spelled out as ASCII ranges, so the locale has no say. What passes holds no space, '=' or '#',
// the characters at which the mapping file splits or cuts a line.
bool is_name(std::string_view word, size_t max, bool dots) {
    if (word.empty() || word.size() > max) return false;
    for (char c : word) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        (dots && (c == '-' || c == '.'));
        if (!ok) return false;
    }
    return true;
}

// from_chars() takes no leading '+', so one is removed first. It reports overflow as an error
// instead of wrapping, and the end test refuses trailing characters, as in 12x. `out` can be
// changed although the range test then fails.
bool number(std::string_view word, long lo, long hi, long &out) {
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    if (word.empty() || word[0] == '+') return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && out >= lo && out <= hi;
}

}  // namespace

const char *board_input_name(BoardInput kind) {
    switch (kind) {
    case BoardInput::Switch: return "switch";
    case BoardInput::Button: return "button";
    case BoardInput::Encoder: return "encoder";
    case BoardInput::Lever: return "lever";
    }
    return "?";
}

const char *board_output_name(BoardOutput kind) {
    switch (kind) {
    case BoardOutput::Lamp: return "lamp";
    case BoardOutput::Stepper: return "stepper";
    case BoardOutput::Meter: return "meter";
    }
    return "?";
}

std::string printable(std::string_view text, size_t max) {
    std::string out;
    for (char c : text) {
        // Tested before a character is added, so a text of exactly `max` plain characters gets no
        // dots.
        if (out.size() >= max) return out + "...";
        // Where char is signed, a byte such as 0xE9 would be negative and reach %02X as FFFFFFE9;
        // unsigned, it gives \xE9.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) out += c;
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    return out;
}

bool parse_board_line(std::string_view line, BoardLine &out, std::string &error) {
    // Cleared so that nothing of an earlier line remains. On false, `out` may be partly filled: IN
    // SW1 dial sets the type and name before the kind is refused.
    out = BoardLine{};
    if (line.size() > kMaxLineBytes) {
        error = "a line is at most " + std::to_string(kMaxLineBytes) + " bytes";
        return false;
    }
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            error = "a line is printable ASCII: '" + printable(line) + "'";
            return false;
        }
    const std::vector<std::string_view> w = words_of(line);
    if (w.empty() || w[0][0] == '#') {
        out.type = BoardLine::Comment;
        return true;
    }
    const std::string_view verb = w[0];
    auto fail = [&](const std::string &what) {
        error = what + ": '" + printable(line) + "'";
        return false;
    };
    auto id = [&](size_t i) { return i < w.size() && is_name(w[i], kMaxPortIdBytes, false); };
    if (verb == "HELLO") {
        // Another protocol version still parses here; BoardSession compares it and refuses the
        // board by name.
        if (w.size() != 3 || !number(w[1], 0, 1000000, out.version))
            return fail("expected HELLO VERSION NAME");
        if (!is_name(w[2], kMaxBoardNameBytes, true))
            return fail("a board's name is 1 to " + std::to_string(kMaxBoardNameBytes) + " letters, digits, '_', '-' or '.'");
        out.type = BoardLine::Hello;
        out.name = std::string(w[2]);
        return true;
    }
    if (verb == "READY") {
        if (w.size() != 1) return fail("READY stands alone");
        out.type = BoardLine::Ready;
        return true;
    }
    if (verb == "ERR") {
        out.type = BoardLine::Error;
        // The words are kept as one text with their spacing, less the one space after ERR.
        out.text = std::string(line.substr(line.find("ERR") + 3));
        if (!out.text.empty() && out.text[0] == ' ') out.text.erase(0, 1);
        return true;
    }
    if (verb == "IN" || verb == "OUT") {
        if (!id(1)) return fail("an id is 1 to " + std::to_string(kMaxPortIdBytes) + " letters, digits or '_'");
        out.name = std::string(w[1]);
        const std::string_view kind = w.size() > 2 ? w[2] : std::string_view();
        const bool ranged = kind == "lever" || kind == "stepper" || kind == "meter";
        // The word count is tested before w[3] is read. A kind of the other direction, as in IN X1
        // stepper 200, passes here and is refused below.
        if (w.size() != (ranged ? 4u : 3u) || (ranged && !number(w[3], 1, kMaxRange, out.value))) {
            return fail(verb == "IN" ? "expected IN ID switch|button|encoder, or IN ID lever MAX (1 to 65535)"
                                     : "expected OUT ID lamp, OUT ID stepper STEPS or OUT ID meter MAX (1 to 65535)");
        }
        if (verb == "IN") {
            out.type = BoardLine::Input;
            if (kind == "switch") out.input = BoardInput::Switch;
            else if (kind == "button") out.input = BoardInput::Button;
            else if (kind == "encoder") out.input = BoardInput::Encoder;
            else if (kind == "lever") out.input = BoardInput::Lever;
            else return fail("an input is a switch, button, encoder or lever");
        } else {
            out.type = BoardLine::Output;
            if (kind == "lamp") out.output = BoardOutput::Lamp;
            else if (kind == "stepper") out.output = BoardOutput::Stepper;
            else if (kind == "meter") out.output = BoardOutput::Meter;
            else return fail("an output is a lamp, stepper or meter");
        }
        return true;
    }
    if (verb == "S" || verb == "E" || verb == "A") {
        if (!id(1) || w.size() != 3) return fail(std::string("expected ") + std::string(verb) + " ID VALUE");
        out.name = std::string(w[1]);
        if (verb == "S") {
            out.type = BoardLine::State;
            if (!number(w[2], 0, 1, out.value)) return fail("a switch is 0 or 1");
        } else if (verb == "E") {
            out.type = BoardLine::Turn;
            if (!number(w[2], -kMaxEncoderSteps, kMaxEncoderSteps, out.value))
                return fail("an encoder turns -1000 to 1000 steps a line");
        } else {
            out.type = BoardLine::Level;
            if (!number(w[2], 0, kMaxRange, out.value)) return fail("a lever reads 0 to 65535");
        }
        return true;
    }
    return fail("no such line in protocol version " + std::to_string(kBoardProtocolVersion));
}

std::string hello_request_line() { return "HELLO?\n"; }
std::string lamp_line(const std::string &id, bool lit) { return "L " + id + (lit ? " 1\n" : " 0\n"); }
std::string stepper_line(const std::string &id, long steps) { return "G " + id + " " + std::to_string(steps) + "\n"; }
std::string meter_line(const std::string &id, long value) { return "M " + id + " " + std::to_string(value) + "\n"; }
// printable() also turns a newline in `what` into \x0A, so the answer stays a single line.
std::string error_line(const std::string &what) { return "ERR " + printable(what, kMaxLineBytes - 4) + "\n"; }

}  // namespace host
