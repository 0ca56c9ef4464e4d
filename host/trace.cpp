/*
 * Writes trace lines to a stream when there is one, and queues key events, stream or not, until
 * take_key_events empties the queue.
 */
#include "trace.h"

#include <charconv>

namespace host {

std::string format_number(double value) {
    if (value == 0.0) value = 0.0;  // no "-0"
    char buffer[64];
    // Gives the shortest digits that read back as the same double, whatever the locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void Trace::line(const std::string &text) {
    if (out_) *out_ << text << '\n';
}

void Trace::key_event(uint32_t event, uint32_t argument) {
    keys_.push_back({event, argument});
    line("key " + std::to_string(event) + " " + std::to_string(argument));
}

std::vector<KeyEvent> Trace::take_key_events() {
    std::vector<KeyEvent> out;
    out.swap(keys_);
    return out;
}

}  // namespace host
