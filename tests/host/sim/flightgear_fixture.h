// flightgear_fixture.h - the FlightGear link's tests: a UDP peer, the link in a host, and a
// fake FlightGear beside it, exchanging a frame at a time.
#pragma once

#include "fake_flightgear.h"
#include "sim/flightgear_aircraft.h"
#include "host_fixture.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace flightgear_fixture {

using host::FlightGearAircraft;

inline const char *const kGoodLine =
    "12.500,100.000,3000.00,2990.00,500.00,2.000,-10.000,270.000,-1.0000,0.0500,1.0500,2300.0,24.000,180.00,60.00,"
    "350.00,40.000,0.700,0.000,29.920";

// A port of this test process's own, so that parallel runs do not meet.
inline uint16_t test_port(int offset = 0) { return uint16_t(20000 + (getpid() * 4 + offset) % 20000); }

class UdpPeer {
public:
    explicit UdpPeer(uint16_t bind_port = 0) : socket_(::socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(bind_port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr *>(&a), sizeof a);
        timeval timeout{1, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~UdpPeer() { ::close(socket_); }
    uint16_t port() const {
        sockaddr_in a{};
        socklen_t size = sizeof a;
        ::getsockname(socket_, reinterpret_cast<sockaddr *>(&a), &size);
        return ntohs(a.sin_port);
    }
    void send(uint16_t port, const std::string &data) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(socket_, data.data(), data.size(), 0, reinterpret_cast<sockaddr *>(&a), sizeof a);
    }
    // One datagram that has arrived, or "" when none has.
    std::string receive_now() {
        char buffer[2048];
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        return n < 0 ? "" : std::string(buffer, size_t(n));
    }

private:
    int socket_;
};

// The default panel powered, the gyros uncaged.
inline const char *const kPoweredPanel =
    "panel " PANEL_SOURCE_DIR "/panels/default.cfg\nframe 2\n"
    "click AZS_Pult 45 10\nclick AZS_Pult 75 10\nclick AZS_Pult 105 10\nclick AZS_Pult 165 10\n"
    "click AttAGK_47 280 150\nframe 2\n";

inline std::vector<host::FlightGearFeed> read_recording() {
    std::vector<host::FlightGearFeed> feeds;
    std::ifstream csv(PANEL_SOURCE_DIR "/tests/host/sim/data/flightgear_flight.csv");
    std::string line;
    std::getline(csv, line);  // the header
    while (std::getline(csv, line)) {
        host::DatagramFault fault{};
        if (auto f = host::parse_feed(line.data(), line.size(), std::nullopt, fault)) feeds.push_back(*f);
    }
    return feeds;
}

class FlightGearLink : public HostFixture {
protected:
    void SetUp() override {
        trace.keep_for_checks(false);
        auto model = std::make_unique<FlightGearAircraft>("127.0.0.1", port, [this](const std::string &w) { warnings.push_back(w); });
        flightgear = model.get();
        host.set_aircraft(std::move(model));
    }
    double token(uint32_t n) { return host.tokens().get(n); }
    // Sends one datagram to the link and waits (a second at most) until it is there to read:
    // loopback may hand it over after sendto returns on a busy machine, and the frame after it
    // must find it.
    void send_to_link(const std::string &datagram) {
        peer.send(port, datagram);
        pollfd ready{flightgear->udp().socket(), POLLIN, 0};
        ::poll(&ready, 1, 1000);
    }

