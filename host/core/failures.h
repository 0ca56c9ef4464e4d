// failures.h - the host's failure keys and what an element's failure list makes of them.
//
// An element lists (key, action) pairs. While a listed key is active the host applies the
// action to that element's drawing; the module's callbacks still run, so module state moves on:
//   action 0, 1  freeze: the element keeps what it showed when the failure began;
//   action 2     rest:   the element shows its rest position (value 0, icon state 0);
//   action 3     hide:   the element is not drawn.
// When several listed keys are active the strongest action wins (hide > rest > freeze).
#pragma once

#include "framework/gauge_declarations.h"

#include <cstdint>
#include <set>

namespace host {

enum class FailureEffect { None, Freeze, Rest, Hide };

class FailureTable {
public:
    void set(uint32_t key, bool active) {
        if (active) active_.insert(key);
        else active_.erase(key);
    }
    bool active(uint32_t key) const { return active_.count(key) != 0; }

    FailureEffect effect_on(const FAILURE_RECORD *list) const {
        FailureEffect strongest = FailureEffect::None;
        if (active_.empty()) return strongest;  // as every frame in a sound aircraft
        for (const FAILURE_RECORD *f = list; f && f->key != 0; ++f) {
            if (!active(f->key)) continue;
            FailureEffect e = f->action == FAILURE_HIDE ? FailureEffect::Hide
                            : f->action == FAILURE_REST ? FailureEffect::Rest
                                             : FailureEffect::Freeze;
            if (e > strongest) strongest = e;
        }
        return strongest;
    }

private:
    std::set<uint32_t> active_;
};

}  // namespace host
