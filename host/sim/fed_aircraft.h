// fed_aircraft.h - an aircraft model fed by a simulator: the rules every simulator link shares.
//
// A simulator flies; the panel shows it and commands the controls the pilot moves. What the
// simulator's feed does not carry (the radio aids, the switches the panel keeps) the built-in
// model supplies. The rules are written here once, for every simulator:
//
// - The link stands waiting (nothing good yet), live (a good update within the last two
//   seconds) or lost. While live the fed tokens show the simulator's latest update; lost, they
//   show the aircraft at rest on the ground. The status line names the simulator, the link's
//   state, the updates a second, the updates dropped and the other senders ignored.
// - On connecting, the panel takes the simulator's present control positions as its own (the
//   throttle, magnetos, flaps, trims, brakes, heading bug and altimeter setting the host keeps;
//   the levers and switches the modules keep stay as they are) and commands a control only once
//   the pilot moves it on the panel, or every one from the start after take_all_controls(). The
//   first frame after connecting is the gauges' own: what they set as they come up (the
//   ignition switch turns itself off) is not the pilot's.
// - Commands settle: a control the panel commands is written while the simulator shows another
//   position, at once when the panel's position changed, else again every half second (the
//   write, or the simulator's answer, was lost), never while it shows the panel's. "At once" is
//   the next frame, or the key event that moved it for a link that says so
//   (settled_at_key_events()).
//
// To add a simulator, derive from FedAircraft and implement:
//   name()                the model's name in scripts and on the command line ("xplane");
//   fed_tokens()          the tokens its updates set (they rest when the link is lost);
//   commanded_controls()  the shared controls it can be commanded, with resolution() of each;
//   receive()             read what arrived (non-blocking), true when a good update came;
//   accepted(), dropped_total(), source()   the link's counts and the sender it follows;
//   shown(c)              its present position of a control, in ControlPositions' units;
//   publish(tokens)       its latest update as tokens, in the units the modules read;
//   write(c, position)    send one command: the settling above decides when;
//   whereabouts()         optionally, where it is, when the panel found it itself.
// A simulator whose input takes changes rather than positions (FlightGear's generic input)
// overrides command() instead of write(); one that takes some controls as commands (X-Plane's
// starter) overrides command() and calls settle() for the others. Add its name to make_aircraft() (aircraft_models.cpp) and its fields to the table of
// the sim room's README.
#pragma once

#include "core/sim_clock.h"
#include "core/tokens.h"
#include "sim/default_aircraft.h"
#include "sim/feed_source.h"
#include "sim/shared_controls.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace host {

class FedAircraft : public AircraftModel {
public:
    static constexpr double kHoldSeconds = 2;    // the last update shows this long, then rest
    static constexpr uint64_t kRewriteFrames = SimClock::kFrameRate / 2;  // an unshown command is written again after this

    enum class Link { Waiting, Live, Lost };

    void step(TokenStore &tokens) final;
    void key_event(TokenStore &tokens, uint32_t event, uint32_t argument) final;
    bool set_control(Control control, double value) override { return inner_.set_control(control, value); }
    double control(Control control) const override { return inner_.control(control); }
    std::string status() const override;

    // What the feed supplies and what it can be commanded.
    virtual std::span<const uint32_t> fed_tokens() const = 0;
    virtual std::span<const SharedControl> commanded_controls() const = 0;
    // How the link stands.
    Link link() const;
    virtual uint64_t accepted() const = 0;       // good updates taken
    virtual uint64_t dropped_total() const = 0;  // updates refused as malformed
    virtual const FeedSource &source() const = 0;
    double updates_per_second() const { return updates_per_second_; }

    // Which controls the panel commands; from now on every one, the panel's positions
    // replacing the simulator's.
    bool taken(SharedControl control) const { return taken_[size_t(control)]; }
    const TakenControls &taken_controls() const { return taken_; }
    void take_all_controls() { taken_.fill(true); }
    // The panel's position of each shared control.
    ControlPositions panel_controls(const TokenStore &tokens) const;

protected:
    // `simulator` names it in the status line ("X-Plane"), `updates` its updates ("answers").
    FedAircraft(const char *simulator, const char *updates);

    virtual bool receive() = 0;
    virtual std::optional<double> shown(SharedControl control) const = 0;
    virtual void publish(TokenStore &tokens) const = 0;
    virtual void write(SharedControl, double) {}
    virtual double resolution(SharedControl) const { return 0.001; }
    // Where the simulator is, for the status line when the user did not name it ("" to leave
    // it out).
    virtual std::string whereabouts() const { return ""; }
    // Brings the simulator's taken controls to the panel's positions; called each live frame.
    // By default settles each of commanded_controls() with write().
    virtual void command(const ControlPositions &panel) { settle(panel, commanded_controls()); }
    // The settling rule above, for `controls`.
    void settle(const ControlPositions &panel, std::span<const SharedControl> controls);
    // The controls settled at the key event that moved one (a click reaches the simulator when
    // it comes) besides each frame; none by default: a link whose input takes a line a frame
    // (FlightGear's generic input) commands in the frame.
    virtual std::span<const SharedControl> settled_at_key_events() const { return {}; }

    uint64_t frame() const { return frame_; }  // from 1, the step under way
    double now() const { return double(frame_) / SimClock::kFramesPerSecond; }
    const TokenStore &at_rest() const { return at_rest_; }  // the fed tokens of the aircraft cold on the ground

private:
    void take_moved_controls(const ControlPositions &now);
    void adopt_simulator_controls(TokenStore &tokens);
    // The fuel cock, from the events it sends: at off or at one side every frame, at both one
    // side's now and then (each side at least once in 100 frames).
    void note_fuel_cock(uint32_t event);
    bool fuel_side_open(int side) const;

    const char *simulator_, *updates_;
    DefaultAircraft inner_;  // answers the panel's events, supplies what the feed lacks
    TokenStore at_rest_;
    uint64_t frame_ = 0, last_update_frame_ = 0;
    bool updated_ = false, was_live_ = false, settling_ = false;
    TakenControls taken_{};
    ControlPositions left_{};  // the panel's positions as the last step left them
    struct Written {
        double position;
        uint64_t frame;
    };
    std::array<Written, kSharedControls> written_;
    uint64_t rate_window_start_ = 0, rate_last_accepted_ = 0;
    double updates_per_second_ = 0;
    std::array<uint64_t, 3> fuel_frame_{};  // the last frame (+1; 0: never) of off, left, right
    int fuel_last_ = -1;                     // the side of the last event (0 off), -1 before any
    int fuel_alone_ = 0;                     // the side sent on consecutive frames: the cock is there
};

}  // namespace host
