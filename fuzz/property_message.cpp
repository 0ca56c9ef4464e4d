// A message of FlightGear's property WebSocket on arbitrary bytes: read, and taken by the
// conversation (which also checks the path against what it asked for).
#include "sim/flightgear_properties.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static host::FlightGearProperties properties([](const std::string &) {});
    static bool connected = (properties.connected(0), true);
    (void)connected;
    const std::string text(reinterpret_cast<const char *>(data), size);
    host::MessageFault fault{};
    host::read_property_message(text, fault);
    bool taken = false;
    properties.receive(text, taken);
    return 0;
}
