// flightgear_http_aircraft.h - `aircraft flightgear-http`: FlightGear flies, linked through its
// own web server (fgfs --httpd=PORT): nothing to copy into FlightGear's folders.
//
// The panel reads the properties the UDP link's feed carries, from FlightGear's property
// WebSocket (flightgear_properties.h), and sets the ones of the controls it commands. The
// authority, settling and lost/live rules are every fed model's (fed_aircraft.h); the feed's
// tokens are the UDP link's (FlightGearAircraft::publish_feed). The connection is made, and made
// again whenever it is lost, on a thread of its own (property_socket.h): the panel's frame never
// waits on the network.
#pragma once

#include "sim/fed_aircraft.h"
#include "sim/flightgear_properties.h"
#include "sim/link_recording.h"
#include "sim/property_socket.h"

#include <functional>
#include <memory>
#include <string>

namespace host {

class FlightGearHttpAircraft final : public FedAircraft {
public:
    static constexpr uint16_t kDefaultPort = 8080;
    static constexpr const char *kPath = "/PropertyListener";

    // Connects to FlightGear's web server at host:port.
    FlightGearHttpAircraft(const std::string &host, uint16_t port, std::function<void(const std::string &)> warn);
    const char *name() const override { return "flightgear-http"; }
    std::string status() const override;

    std::span<const uint32_t> fed_tokens() const override;
    std::span<const SharedControl> commanded_controls() const override;
    uint64_t accepted() const override { return properties_.accepted(); }
    uint64_t dropped_total() const override { return properties_.dropped_total(); }
    const FeedSource &source() const override { return no_other_source_; }

    const FlightGearProperties &properties() const { return properties_; }
    const PropertySocket &socket() const { return socket_; }
    // Writes the link's traffic to `path` from now on (link_recording.h): "connected", and each
    // message "in" and "out".
    void record_to(const std::string &path) { recording_ = std::make_unique<LinkRecording>(path); }

private:
    bool receive() override;
    std::optional<double> shown(SharedControl control) const override;
    void publish(TokenStore &tokens) const override;
    void write(SharedControl control, double position) override;
    void send(const std::vector<std::string> &requests);

    std::function<void(const std::string &)> warn_;
    FlightGearProperties properties_;
    FeedSource no_other_source_;  // one connection: no other sender to refuse
    std::optional<FlightGearFeed> last_;  // the last complete feed (kept across a reconnection)
    std::string trouble_;                 // why there is no connection, while there is none
    bool connected_ = false;
    std::unique_ptr<LinkRecording> recording_;
    PropertySocket socket_;  // last: its thread stops first
};

// The model a name "flightgear-http[:HOST[:PORT]]" asks for (a lone number is the port); nullptr
// when the name is not such.
std::unique_ptr<AircraftModel> make_flightgear_http_aircraft(const std::string &name,
                                                             std::function<void(const std::string &)> warn);

}  // namespace host
