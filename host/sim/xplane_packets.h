// xplane_packets.h - the datagrams of X-Plane's UDP interface that the panel uses, as X-Plane
// documents them (all numbers little-endian, whatever the machine):
//
//   RREF request  "RREF\0" int32 frequency, int32 index, char[400] dataref path (NUL-padded):
//                 X-Plane answers `frequency` times a second to the request's sender; 0 stops.
//   RREF answer   "RREF" one byte, then pairs of int32 index, float32 value.
//   DREF write    "DREF\0" float32 value, char[500] dataref path (NUL-padded).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host::xplane {

inline constexpr size_t kRrefPathBytes = 400, kDrefPathBytes = 500;
inline constexpr size_t kRrefRequestBytes = 5 + 4 + 4 + kRrefPathBytes;  // 413
inline constexpr size_t kDrefBytes = 5 + 4 + kDrefPathBytes;             // 509

// Empty when the path does not fit (it needs a NUL after it).
std::string rref_request(int32_t frequency, int32_t index, const std::string &path);
std::string dref_write(float value, const std::string &path);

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
