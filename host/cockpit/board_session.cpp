/*
 * Collects a port's bytes into lines and lets each line move the board's state on. HELLO drops
 * what was held and starts an announcement, IN and OUT add to it, READY ends it, and from then on
 * readings gather in inputs_ for the caller to take. Another protocol version, a repeated id or
 * too many ports leave the session refused until the next HELLO. Replies to the board are appended
 * to the caller's string, while messages for a person wait for take_messages().
 */
#include "cockpit/board_session.h"

#include <algorithm>

namespace host {

void BoardSession::receive(const char *bytes, size_t count, double now, std::string &answers) {
    for (size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            // This newline ends an overlong line already reported, so nothing is handed to line().
            if (dropping_) dropping_ = false;
            else {
                if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
                line(pending_, now, answers);
            }
            pending_.clear();
            continue;
        }
        if (dropping_) continue;
        // Up to 121 bytes may wait: 120 and a '\r'. One more without a newline starts the
        // dropping. A line of 121 bytes with no '\r' still reaches parse_board_line(), which
        // refuses it.
        if (pending_.size() > kMaxLineBytes) {  // one more than a line may hold, with its '\r'
            ++long_lines_;
            ++bad_lines_;
            complain("a line is at most " + std::to_string(kMaxLineBytes) + " bytes; dropped one starting '" +
                         printable(pending_, 24) + "'",
                     now, answers);
            pending_.clear();
            dropping_ = true;
            continue;
        }
        pending_ += c;
    }
}

void BoardSession::complain(const std::string &what, double now, std::string &answers) {
    // The first line of each kind is told (the words before the line quoted).
    if (told_.size() < kMaxTold && told_.insert(what.substr(0, what.find(": '"))).second)
        messages_.push_back(what + " (more such lines are counted, not told)");
    // Credit grows by 4 a second and stops at 4: from none, half a second allows 2 answers, and a
    // long silence no more than 4 at once. `now` must not run backwards, or credit is taken away.
    answer_credit_ = std::min(kAnswersPerSecond, answer_credit_ + (now - answer_time_) * kAnswersPerSecond);
    answer_time_ = now;
    if (answer_credit_ >= 1) {
        answer_credit_ -= 1;
        answers += error_line(what);
    }
}

// Empties both maps, so callers return at once and touch no entry afterwards. Unlike complain(),
// it tells and answers each time, without the limits there.
void BoardSession::refuse(const std::string &why, std::string &answers) {
    state_ = State::Refused;
    inputs_.clear();
    outputs_.clear();
    messages_.push_back("refused: " + why);
    answers += error_line(why);
}

void BoardSession::line(std::string_view text, double now, std::string &answers) {
    ++lines_;
    BoardLine l;
    std::string error;
    if (!parse_board_line(text, l, error)) {
        ++bad_lines_;
        complain(error, now, answers);
        return;
    }
    // True when the state suits the line: Announcing for IN, OUT and READY, Ready for readings.
    // Otherwise the line is counted as bad here, and the caller just returns.
    auto fits = [&](bool announcing) {
        if (announcing ? state_ == State::Announcing : state_ == State::Ready) return true;
        ++bad_lines_;
        if (state_ == State::Refused) return false;  // told once already
        complain(announcing ? "IN, OUT and READY come between HELLO and READY: '" + printable(text) + "'"
                            : "announce the board first (HELLO, IN, OUT, READY): '" + printable(text) + "'",
                 now, answers);
        if (state_ == State::Waiting) wants_hello_ = true;  // asked at most once a second, by whoever polls
        return false;
    };
    switch (l.type) {
    case BoardLine::Comment: return;
    case BoardLine::Error: messages_.push_back("the board did not understand the host: " + printable(l.text)); return;
    // Accepted in whatever state, so a board that restarts while Ready begins afresh.
    case BoardLine::Hello:
        ++announcements_;
        inputs_.clear();
        outputs_.clear();
        name_ = l.name;
        if (l.version != kBoardProtocolVersion) {
            refuse("board '" + l.name + "' speaks protocol version " + std::to_string(l.version) + "; this host speaks " +
                       std::to_string(kBoardProtocolVersion),
                   answers);
            return;
        }
        state_ = State::Announcing;
        return;
    case BoardLine::Input:
    case BoardLine::Output: {
        if (!fits(true)) return;
        if (inputs_.count(l.name) || outputs_.count(l.name)) {
            refuse("board '" + name_ + "' announces " + l.name + " twice", answers);
            return;
        }
        if ((l.type == BoardLine::Input ? inputs_.size() : outputs_.size()) >= kMaxPorts) {
            refuse("board '" + name_ + "' announces more than " + std::to_string(kMaxPorts) +
                       (l.type == BoardLine::Input ? " inputs" : " outputs"),
                   answers);
            return;
        }
        if (l.type == BoardLine::Input) {
            Input in{l.input};
            // The parser gives a MAX to levers, steppers and meters only; the other kinds hold 0
            // there, so their max is set to 1.
            in.max = l.input == BoardInput::Lever ? l.value : 1;
            inputs_[l.name] = in;
        } else {
            outputs_[l.name] = Output{l.output, l.output == BoardOutput::Lamp ? 1 : l.value};
        }
        return;
    }
    case BoardLine::Ready:
        if (!fits(true)) return;
        state_ = State::Ready;
        return;
    case BoardLine::State:
    case BoardLine::Turn:
    case BoardLine::Level: {
        if (!fits(false)) return;
        auto it = inputs_.find(l.name);
        const BoardInput wanted = l.type == BoardLine::Turn ? BoardInput::Encoder
                                  : l.type == BoardLine::Level ? BoardInput::Lever
                                                               : BoardInput::Switch;
        // S reports switches and buttons alike, so `wanted` Switch also accepts a Button.
        const bool kind_fits = it != inputs_.end() && (it->second.kind == wanted ||
                                                       (wanted == BoardInput::Switch && it->second.kind == BoardInput::Button));
        if (!kind_fits) {
            ++bad_lines_;
            complain(it == inputs_.end() ? "board '" + name_ + "' announced no input " + l.name
                                         : l.name + " is " + board_input_name(it->second.kind) + ": '" + printable(text) + "'",
                     now, answers);
            return;
        }
        Input &in = it->second;
        // The sum is held to the limit as well as each line: 900 and then 300 give 1000.
        if (l.type == BoardLine::Turn) in.turns = std::clamp(in.turns + l.value, -kMaxEncoderSteps, kMaxEncoderSteps);
        else if (l.type == BoardLine::Level) {
            if (l.value > in.max) {
                ++bad_lines_;
                complain(l.name + " reads 0 to " + std::to_string(in.max) + ": '" + printable(text) + "'", now, answers);
                return;
            }
            in.level = l.value;
            in.moved = true;
        } else {
            const bool on = l.value == 1;
            // Each report is kept, a repeated position too. With 8 held, on and then off overwrite
            // the last place in turn, leaving it off.
            if (in.changes.size() < size_t(kMaxPresses)) in.changes.push_back(on);
            else in.changes.back() = on;  // a flood: where it ends is what counts
            in.on = on;
        }
        in.known = true;
        return;
    }
    }
}

std::vector<std::string> BoardSession::take_messages() {
    std::vector<std::string> out;
    out.swap(messages_);
    return out;
}

}  // namespace host
