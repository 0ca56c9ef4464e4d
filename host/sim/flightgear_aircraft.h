// flightgear_aircraft.h - `aircraft flightgear`: FlightGear flies, the panel shows it.
//
// The flight and engine state comes from FlightGear's generic output over UDP and becomes the
// tokens the modules read; the panel's commands go back as FlightGear's generic input, lines of
// changes (flightgear_commands.h). The authority, settling and lost/live rules are every fed
// model's (fed_aircraft.h).
#pragma once

#include "sim/fed_aircraft.h"
#include "sim/flightgear_commands.h"
#include "sim/flightgear_link.h"
#include "sim/link_recording.h"
#include "core/tokens.h"

#include <functional>
#include <memory>
#include <string>

namespace host {

class FlightGearAircraft final : public FedAircraft {
public:
    static constexpr uint16_t kDefaultPort = 5500;

    // Listens on address:port for the feed of `source` (any sender when not given: the first
    // that sends a good datagram is followed; port 0: any port of that address).
    FlightGearAircraft(const std::string &address, uint16_t port, std::function<void(const std::string &)> warn,
                       std::optional<sockaddr_in> source = std::nullopt);
    const char *name() const override { return "flightgear"; }

    std::span<const uint32_t> fed_tokens() const override;
    std::span<const SharedControl> commanded_controls() const override;
    uint64_t accepted() const override { return link_.accepted(); }
    uint64_t dropped_total() const override { return link_.dropped_total(); }
    const FeedSource &source() const override { return link_.source(); }
    const FlightGearLink &udp() const { return link_; }

    // The tokens a feed line sets, in the units the modules read.
    static void publish_feed(const FlightGearFeed &feed, TokenStore &tokens);
    // Writes the link's traffic to `path` from now on (link_recording.h).
    void record_to(const std::string &path) { recording_ = std::make_unique<LinkRecording>(path); }

private:
    bool receive() override;
    std::optional<double> shown(SharedControl control) const override;
    void publish(TokenStore &tokens) const override { publish_feed(*last_, tokens); }
    void command(const ControlPositions &panel) override;  // FlightGear's input takes changes

    FlightGearLink link_;
    std::optional<FlightGearFeed> last_;
    FlightGearCommands commands_;
    std::unique_ptr<LinkRecording> recording_;
};

// The tokens a FlightGear feed supplies and the controls FlightGear can be commanded, over either
// of its links.
std::span<const uint32_t> flightgear_fed_tokens();
std::span<const SharedControl> flightgear_commanded_controls();

// The model a name "flightgear[:[ADDRESS:]PORT][@SOURCE[:PORT]]" asks for; nullptr when the name
// is not such.
std::unique_ptr<AircraftModel> make_flightgear_aircraft(const std::string &name,
                                                        std::function<void(const std::string &)> warn);

}  // namespace host
