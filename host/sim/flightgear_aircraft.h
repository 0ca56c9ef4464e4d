// flightgear_aircraft.h - `aircraft flightgear`: FlightGear flies, the panel shows it.
//
// The flight and engine state comes from FlightGear's generic output over UDP and becomes the
// tokens the modules read; the panel's commands go back as FlightGear's generic input. What
// FlightGear's feed does not carry (the radio aids, the engine heat, the switches the panel
// keeps) the built-in model supplies. While no feed arrives the fed tokens hold their last
// values for two seconds, then show the aircraft at rest on the ground.
//
// On connecting, the panel takes FlightGear's present control positions as its own (the
// throttle, magnetos, flaps, trims, brakes, heading bug and altimeter setting the host keeps;
// the levers and switches the modules keep stay as they are) and commands a control only once
// the pilot moves it on the panel, or every one from the start after take_all_controls(). The
// first frame after connecting is the gauges' own: what they set as they come up (the ignition
// switch turns itself off) is not the pilot's.
#pragma once

#include "sim/default_aircraft.h"
#include "sim/flightgear_commands.h"
#include "sim/flightgear_link.h"
#include "sim/link_recording.h"
#include "core/tokens.h"

#include <functional>
#include <memory>
#include <string>

namespace host {

class FlightGearAircraft final : public AircraftModel {
public:
    static constexpr uint16_t kDefaultPort = 5500;
    static constexpr double kHoldSeconds = 2;

    // Listens on address:port for the feed of `source` (any sender when not given: the first
    // that sends a good datagram is followed; port 0: any port of that address).
    FlightGearAircraft(const std::string &address, uint16_t port, std::function<void(const std::string &)> warn,
                       std::optional<sockaddr_in> source = std::nullopt);
    const char *name() const override { return "flightgear"; }
    void step(TokenStore &tokens) override;
    void key_event(TokenStore &tokens, uint32_t event, uint32_t argument) override;
    bool set_control(Control control, double value) override { return inner_.set_control(control, value); }
    double control(Control control) const override { return inner_.control(control); }
    std::string status() const override;

    enum class Link { Waiting, Live, Lost };
    Link link() const;
    const FlightGearLink &udp() const { return link_; }

    // The tokens a feed line sets, in the units the modules read.
    static void publish_feed(const FlightGearFeed &feed, TokenStore &tokens);
    // The panel's position of each control it shares with FlightGear.
    ControlPositions panel_controls(const TokenStore &tokens) const;
    // The panel commands every control from now on, its own positions replacing FlightGear's.
    void take_all_controls() { commands_.take_all(); }
    const FlightGearCommands &commands() const { return commands_; }
    // Writes the link's traffic to `path` from now on (link_recording.h).
    void record_to(const std::string &path) { recording_ = std::make_unique<LinkRecording>(path); }

private:
    void take_moved_controls(const ControlPositions &now);
    void adopt_flightgear_controls(const FlightGearFeed &feed, TokenStore &tokens);

    DefaultAircraft inner_;       // answers the panel's events, supplies what the feed lacks
    TokenStore at_rest_;          // the fed tokens of the aircraft at rest on the ground
    FlightGearLink link_;
    std::optional<FlightGearFeed> last_;
    uint64_t frame_ = 0, last_frame_ = 0;
    uint64_t rate_window_start_ = 0, rate_count_ = 0, rate_last_accepted_ = 0;
    double packets_per_second_ = 0;
    FlightGearCommands commands_;
    std::unique_ptr<LinkRecording> recording_;
    // The fuel cock, from the events it sends: at off or at one side every frame, at both one
    // side's now and then (each side at least once in 100 frames).
    void note_fuel_cock(uint32_t event);
    bool fuel_side_open(int side) const;
    std::array<uint64_t, 3> fuel_frame_{};  // the last frame (+1; 0: never) of off, left, right
    int fuel_last_ = -1;                     // the side of the last event (0 off), -1 before any
    int fuel_alone_ = 0;                     // the side sent on consecutive frames: the cock is there
    ControlPositions left_{};     // the panel's positions as the last step left them
    bool was_live_ = false;
    bool settling_ = false;       // the first frame after connecting
};

// The model a name "flightgear[:[ADDRESS:]PORT][@SOURCE[:PORT]]" asks for; nullptr when the name
// is not such.
std::unique_ptr<AircraftModel> make_flightgear_aircraft(const std::string &name,
                                                        std::function<void(const std::string &)> warn);

}  // namespace host
