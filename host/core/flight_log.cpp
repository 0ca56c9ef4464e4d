#include "core/flight_log.h"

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

std::vector<std::string> words_of(const std::string &text) {
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();) {
        const size_t space = std::min(text.find(' ', at), text.size());
        if (space > at) words.push_back(text.substr(at, space - at));
        at = space + 1;
    }
    return words;
}

// A key line with what the event means, a sound line with what it plays, a printed token with
// what it is, when the host knows.
std::string named(const std::string &text) {
    auto with = [&text](const std::string &meaning) { return meaning.empty() ? text : text + " (" + meaning + ")"; };
    if (text.rfind("sound ", 0) == 0) {
        const std::vector<std::string> w = words_of(text);
        return w.size() >= 4 && w[2] != "device" ? with(sound_meaning(w[1], w[3])) : text;
    }
    if (text.rfind("token ", 0) == 0) return with(token_meaning(uint32_t(std::strtoul(text.c_str() + 6, nullptr, 10))));
    if (text.rfind("key ", 0) != 0) return text;
    char *end = nullptr;
    const auto event = uint32_t(std::strtoul(text.c_str() + 4, &end, 10));
    const auto argument = uint32_t(std::strtoul(end, nullptr, 10));
    const std::string name = key_event_meaning(event, argument);
    return name.empty() ? text : text + " (" + name + ")";
}

std::string seconds_text(double s) {
    char text[32];
    std::snprintf(text, sizeof text, s < 10 ? "%.1f" : "%.0f", s);
    return text;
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
        hold_back(named(raw));
        return;
    }
    // A line whose last word is a number is followed by what comes before that number, so that
    // a value sent every frame as it moves (a sound's frequency) is one run, not a line a frame.
    const size_t space = raw.find_last_of(' ');
    const std::string last_word = raw.substr(space + 1);
    char *end = nullptr;
    const double number = std::strtod(last_word.c_str(), &end);
    // Only a sound's position, volume and frequency are values that move; the other sound lines
    // end in the buffer's name.
    // A key's argument is the state the panel asks for: a new one is a line of its own.
    const bool value_at_end = raw.rfind("sound ", 0) == 0 && (raw.find(" position ") != std::string::npos ||
                              raw.find(" volume ") != std::string::npos || raw.find(" frequency ") != std::string::npos);
    const bool numbered = value_at_end && !last_word.empty() && *end == '\0';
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
    // A line that comes back again and again, each time soon after the last (a gauge that
    // switches the tanks in turn, a key held down): its first kShownRecurrences are printed,
    // the rest summed up once it stops coming back.
    // Counted once a frame: a line repeated at once within the frame is folded with the first.
    bool folded = false;
    if (occurrences_[stem] == 1) {
        Recurrence &again = recurring_[raw];
        if (again.count > 0 && now_ - again.last > kRecurWithin) {
            end_recurrence(raw, again);
            again = Recurrence{};
        }
        folded = again.count >= kShownRecurrences;
        if (again.count == 0) again.first = now_;
        ++again.count;
        again.last = now_;
        folded_now_[raw] = folded;
    } else {
        folded = folded_now_[raw];
    }
    repeats_[key] = Repeat{now_, now_, 1, true, stem, value, value, 1, number, number, folded};
    if (folded) return;
    const std::string text = named(raw);
    if (held_count_ > 0 && text != held_) flush_folded();
    held_ = text;
    ++held_count_;
}

void FlightLog::end_recurrence(const std::string &raw, const Recurrence &r) {
    if (r.count <= kShownRecurrences) return;  // every time printed
    hold_back(named(raw) + "  came " + std::to_string(r.count) + " times from " + minutes_seconds(r.first) + " to " +
              minutes_seconds(r.last) + ", about every " + seconds_text((r.last - r.first) / double(r.count - 1)) + " s");
}

void FlightLog::end_stale_recurrences(bool all) {
    for (auto it = recurring_.begin(); it != recurring_.end();) {
        if (!all && now_ - it->second.last <= kRecurWithin) {
            ++it;
            continue;
        }
        end_recurrence(it->first, it->second);
        it = recurring_.erase(it);
    }
}

void FlightLog::end_repeat(const Repeat &r) {
    if (r.frames < 2 || r.silent) return;  // came once: printed once, nothing to sum up
    const std::string what = r.values == 1 ? (r.first_value.empty() ? r.stem : r.stem + " " + r.first_value)
                                           : r.stem + " " + r.first_value + " to " + r.last_value;
    print(r.last, named(what) + "  every frame from " + minutes_seconds(r.since) + ", x" + std::to_string(r.frames) +
                      (r.values > 1 ? ", " + std::to_string(r.values) + " values from " + format_number(r.lowest) + " to " +
                                          format_number(r.highest)
                                    : ""));
}

void FlightLog::frame_done(double seconds) {
    end_stale_recurrences(false);
    print_frame();
    for (auto &[key, r] : repeats_) r.seen_now = false;
    occurrences_.clear();
    folded_now_.clear();
    now_ = seconds;
}

void FlightLog::finish() {
    // What still repeats went on to the end.
    for (auto &[key, r] : repeats_) r.seen_now = false;
    end_stale_recurrences(true);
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
