// A FlightGear datagram on arbitrary bytes.
#include "sim/flightgear_link.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    host::DatagramFault fault{};
    host::parse_feed(reinterpret_cast<const char *>(data), size, 5.0, fault);
    return 0;
}
