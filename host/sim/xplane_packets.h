// xplane_packets.h - the datagrams of X-Plane's UDP interface that the panel uses, as X-Plane
// documents them (all numbers little-endian, whatever the machine):
//
//   RREF request  "RREF\0" int32 frequency, int32 index, char[400] dataref path (NUL-padded):
//                 X-Plane answers `frequency` times a second to the request's sender; 0 stops.
//   RREF answer   "RREF" one byte, then pairs of int32 index, float32 value.
//   DREF write    "DREF\0" float32 value, char[500] dataref path (NUL-padded).
//   CMND          "CMND\0" then the command's path: X-Plane runs the command once.
//   BECN beacon   "BECN\0" uint8 major version (1), uint8 minor version, int32 application (1
//                 X-Plane, 2 Plane Maker), int32 X-Plane's version (120301: 12.03r1), uint32 role
//                 (1 master, 2 external visual, 3 instructor station), uint16 the port X-Plane
//                 receives on, then the computer's name, NUL-terminated, in a field of 500
//                 bytes (minor version 2 adds a uint16 after it). X-Plane sends it about once a
//                 second to the multicast group 239.255.1.1, port 49707, from the address it
//                 receives on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host::xplane {

inline constexpr size_t kRrefPathBytes = 400, kDrefPathBytes = 500, kCommandPathBytes = 500;
inline constexpr size_t kRrefRequestBytes = 5 + 4 + 4 + kRrefPathBytes;  // 413
inline constexpr size_t kDrefBytes = 5 + 4 + kDrefPathBytes;             // 509

// Empty when the path does not fit (it needs a NUL after it).
std::string rref_request(int32_t frequency, int32_t index, const std::string &path);
std::string dref_write(float value, const std::string &path);
std::string command_once(const std::string &path);  // CMND

struct Beacon {
    int major = 0, minor = 0;
    int32_t application = 0, version = 0;
    uint32_t role = 0;
    uint16_t port = 0;
    std::string computer;
    // A beacon of an X-Plane that flies (not Plane Maker, nor a visual or instructor's station).
    bool flying_xplane() const { return major == 1 && application == 1 && role == 1 && port != 0; }
};
inline constexpr size_t kBeaconFixedBytes = 5 + 1 + 1 + 4 + 4 + 4 + 2;  // 21, then the name
inline constexpr size_t kBeaconNameBytes = 500;
// The beacon a datagram carries; nullopt when it is none (another header, too short).
std::optional<Beacon> parse_beacon(const char *data, size_t size);

struct RrefValue {
    int32_t index;
    float value;
};
enum class AnswerFault { NotRref, BadLength, UnknownIndex, NotFinite, kCount };
const char *answer_fault_name(AnswerFault fault);
// The pairs of one answer, or the fault that refuses it whole: another header, a length that is
// not pairs, an index outside 0..indices-1 (not one the panel asked for), a value not finite.
std::optional<std::vector<RrefValue>> parse_rref_answer(const char *data, size_t size, int32_t indices,
                                                        AnswerFault &fault);

}  // namespace host::xplane
