// key_names.h - what the lines of a readable trace mean: the key events the host knows, the host
// values scripts print most and the default panel's sounds.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// What a key event does, in a few words of our own ("magneto up", "flaps up a step"); empty
// for an event the host does not know.
std::string key_event_name(uint32_t event);
// The name with what the event's argument says, where it carries a value ("mixture at 100% of
// rich", "autopilot heading 116°").
std::string key_event_meaning(uint32_t event, uint32_t argument);
// What a host value is and its unit ("flag" for 0 or 1), for the tokens scripts print and check
// most; null words for others.
struct TokenWords {
    const char *what = nullptr, *unit = nullptr;
};
TokenWords token_words(uint32_t token);
// "engine, rev/min": the words and the unit together; empty for a token without words.
std::string token_meaning(uint32_t token);
// What a module's sound resource plays, for the default panel's sounds; empty for others.
std::string sound_meaning(const std::string &module, const std::string &resource);

}  // namespace host
