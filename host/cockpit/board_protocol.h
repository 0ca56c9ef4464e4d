// board_protocol.h - the lines a cockpit board and the host exchange over a serial line
// (protocol version 1; host/cockpit/PROTOCOL.md describes it for whoever writes a board).
//
// Lines are ASCII, at most kMaxLineBytes before their newline ("\n"; a "\r" before it is
// dropped), words separated by spaces. A board announces itself and what it has:
//
//   HELLO 1 NAME                 protocol version, then the board's name
//   IN ID switch|button|encoder  an input
//   IN ID lever MAX              an analogue input reading 0..MAX
//   OUT ID lamp                  an output: a lamp (0 dark, 1 lit)
//   OUT ID stepper STEPS         a stepper needle, 0..STEPS from its zero stop
//   OUT ID meter MAX             a PWM meter, 0..MAX
//   READY                        the announcement is whole
//
// then reports its inputs (every input once right after READY, then as they change):
//
//   S ID 0|1                     a switch's or button's position (1: on, pressed)
//   E ID STEPS                   an encoder turned (+ clockwise, - the other way)
//   A ID VALUE                   a lever's reading
//   # ...                        a comment, ignored (a board's own diagnostics)
//   ERR WORDS                    the board did not understand a line of the host's
//
// The host asks "HELLO?" until a board has announced itself, and sends:
//
//   L ID 0|1    M ID VALUE    G ID STEPS    (lamp, meter, stepper position)
//   ERR WORDS   what was wrong with a line of the board's
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

inline constexpr int kBoardProtocolVersion = 1;
inline constexpr size_t kMaxLineBytes = 120;
inline constexpr size_t kMaxBoardNameBytes = 32;
inline constexpr size_t kMaxPortIdBytes = 16;
inline constexpr long kMaxEncoderSteps = 1000;  // one line's turn
inline constexpr long kMaxRange = 65535;        // a lever's, stepper's or meter's MAX

enum class BoardInput { Switch, Button, Encoder, Lever };
enum class BoardOutput { Lamp, Stepper, Meter };
const char *board_input_name(BoardInput kind);
const char *board_output_name(BoardOutput kind);

struct BoardLine {
    enum Type { Hello, Input, Output, Ready, State, Turn, Level, Comment, Error } type = Comment;
    long version = 0;        // Hello
    std::string name;        // Hello: the board's; Input, Output, State, Turn, Level: the input's or output's
    BoardInput input = BoardInput::Switch;
    BoardOutput output = BoardOutput::Lamp;
    long value = 0;          // Input lever, Output stepper/meter: MAX; State 0/1; Turn steps; Level reading
    std::string text;        // Error
};

// One line from a board, its newline taken off; false with `error` saying what is wrong.
bool parse_board_line(std::string_view line, BoardLine &out, std::string &error);

// The host's lines, each with its newline.
std::string hello_request_line();
std::string lamp_line(const std::string &id, bool lit);
std::string stepper_line(const std::string &id, long steps);
std::string meter_line(const std::string &id, long value);
std::string error_line(const std::string &what);

// `text` with whatever is not printable ASCII shown as \xHH, at most `max` bytes of it: for
// messages that quote a board's line.
std::string printable(std::string_view text, size_t max = 60);

}  // namespace host
