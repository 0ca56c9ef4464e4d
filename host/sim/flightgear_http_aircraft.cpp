#include "sim/flightgear_http_aircraft.h"

#include "core/host_error.h"
#include "sim/flightgear_aircraft.h"

#include <cstdlib>

namespace host {

FlightGearHttpAircraft::FlightGearHttpAircraft(const std::string &host, uint16_t port,
                                               std::function<void(const std::string &)> warn)
    : FedAircraft("FlightGear", "messages"), warn_(warn), properties_(warn), no_other_source_("flightgear-http", std::nullopt, kHoldSeconds, warn),
      trouble_("connecting to " + host + ":" + std::to_string(port)), socket_(host, port, kPath) {}

std::span<const uint32_t> FlightGearHttpAircraft::fed_tokens() const { return flightgear_fed_tokens(); }
std::span<const SharedControl> FlightGearHttpAircraft::commanded_controls() const { return flightgear_commanded_controls(); }

void FlightGearHttpAircraft::send(const std::vector<std::string> &requests) {
    for (const std::string &r : requests) {
        if (recording_) recording_->write(frame(), "out", r);
        socket_.send(r);
    }
}

bool FlightGearHttpAircraft::receive() {
    bool taken_any = false;
    for (PropertySocket::Event &e : socket_.take()) {
        switch (e.kind) {
        case PropertySocket::Event::Connected:
            connected_ = true;
            trouble_.clear();
            if (recording_) recording_->write(frame(), "connected", e.text);
            send(properties_.connected(now()));
            break;
        case PropertySocket::Event::Closed:
            connected_ = false;
            trouble_ = e.text;
            warn_("flightgear-http: " + e.text + " (trying again every second)");
            break;
        case PropertySocket::Event::Message: {
            if (recording_) recording_->write(frame(), "in", e.text);
            bool taken = false;
            send(properties_.receive(e.text, taken));
            taken_any = taken_any || taken;
            break;
        }
        }
    }
    if (connected_) send(properties_.due(now()));
    if (!taken_any || !properties_.ready()) return false;
    last_ = properties_.feed();
    return true;
}

std::optional<double> FlightGearHttpAircraft::shown(SharedControl control) const {
    if (!properties_.ready()) return std::nullopt;
    return properties_.shown(control);
}

void FlightGearHttpAircraft::publish(TokenStore &tokens) const {
    if (last_) FlightGearAircraft::publish_feed(*last_, tokens);
}

void FlightGearHttpAircraft::write(SharedControl control, double position) {
    if (properties_.ready()) send(properties_.set_requests(control, position));
}

std::string FlightGearHttpAircraft::status() const {
    std::string status = FedAircraft::status();
    if (!trouble_.empty()) status += " (" + trouble_ + ")";
    else if (!properties_.ready()) status += " (connected to " + socket_.address() + "; waiting for FlightGear to answer and fly)";
    return status;
}

std::unique_ptr<AircraftModel> make_flightgear_http_aircraft(const std::string &name,
                                                             std::function<void(const std::string &)> warn) {
    const std::string prefix = "flightgear-http";
    if (name.compare(0, prefix.size(), prefix) != 0) return nullptr;
    std::string rest = name.substr(prefix.size());
    std::string host = "127.0.0.1";
    std::string port_text;
    if (!rest.empty()) {
        if (rest[0] != ':') return nullptr;
        rest.erase(0, 1);
        const size_t colon = rest.rfind(':');
        if (colon != std::string::npos) {
            host = rest.substr(0, colon);
            port_text = rest.substr(colon + 1);
        } else if (!rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos) {
            port_text = rest;
        } else {
            host = rest;
        }
        if (host.empty()) throw HostError("flightgear-http: no host before ':" + port_text + "'");
    }
    long port = FlightGearHttpAircraft::kDefaultPort;
    if (!port_text.empty() || (!rest.empty() && rest.back() == ':')) {
        char *end = nullptr;
        port = std::strtol(port_text.c_str(), &end, 10);
        if (port_text.empty() || *end != '\0' || port < 1 || port > 65535)
            throw HostError("flightgear-http: '" + port_text + "' is not a port (1 to 65535: FlightGear's --httpd)");
    }
    auto model = std::make_unique<FlightGearHttpAircraft>(host, uint16_t(port), std::move(warn));
    if (const char *record = std::getenv("PANEL_HOST_FLIGHTGEAR_RECORD"); record && *record) model->record_to(record);
    return model;
}

}  // namespace host
