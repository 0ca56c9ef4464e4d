// flight_keys.h - flying the aircraft from the viewer: keys as a flight-simulator user expects
// them, and a joystick or game controller when one is plugged in.
#pragma once

#include "host.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace host {

class FlightKeys {
public:
    explicit FlightKeys(Host &host);
    ~FlightKeys();
    FlightKeys(const FlightKeys &) = delete;
    FlightKeys &operator=(const FlightKeys &) = delete;

    // True when the key is one of the flying keys (then it has been acted on).
    bool key_down(SDL_Keycode sym, uint16_t modifiers);
    bool key_up(SDL_Keycode sym);
    // Reads the joystick's axes and buttons, if there is one; once per viewer step.
    void poll_joystick();
    bool paused() const { return paused_; }
    // "throttle 60%, ..." for the window titles.
    std::string status() const;

    // Every key and what it does, for the help texts.
    struct Binding {
        const char *keys;
        const char *does;
    };
    static const std::vector<Binding> &bindings();

private:
    void nudge(Control control, double by);
    void move_lever(uint32_t token, double to);

    Host &host_;
    SDL_Joystick *joystick_ = nullptr;
    bool paused_ = false;
};

}  // namespace host
