// numbers.h - the one rule for numbers written in scripts and panel files.
//
// A number is the whole word: decimal, hexadecimal (0x...) or real. Nothing may follow it, not
// even a NUL byte, so "1<NUL>garbage" is not 1. A whole number is then checked against the
// range of what it names (a window, a token, a 32-bit argument) before anything converts it,
// so that no value wraps round into another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The word's value; none when the word is not a finite number. A hexadecimal word must fit in
// 64 bits (`out_of_range` is set when it does not, or a real overflows).
std::optional<double> read_number(std::string_view word, bool *out_of_range = nullptr);

// The word as a whole number from `min` to `max`; none when it is not a number, has a
// fraction or lies outside the range.
std::optional<int64_t> read_integer(std::string_view word, int64_t min, int64_t max);

// "from MIN to MAX", for messages about a range.
std::string range_text(int64_t min, int64_t max);

// The ranges of the integers the host takes.
inline constexpr int64_t kMaxWindowNumber = INT32_MAX;             // panel windows, 0 up
inline constexpr int64_t kMin32Bit = INT32_MIN, kMax32Bit = UINT32_MAX;  // a 32-bit word, either sign

}  // namespace host
