// The FlightGear link: datagrams refused by kind; the recorded flight replayed over UDP moves
// the panel's needles to the recorded values; silence holds, then rests; the panel's commands
// reach FlightGear's side as its input line.
#include "flightgear_aircraft.h"
#include "host_fixture.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace {

using host::DatagramFault;
using host::FlightGearAircraft;

const char *const kGoodLine =
    "12.500,100.000,3000.00,2990.00,500.00,2.000,-10.000,270.000,-1.0000,0.0500,1.0500,2300.0,24.000,180.00,60.00,"
    "350.00,40.000,0.700,0.000,29.920";

// A port of this test process's own, so that parallel runs do not meet.
uint16_t test_port(int offset = 0) { return uint16_t(20000 + (getpid() * 4 + offset) % 20000); }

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
    void send(uint16_t port, const std::string &data) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(socket_, data.data(), data.size(), 0, reinterpret_cast<sockaddr *>(&a), sizeof a);
    }
    std::string receive_latest() {
        std::string last;
        char buffer[2048];
        for (;;) {
            ssize_t n = ::recv(socket_, buffer, sizeof buffer, last.empty() ? 0 : MSG_DONTWAIT);
            if (n < 0) return last;
            last.assign(buffer, size_t(n));
        }
    }

private:
    int socket_;
};

TEST(FlightGearFeed, RefusesEachKindOfBadDatagram) {
    DatagramFault fault{};
    ASSERT_TRUE(host::parse_feed(kGoodLine, std::strlen(kGoodLine), std::nullopt, fault));
    const std::string good = kGoodLine;
    struct Case {
        std::string datagram;
        DatagramFault fault;
    };
    const Case cases[] = {
        {std::string("\x01\x02\xff binary", 10), DatagramFault::NotText},
        {std::string(2000, '1'), DatagramFault::TooLong},
        {"1,2,3,4,5", DatagramFault::FieldCount},
        {good + ",1", DatagramFault::FieldCount},
        {"nan" + good.substr(good.find(',')), DatagramFault::NotANumber},
        {good.substr(0, good.find(',') + 1) + "inf" + good.substr(good.find(',', good.find(',') + 1)), DatagramFault::NotANumber},
        {good.substr(0, good.find(',') + 1) + good.substr(good.find(',', good.find(',') + 1)), DatagramFault::NotANumber},
        {"hello, world", DatagramFault::NotANumber},
    };
    for (const Case &c : cases) {
        DatagramFault got{};
        EXPECT_FALSE(host::parse_feed(c.datagram.data(), c.datagram.size(), std::nullopt, got)) << c.datagram.substr(0, 40);
        EXPECT_EQ(got, c.fault) << c.datagram.substr(0, 40);
    }
    // Older than the last one taken: late; a time back near 0 is FlightGear started again.
    EXPECT_FALSE(host::parse_feed(kGoodLine, std::strlen(kGoodLine), 13.0, fault));
    EXPECT_EQ(fault, DatagramFault::OutOfOrder);
    const std::string restart = "0.100" + good.substr(good.find(','));
    EXPECT_TRUE(host::parse_feed(restart.data(), restart.size(), 13.0, fault));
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

    uint16_t port = test_port();
    std::vector<std::string> warnings;
    FlightGearAircraft *flightgear = nullptr;
    UdpPeer peer;
};

TEST_F(FlightGearLink, BadDatagramsAreCountedDroppedAndReportedOnce) {
    peer.send(port, kGoodLine);
    host.frame();
    EXPECT_EQ(flightgear->link(), FlightGearAircraft::Link::Live);
    EXPECT_NEAR(token(61), 100, 1e-9);
    for (int i = 0; i < 3; ++i) peer.send(port, "garbage");
    peer.send(port, "1,2,3");
    host.frame();
    EXPECT_EQ(flightgear->udp().dropped(DatagramFault::NotANumber), 3u);
    EXPECT_EQ(flightgear->udp().dropped(DatagramFault::FieldCount), 1u);
    EXPECT_EQ(warnings.size(), 2u) << "one warning per kind";
    EXPECT_NEAR(token(61), 100, 1e-9) << "the last good line still shows";
}

