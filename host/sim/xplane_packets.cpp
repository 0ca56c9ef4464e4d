#include "sim/xplane_packets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host::xplane {
namespace {

void put_int32(std::string &out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}
void put_float(std::string &out, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    put_int32(out, bits);
}
uint32_t get_int32(const char *p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(p[i]);
    return v;
}
bool put_path(std::string &out, const std::string &path, size_t bytes) {
    if (path.size() >= bytes || path.find('\0') != std::string::npos) return false;
    out += path;
    out.append(bytes - path.size(), '\0');
    return true;
}

}  // namespace

std::string rref_request(int32_t frequency, int32_t index, const std::string &path) {
    std::string out("RREF\0", 5);
    put_int32(out, uint32_t(frequency));
    put_int32(out, uint32_t(index));
    return put_path(out, path, kRrefPathBytes) ? out : std::string();
}

std::string dref_write(float value, const std::string &path) {
    std::string out("DREF\0", 5);
    put_float(out, value);
    return put_path(out, path, kDrefPathBytes) ? out : std::string();
}

std::string command_once(const std::string &path) {
    if (path.empty() || path.size() >= kCommandPathBytes || path.find('\0') != std::string::npos) return "";
    return std::string("CMND\0", 5) + path;
}

std::optional<Beacon> parse_beacon(const char *data, size_t size) {
    if (size < kBeaconFixedBytes || std::memcmp(data, "BECN\0", 5) != 0) return std::nullopt;
    Beacon b;
    b.major = uint8_t(data[5]);
    b.minor = uint8_t(data[6]);
    b.application = int32_t(get_int32(data + 7));
    b.version = int32_t(get_int32(data + 11));
    b.role = get_int32(data + 15);
    b.port = uint16_t(uint8_t(data[19]) | uint8_t(data[20]) << 8);
    const char *name = data + kBeaconFixedBytes;
    const size_t room = std::min(size - kBeaconFixedBytes, kBeaconNameBytes);
    b.computer.assign(name, strnlen(name, room));
    return b;
}

const char *answer_fault_name(AnswerFault f) {
    switch (f) {
    case AnswerFault::NotRref: return "not an RREF answer";
    case AnswerFault::BadLength: return "not a whole number of (index, value) pairs";
    case AnswerFault::UnknownIndex: return "for an index the panel did not ask for";
    case AnswerFault::NotFinite: return "a value that is not a finite number";
    case AnswerFault::kCount: break;
    }
    return "?";
}

std::optional<std::vector<RrefValue>> parse_rref_answer(const char *data, size_t size, int32_t indices,
                                                        AnswerFault &fault) {
    if (size < 5 || std::memcmp(data, "RREF", 4) != 0) {
        fault = AnswerFault::NotRref;
        return std::nullopt;
    }
    if (size == 5 || (size - 5) % 8 != 0) {
        fault = AnswerFault::BadLength;
        return std::nullopt;
    }
    std::vector<RrefValue> values;
    for (const char *p = data + 5; p < data + size; p += 8) {
        const uint32_t bits = get_int32(p + 4);
        float value;
        std::memcpy(&value, &bits, 4);
        const int32_t index = int32_t(get_int32(p));
        if (index < 0 || index >= indices) {
            fault = AnswerFault::UnknownIndex;
            return std::nullopt;
        }
        if (!std::isfinite(value)) {
            fault = AnswerFault::NotFinite;
            return std::nullopt;
        }
        values.push_back({index, value});
    }
    return values;
}

}  // namespace host::xplane
