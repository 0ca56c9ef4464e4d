#include "core/trace.h"

#include <charconv>

namespace host {

std::string format_number(double value) {
    if (value == 0.0) value = 0.0;  // no "-0"
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void Trace::print(const std::string &text) {
    if (out_) *out_ << text << '\n';
}

void Trace::set_output(std::ostream *out) {
    const bool readable = readable_ != nullptr;
    set_readable(false);
    out_ = out;
    set_readable(readable);
}

void Trace::set_readable(bool readable) {
    flush();
    readable_.reset();
    if (readable && out_) readable_ = std::make_unique<FlightLog>(*out_);
}

void Trace::frame_done(double seconds) {
    if (readable_) readable_->frame_done(seconds);
}

void Trace::line(const std::string &text) {
    if (readable_) readable_->line(text);
    else print(text);
}

void Trace::flush() {
    if (readable_) readable_->finish();
    if (out_) out_->flush();
}

void Trace::key_event(uint32_t event, uint32_t argument) {
    if (keep_) {
        // A script that never checks its keys must not grow without end: the oldest half goes.
        if (keys_.size() >= kMaxKept) keys_.erase(keys_.begin(), keys_.begin() + long(kMaxKept / 2));
        keys_.push_back({event, argument});
    }
    if (!out_) return;  // nobody reads the lines: gauges send keys every frame
    line("key " + std::to_string(event) + " " + std::to_string(argument));  // a readable log names it
}

void Trace::sound(const std::string &text) {
    if (keep_) {
        if (sounds_.size() >= kMaxKept) sounds_.erase(sounds_.begin(), sounds_.begin() + long(kMaxKept / 2));
        sounds_.push_back(text);
    }
    line("sound " + text);
}

std::vector<std::string> Trace::take_sound_lines() {
    std::vector<std::string> out;
    out.swap(sounds_);
    return out;
}

std::vector<KeyEvent> Trace::take_key_events() {
    std::vector<KeyEvent> out;
    out.swap(keys_);
    return out;
}

}  // namespace host
