// flight_keys.h - flying the aircraft from the viewer: the controls the action table's keys
// move (key_bindings.h), and a joystick or game controller when one is plugged in.
#pragma once

#include "core/host.h"
#include "help/key_bindings.h"
#include "view/sdl_handles.h"
#include "audio/sdl_subsystem.h"
#include "core/panel_controls.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

class FlightKeys {
public:
    static constexpr double kLeverFull = kHostLeverFull;
    static constexpr double kLeverStep = kHostLeverStep;  // a key press on a lever
    static constexpr double kSurfaceStep = 0.05;           // of full elevator, aileron or rudder travel per press
    static constexpr double kFlapNotch = 0.25;             // of full flap per press

    explicit FlightKeys(Host &host);
    FlightKeys(const FlightKeys &) = delete;
    FlightKeys &operator=(const FlightKeys &) = delete;

    void nudge(Control control, double by);
    void set_control(Control control, double to);
    void centre();                                  // elevator, ailerons and rudder
    void step_lever(uint32_t token, double by);     // host levers (tokens 128, 129), 0..16384
    void set_lever(uint32_t token, double fraction);
    void toggle_pause() { paused_ = !paused_; }
    bool paused() const { return paused_; }

    // What the joystick did since the last poll, for the viewer to act on: buttons pressed and
    // released (by number from 0), and the mixture lever's wanted place (0..1), which only the
    // panel's own mixture control can move.
    struct JoystickChanges {
        std::vector<std::pair<int, bool>> buttons;
        std::optional<double> mixture;
        std::vector<std::pair<int, double>> lever_axes;  // axes bound to the panel's levers: (axis, 0..1)
    };
    // Reads the joystick, if there is one; once per viewer step. An axis moves its control only
    // when it moved itself, so that keys and the mouse keep what they set while it rests.
    JoystickChanges poll_joystick(const KeyBindings &bindings);

    // "throttle 60%, ..." for the window titles.
    std::string status() const;

private:
    Host &host_;
    SdlSubsystem joysticks_{SDL_INIT_JOYSTICK};
    SdlJoystick joystick_;  // the first one plugged in; closed before joysticks_ lets go
    std::vector<double> last_axis_;
    std::vector<bool> last_button_;
    bool paused_ = false;
};

}  // namespace host