    uint16_t port = test_port();
    std::vector<std::string> warnings;
    FlightGearAircraft *flightgear = nullptr;
    UdpPeer peer;
};

// FlightGear with the shipped protocol files, in flight: the panel's link beside it.
class FlightGearControls : public FlightGearLink {
protected:
    void SetUp() override {
        FlightGearLink::SetUp();
        // The flight of kGoodLine, in the feed's order.
        std::istringstream good(kGoodLine);
        std::string value;
        for (const auto &chunk : fg.output()) {
            if (!std::getline(good, value, ',')) break;
            fg[chunk.node] = std::stod(value);
        }
        fg["/controls/engines/engine/throttle"] = fg["/controls/engines/current-engine/throttle"] = 0.7;
        fg["/controls/engines/engine/mixture"] = fg["/controls/engines/current-engine/mixture"] = 0.9;
        fg["/controls/engines/engine/magnetos"] = fg["/controls/switches/magnetos"] = 3;
        fg["/controls/flight/flaps"] = 0.25;
        fg["/controls/flight/elevator-trim"] = 0.1;
        fg["/controls/flight/rudder-trim"] = -0.05;
        fg["/controls/lighting/landing-lights"] = 1;
        fg["/controls/switches/master-bat"] = 1;
        fg["/consumables/fuel/tank[0]/selected"] = fg["/consumables/fuel/tank[1]/selected"] = 1;
        fg["/autopilot/settings/heading-bug-deg"] = 123;
        fg["/instrumentation/altimeter/setting-inhg"] = 30.05;
    }

    // How FlightGear takes the lines: `reading` off, it is busy and they are returned unread;
    // else it reads what has arrived every `read_every` frames, and every `lose_every`th line is
    // lost on the way (0: none).
    struct Conditions {
        bool reading = true;
        int read_every = 1, lose_every = 0;
    };
    // Frames of the exchange: FlightGear's feed in, the panel's frame, its command lines read
    // and applied as `conditions` say, then the c172p's own rules if `c172p` is set, then
    // `each_frame`. Returns the lines received.
    std::vector<std::string> exchange(int frames, Conditions conditions, const std::function<void()> &each_frame = {}) {
        std::vector<std::string> lines;
        for (int i = 0; i < frames; ++i) {
            fg["/sim/time/elapsed-sec"] += 1.0 / 18;
            peer.send(port, fg.feed_line());
            host.frame();
            for (std::string line; !(line = fg_input.receive_now()).empty();) {
                lines.push_back(line);
                ++lines_sent;
                if (conditions.lose_every > 0 && lines_sent % conditions.lose_every == 0) continue;
                if (conditions.reading) waiting.push_back(line);
            }
            if (++frames_run % conditions.read_every == 0) {
                for (const std::string &line : waiting) fg.apply(line);
                waiting.clear();
            }
            if (c172p) {
                // The c172p recomputes these from the properties it reads, every frame.
                fg["/controls/engines/engine/throttle"] = fg["/controls/engines/current-engine/throttle"];
                fg["/controls/engines/engine/mixture"] = fg["/controls/engines/current-engine/mixture"];
                fg["/controls/engines/engine/magnetos"] = fg["/controls/switches/magnetos"];
                fg["/controls/engines/engine/starter"] = fg["/controls/switches/starter"] && fg["/controls/switches/master-bat"];
            }
            if (each_frame) each_frame();
        }
        return lines;
    }
    std::vector<std::string> exchange(int frames, bool reading = true) {
        Conditions c;
        c.reading = reading;
        return exchange(frames, c);
    }
    // The sum of one field over command lines (by its chunk name in panelcontrols.xml).
    double sum_of(const std::vector<std::string> &lines, const std::string &name) {
        size_t index = 0;
        while (index < fg.input().size() && fg.input()[index].name != name) ++index;
        double sum = 0;
        for (const std::string &line : lines) {
            std::istringstream in(line);
            std::string field;
            for (size_t i = 0; i <= index; ++i) std::getline(in, field, ',');
            sum += std::stod(field);
        }
        return sum;
    }

    FakeFlightGear fg{PANEL_SOURCE_DIR "/flightgear/panelfeed.xml", PANEL_SOURCE_DIR "/flightgear/panelcontrols.xml"};
    UdpPeer fg_input{uint16_t(port + 1)};
    bool c172p = false;
    std::vector<std::string> waiting;  // lines arrived, not yet read
    long lines_sent = 0, frames_run = 0;
};

}  // namespace flightgear_fixture