// One datagram far ahead in time cannot lock the link out: it is dropped as a kind of its own,
// and a first datagram that was the bad one is left behind after a few consistent genuine ones.
TEST_F(FlightGearLink, ATimeFarAheadCannotLockTheLinkOut) {
    auto line = [](const std::string &t, int ias) {
        std::string l = kGoodLine;
        l.replace(0, l.find(','), t);
        return l.replace(l.find(',') + 1, 7, std::to_string(ias));
    };
    struct Case {
        std::vector<std::pair<std::string, int>> datagrams;  // time, airspeed; one a frame
        int shown;                                           // the airspeed shown at the end
        uint64_t far_ahead, older;
    } cases[] = {
        {{{"12.5", 100}, {"86400", 999}, {"12.6", 101}, {"12.7", 102}}, 102, 1, 0},
        {{{"12.5", 100}, {"1e9", 999}, {"12.6", 101}}, 101, 1, 0},
        {{{"12.5", 100}, {"1e308", 999}, {"12.6", 101}}, 101, 1, 0},
        {{{"1e9", 999}, {"12.6", 101}, {"12.7", 102}, {"12.8", 103}, {"12.9", 104}}, 104, 0, 2},
        // A late datagram among good ones is still dropped, not followed.
        {{{"12.5", 100}, {"12.6", 101}, {"12.55", 555}, {"12.7", 102}}, 102, 0, 1},
        // FlightGear's time really jumped: followed after three consistent datagrams.
        {{{"12.5", 100}, {"500", 201}, {"500.1", 202}, {"500.2", 203}}, 203, 2, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const uint16_t own_port = test_port(2);
        host.set_aircraft(std::make_unique<host::NoAircraft>());
        auto model = std::make_unique<FlightGearAircraft>("127.0.0.1", own_port, [](const std::string &) {});
        FlightGearAircraft *link = model.get();
        host.set_aircraft(std::move(model));
        for (auto &[t, ias] : c.datagrams) {
            peer.send(own_port, line(t, ias));
            host.frame();
        }
        EXPECT_NEAR(token(61), c.shown, 1e-9) << "case " << i;
        EXPECT_EQ(link->udp().dropped(DatagramFault::FarAhead), c.far_ahead) << "case " << i;
        EXPECT_EQ(link->udp().dropped(DatagramFault::OutOfOrder), c.older) << "case " << i;
    }
}

// A script that selects the same link twice gets it: the old link gives up the port first.
TEST_F(FlightGearLink, TheSameLinkCanBeSelectedAgain) {
    const std::string link = "aircraft flightgear:127.0.0.1:" + std::to_string(test_port(3)) + "\n";
    run(link + link + "frame\n" + link);
}

TEST_F(FlightGearLink, SilenceHoldsTwoSecondsThenShowsTheAircraftAtRest) {
    peer.send(port, kGoodLine);
    host.frame();
    EXPECT_NEAR(token(390), 2300, 1e-9);
    for (int i = 0; i < 36; ++i) host.frame();
    EXPECT_NEAR(token(390), 2300, 1e-9) << "held for two seconds";
    host.frame();
    EXPECT_EQ(flightgear->link(), FlightGearAircraft::Link::Lost);
    EXPECT_EQ(token(390), 0);
    EXPECT_EQ(token(61), 0);
    EXPECT_NEAR(token(614), 0, 1e-9);
    std::string later = kGoodLine;
    later.replace(0, 6, "20.000");
    peer.send(port, later);
    host.frame();
    EXPECT_EQ(flightgear->link(), FlightGearAircraft::Link::Live);
    EXPECT_NEAR(token(390), 2300, 1e-9);
}

TEST_F(FlightGearLink, ThePanelsCommandsReachFlightGearAsItsInputLine) {
    UdpPeer flightgear_input(uint16_t(port + 1));
    run("place Orv_Zefa_V1_0!Magneto_switch 0 0\nframe\n"
        "click Magneto_switch 150 100\nclick Magneto_switch 150 100\nclick Magneto_switch 150 100\nthrottle 0.5\nframe 2\n");
    const std::string line = flightgear_input.receive_latest();
    ASSERT_FALSE(line.empty()) << "nothing reached FlightGear's input port";
    // throttle, mixture, magnetos, starter, ...
    double throttle = 0, mixture = 0;
    int magnetos = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%d", &throttle, &mixture, &magnetos), 3) << line;
    EXPECT_NEAR(throttle, 0.5, 1e-4);
    EXPECT_EQ(magnetos, 3);
}

// The recording replayed through the real modules: after powering the panel and uncaging the
// gyros, each needle that shows a host value reads the recorded value within half a minor
// division of its scale (1% of its span where it has no minor marks).
TEST_F(FlightGearLink, TheRecordedFlightMovesTheNeedlesToTheRecordedValues) {
    run("panel " PANEL_SOURCE_DIR "/panels/default.cfg\nframe 2\n"
        "click AZS_Pult 45 10\nclick AZS_Pult 75 10\nclick AZS_Pult 105 10\nclick AZS_Pult 165 10\n"
        "click AttAGK_47 280 150\nframe 2\n");
    std::ifstream csv(PANEL_SOURCE_DIR "/tests/host/sim/data/flightgear_flight.csv");
    ASSERT_TRUE(csv) << "the recording is missing";
    std::string line;
    std::getline(csv, line);  // the header
    int compared = 0, n = 0;
    auto angle_diff = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
    while (std::getline(csv, line)) {
        peer.send(port, line);
        host.frame();
        host::DatagramFault fault{};
        auto f = host::parse_feed(line.data(), line.size(), std::nullopt, fault);
        ASSERT_TRUE(f) << line;
        if (++n % 90 != 0 || f->ias_kt < 1) continue;  // every 5 s, once FlightGear is flying
        SCOPED_TRACE("t = " + std::to_string(f->t));
        ++compared;
        EXPECT_NEAR(number("value AirSpeed 3"), std::clamp(f->ias_kt * 1.852, 0.0, 450.0), 5);
        const double alt_m = f->alt_ft * 0.3048;
        EXPECT_LT(angle_diff(number("value Altimeter 14"), std::fmod(std::trunc(alt_m), 1000) * 0.36 - 90), 3.6);
        const double vs = std::clamp(f->vs_fpm * 0.00508, -10.0, 10.0);
        EXPECT_NEAR(number("value Variometr 3"), vs * 18 - 180, 9);
        std::istringstream disc(print("value AttAGK_47 4"));
        double dx, dy, rotation;
        disc >> dx >> dy >> rotation;
        EXPECT_LT(angle_diff(rotation, f->roll_deg), 3.6);
        EXPECT_NEAR(number("value AttAGK_47 6"), std::clamp(f->turn_rate * 375, -999.0, 999.0), 20);
        EXPECT_NEAR(number("value AttAGK_47 15"), std::clamp(f->slip * 100, -127.0, 127.0), 2.54);
        std::istringstream card(print("value GIK 1"));
        double cx, cy, heading;
        card >> cx >> cy >> heading;
        EXPECT_LT(angle_diff(heading, f->hdg_mag_deg), 2.5);
        EXPECT_NEAR(number("value RPM 3"), std::clamp(f->rpm, 0.0, 10000.0) * 0.036 - 90, 3.6);
        EXPECT_NEAR(number("value ManPress 3"), std::clamp(f->mp_inhg * 25.4, 300.0, 1600.0), 25);
    }
    EXPECT_GT(compared, 40) << "about four minutes of flight, every five seconds";
    EXPECT_EQ(flightgear->udp().dropped_total(), 0u);
}

}  // namespace
