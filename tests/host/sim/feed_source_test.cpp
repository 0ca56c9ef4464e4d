// The FlightGear link follows one source: another sender's datagrams are counted, dropped and
// the sender named (stderr and the window title); a source silent for the lost time gives way
// to another; a source given by address is the only one taken.
#include "flightgear_fixture.h"
#include "core/host_error.h"

#include <algorithm>

namespace {

using namespace flightgear_fixture;

std::string line_with_airspeed(int knots, double t) {
    std::string l = kGoodLine;
    l.replace(l.find(',') + 1, 7, std::to_string(knots) + ".000");
    char time[16];
    std::snprintf(time, sizeof time, "%.3f", t);
    return l.replace(0, l.find(','), time);
}

TEST_F(FlightGearLink, ASecondSenderIsDroppedNamedAndCountedUntilTheFirstFallsSilent) {
    UdpPeer second;
    for (int i = 0; i < 36; ++i) {
        peer.send(port, line_with_airspeed(100, 12.5 + i / 18.0));
        second.send(port, line_with_airspeed(200, 500 + i / 18.0));
        host.frame();
    }
    EXPECT_NEAR(token(61), 100, 1e-9) << "the first sender's airspeed";
    const std::string name = "127.0.0.1:" + std::to_string(second.port());
    EXPECT_EQ(flightgear->udp().source().others_dropped(), 36u);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), [&](const std::string &w) { return w.find(name) != std::string::npos; }), 1)
        << "named once";
    EXPECT_NE(flightgear->status().find("ignoring " + name + " (36 datagrams)"), std::string::npos) << flightgear->status();
    EXPECT_EQ(flightgear->udp().dropped_total(), 0u) << "not counted as bad datagrams";
    // The first falls silent: the second is still refused until the lost time has passed.
    for (int i = 0; i < 35; ++i) {
        second.send(port, line_with_airspeed(200, 510 + i / 18.0));
        host.frame();
    }
    EXPECT_NEAR(token(61), 100, 1e-9) << "held: the first is not lost yet";
    for (int i = 0; i < 3; ++i) {
        second.send(port, line_with_airspeed(201, 520 + i / 18.0));
        host.frame();
    }
    EXPECT_EQ(flightgear->link(), FlightGearAircraft::Link::Live);
    EXPECT_NEAR(token(61), 201, 1e-9) << "the second is followed now";
    EXPECT_NE(warnings.back().find("the feed follows " + name), std::string::npos) << warnings.back();
    // And the first, back, is now the other one.
    peer.send(port, line_with_airspeed(100, 13.0));
    host.frame();
    EXPECT_NEAR(token(61), 201, 1e-9);
}

// flightgear:ADDRESS:PORT@SOURCE:PORT takes that sender only, even when another speaks first; its
// commands go to the source's address; `take-controls` in a script takes every control.
TEST_F(FlightGearLink, AGivenSourceIsTheOnlyOneTaken) {
    UdpPeer source;
    const uint16_t own = test_port(1);
    run("aircraft flightgear:127.0.0.1:" + std::to_string(own) + "@127.0.0.1:" + std::to_string(source.port()) +
        " take-controls\n");
    auto *link = dynamic_cast<FlightGearAircraft *>(&host.aircraft());
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->taken(host::SharedControl::Throttle));
    peer.send(own, line_with_airspeed(150, 12.5));
    host.frame();
    EXPECT_EQ(link->link(), FlightGearAircraft::Link::Waiting) << "another sender, first to speak";
    source.send(own, line_with_airspeed(90, 12.5));
    host.frame();
    EXPECT_EQ(link->link(), FlightGearAircraft::Link::Live);
    EXPECT_NEAR(token(61), 90, 1e-9);
    EXPECT_EQ(link->udp().source().others_dropped(), 1u);
    for (const char *bad : {"flightgear:5500@nowhere", "flightgear:5500@127.0.0.1:x", "flightgear:5500@127.0.0.1:70000"})
        EXPECT_THROW(host::make_flightgear_aircraft(bad, [](const std::string &) {}), host::HostError) << bad;
    run("aircraft default take-controls\n", 2);
}

}  // namespace
