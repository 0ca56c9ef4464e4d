// What a board sends, as arbitrary bytes in arbitrary pieces: the session must keep to its bounds
// (lines, presses kept, turns) and never crash, whatever comes.
#include "cockpit/board_session.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    host::BoardSession session("/dev/fuzz");
    std::string answers;
    double now = 0;
    // The first byte of each piece says how long the piece is, as reads from a port come.
    size_t at = 0;
    while (at < size) {
        const size_t piece = std::min<size_t>(size - at - 1 + 1, size_t(data[at]) + 1);
        session.receive(reinterpret_cast<const char *>(data) + at, piece, now, answers);
        at += piece;
        now += 0.01;
        for (auto &[id, in] : session.inputs()) {
            if (in.changes.size() > size_t(host::BoardSession::kMaxPresses)) std::abort();
            if (in.turns > host::kMaxEncoderSteps || in.turns < -host::kMaxEncoderSteps) std::abort();
            if (in.level < 0 || in.level > in.max) std::abort();
            in.changes.clear();
            in.turns = 0;
        }
        if (session.inputs().size() > host::BoardSession::kMaxPorts) std::abort();
        session.take_messages();
        // The answers to one piece are a bounded number of lines (an ERR a bad line at most).
        if (answers.size() > (piece + 2) * (host::kMaxLineBytes + 8)) std::abort();
        answers.clear();
    }
    return 0;
}
