// key_names.h - short names for the key events the host knows, for readable traces.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// What a key event does, in a few words of our own ("magneto up", "flaps up a step"); empty
// for an event the host does not know.
std::string key_event_name(uint32_t event);

}  // namespace host
