// aircraft.h - the model behind the tokens and key events: what the host does with a command.
#pragma once

#include "tokens.h"

#include <cstdint>

namespace host {

class AircraftModel {
public:
    virtual ~AircraftModel() = default;
    virtual const char *name() const = 0;
    // One frame of simulated time has passed.
    virtual void step(TokenStore &tokens) = 0;
    // A key event reached the host.
    virtual void key_event(TokenStore &tokens, uint32_t event, uint32_t argument) = 0;
};

// Tokens change only by scripts and the clock; key events are only traced.
class NoAircraft final : public AircraftModel {
public:
    const char *name() const override { return "none"; }
    void step(TokenStore &) override {}
    void key_event(TokenStore &, uint32_t, uint32_t) override {}
};

}  // namespace host
