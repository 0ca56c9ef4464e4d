// aircraft.h - the model behind the tokens and key events: what the host does with a command.
#pragma once

#include "core/tokens.h"

#include <cstdint>
#include <string>

namespace host {

// The pilot's controls an aircraft model may take from the viewer's keys or a script:
// elevator, aileron, rudder from -1 to 1 (back, right, right positive); wheel brakes and the flap
// lever from 0 to 1. The throttle and propeller levers are the host's tokens 128 and 129.
enum class Control { Elevator, Aileron, Rudder, Brakes, LeftBrake, RightBrake, Flaps };

class AircraftModel {
public:
    virtual ~AircraftModel() = default;
    // Moves a control; false when this model has no such control (then nothing changes).
    virtual bool set_control(Control, double) { return false; }
    virtual double control(Control) const { return 0; }
    // A line on the model's state for the viewer's titles (a link's state); empty when none.
    virtual std::string status() const { return ""; }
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
