#include "core/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace host {

std::optional<double> read_number(std::string_view word, bool *out_of_range) {
    if (out_of_range) *out_of_range = false;
    // strtod and strtoull stop at a NUL; a copy of the word lets the end be checked against its
    // own length, so every byte of the word must belong to the number.
    const std::string text(word);
    const char *s = text.c_str();
    const bool negative = *s == '-';
    const char *digits = negative || *s == '+' ? s + 1 : s;
    char *end = nullptr;
    double v;
    errno = 0;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') && digits[2] != '\0') {
        v = double(std::strtoull(digits, &end, 16));
        if (negative) v = -v;
    } else {
        v = std::strtod(s, &end);
    }
    if (text.empty() || end != s + text.size()) return std::nullopt;
    if (errno == ERANGE && (std::isinf(v) || std::fabs(v) >= 1.8e19)) {
        if (out_of_range) *out_of_range = true;
        return std::nullopt;
    }
    if (!std::isfinite(v)) return std::nullopt;  // "nan", "inf"
    return v;
}

std::optional<int64_t> read_integer(std::string_view word, int64_t min, int64_t max) {
    auto v = read_number(word);
    // Compared as doubles before any conversion; beyond 2^53 a double no longer holds every
    // whole number, so no range reaches past it.
    if (!v || *v != std::trunc(*v) || std::fabs(*v) > 9007199254740992.0 || *v < double(min) || *v > double(max))
        return std::nullopt;
    return int64_t(*v);
}

std::string range_text(int64_t min, int64_t max) {
    return "from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace host
