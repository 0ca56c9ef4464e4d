// tokens.h - the host's token variables: numbered doubles that modules read with lookup_var.
#pragma once

#include "framework/host_numbers.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace host {

class TokenStore {
public:
    double get(uint32_t token) const;

    // A change made by the host itself (clock, aircraft model): ignored while the token is pinned.
    void update(uint32_t token, double value);

    // A value pinned by a script: neither clock nor aircraft change it until it is freed.
    void pin(uint32_t token, double value);
    void free(uint32_t token);
    bool pinned(uint32_t token) const;

private:
    // The tokens the modules and models use every frame are small numbers: they live in a
    // table (read many times a frame by every gauge); others in a map.
    static constexpr uint32_t kDirect = 1024;
    struct Slot {
        double value = 0;
        bool pinned = false;
    };
    std::vector<Slot> direct_ = std::vector<Slot>(kDirect);
    std::unordered_map<uint32_t, double> values_;
    std::unordered_set<uint32_t> pinned_;
};

// Token numbers by name: those the modules read (framework/host_numbers.h), and those the host
// keeps for itself.
namespace token {
using namespace gauge::token;
constexpr uint32_t kThrottleLever = 128;   // the throttle lever, 0..16384 (the quadrant's ГАЗ)
constexpr uint32_t kPropellerLever = 129;  // the propeller lever, 0..16384 (ВИНТ)
}  // namespace token

}  // namespace host
