#include "script/flight_log.h"

#include "core/key_names.h"
#include "core/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace host {
namespace {

bool folds(const std::string &text) { return text.rfind("key ", 0) == 0 || text.rfind("sound ", 0) == 0; }

// "key EVENT ARG" with the event's name, when the host knows it.
std::string named(const std::string &text) {
    if (text.rfind("key ", 0) != 0) return text;
    const std::string name = key_event_name(uint32_t(std::strtoul(text.c_str() + 4, nullptr, 10)));
    return name.empty() ? text : text + " (" + name + ")";
}

}  // namespace

std::string minutes_seconds(double seconds) {
    const long whole = long(std::floor(std::max(seconds, 0.0)));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
    return text;
}

void FlightLog::print(double seconds, const std::string &text) {
    out_ << minutes_seconds(seconds) << ' ' << text << '\n';
    ++printed_;
}

void FlightLog::hold_back(const std::string &text) { pending_.push_back(text); }

void FlightLog::flush_folded() {
    if (held_count_ == 0) return;
    hold_back(held_count_ == 1 ? held_ : held_ + " x" + std::to_string(held_count_));
    held_count_ = 0;
}

// What ended before this frame is said first, then the frame's own lines.
void FlightLog::print_frame() {
    flush_folded();
    for (auto it = repeats_.begin(); it != repeats_.end();) {
        if (it->second.seen_now) {
            ++it;
            continue;
        }
        end_repeat(it->second);
        it = repeats_.erase(it);
    }
    for (const std::string &text : pending_) print(now_, text);
    pending_.clear();
}

void FlightLog::line(const std::string &raw) {
    if (!folds(raw)) {
        flush_folded();
        hold_back(raw);
        return;
    }
    // A line whose last word is a number is followed by what comes before that number, so that
    // a value sent every frame as it moves (a sound's frequency) is one run, not a line a frame.
    const size_t space = raw.find_last_of(' ');
    const std::string last_word = raw.substr(space + 1);
    char *end = nullptr;
    const double number = std::strtod(last_word.c_str(), &end);
    const bool numbered = !last_word.empty() && *end == '\0';
    const std::string stem = numbered ? raw.substr(0, space) : raw;
    const std::string value = numbered ? last_word : std::string();
    const std::string key = stem + "\n" + std::to_string(++occurrences_[stem]);
    auto it = repeats_.find(key);
    if (it != repeats_.end() && !it->second.seen_now) {  // it came the frame before too
        Repeat &r = it->second;
        ++r.frames;
        r.last = now_;
        r.seen_now = true;
        if (value != r.last_value) ++r.values;
        r.last_value = value;
        r.lowest = std::min(r.lowest, number);
        r.highest = std::max(r.highest, number);
        return;
    }
    const std::string text = named(raw);
    repeats_[key] = Repeat{now_, now_, 1, true, stem, value, value, 1, number, number};
    if (held_count_ > 0 && text != held_) flush_folded();
    held_ = text;
    ++held_count_;
}

void FlightLog::end_repeat(const Repeat &r) {
    if (r.frames < 2) return;  // came once: printed once, nothing to sum up
    const std::string what = r.values == 1 ? (r.first_value.empty() ? r.stem : r.stem + " " + r.first_value)
                                           : r.stem + " " + r.first_value + " to " + r.last_value;
    print(r.last, named(what) + "  every frame from " + minutes_seconds(r.since) + ", x" + std::to_string(r.frames) +
                      (r.values > 1 ? ", " + std::to_string(r.values) + " values from " + format_number(r.lowest) + " to " +
                                          format_number(r.highest)
                                    : ""));
}

void FlightLog::frame_done(double seconds) {
    print_frame();
    for (auto &[key, r] : repeats_) r.seen_now = false;
    occurrences_.clear();
    now_ = seconds;
}

void FlightLog::finish() {
    // What still repeats went on to the end.
    for (auto &[key, r] : repeats_) r.seen_now = false;
    print_frame();
    out_.flush();
}

FlightLog::LineBuffer::int_type FlightLog::LineBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
}

std::streamsize FlightLog::LineBuffer::xsputn(const char *s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) {
        if (s[i] != '\n') {
            partial_ += s[i];
            continue;
        }
        log_.line(partial_);
        partial_.clear();
    }
    return n;
}

}  // namespace host
