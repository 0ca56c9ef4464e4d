// The FlightGear web-server link against a stand-in FlightGear on 127.0.0.1 (serve/stand_in_flightgear_http.h:
// its property WebSocket as FlightGear 2020.3 was seen to behave, forgetting the changes its rate
// limit holds back): the instruments follow FlightGear, connecting moves none of its controls,
// the panel's commands reach it and stay there without a stream of writes, the link lives through
// FlightGear's restart and says why while there is none, and what FlightGear lacks or garbles is
// named and counted. The panel and the stand-in step in lockstep: each waits (bounded) until the
// other's messages have arrived, so nothing depends on timing.
#include "flightgear_http_fixture.h"

#include "core/host_error.h"
#include "sim/aircraft_models.h"

namespace {

using namespace flightgear_http_fixture;
using host::FlightGearHttpAircraft;
using Type = host::StandInFlightGearHttp::Property::Type;

TEST_F(FlightGearHttp, InstrumentsFollowFlightGearAndConnectingMovesNothing) {
    connect();
    run(flightgear_fixture::kPoweredPanel);
    ASSERT_TRUE(eventually([&] { return fg.connections() == 1; }));
    frames(20);
    EXPECT_EQ(link->link(), host::FedAircraft::Link::Live) << link->status();
    EXPECT_NE(link->status().find("FlightGear live"), std::string::npos) << link->status();
    EXPECT_NEAR(token(host::token::kIndicatedAirspeed), 100, 1e-6);
    EXPECT_NEAR(token(host::token::kIndicatedAltitude), 3000 * 0.3048, 1e-6);
    EXPECT_NEAR(token(host::token::kMagneticHeading), 270, 1e-6);
    EXPECT_NEAR(token(host::token::kEngineRpm), 2300, 1e-6);
    EXPECT_NEAR(token(host::token::kBank), 350, 1e-6);
    // The panel took FlightGear's positions and set nothing.
    EXPECT_NEAR(token(host::token::kThrottleLever), 0.7 * 16384, 1);
    EXPECT_NEAR(number("token 76"), 30.05, 1e-6) << "the altimeter setting";
    EXPECT_EQ(all_sets(), 0);
    EXPECT_TRUE(fg.listened().count("/engines/engine/rpm"));
    EXPECT_FALSE(fg.has("/autopilot/settings/heading-bug-deg")) << "no listener made a property FlightGear lacks";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("FlightGear has no /autopilot/settings/heading-bug-deg"), std::string::npos) << warnings[0];

    // FlightGear's flight moves on: the panel follows within a frame or two of its changes,
    // and holds still while nothing changes (the sweeps keep the link live).
    for (int i = 0; i < 60; ++i) {
        fg.set("/engines/engine/rpm", 2300 + 10 * i);
        frames(1);
    }
    EXPECT_NEAR(token(host::token::kEngineRpm), 2890, 10.01);
    frames(60);
    EXPECT_NEAR(token(host::token::kEngineRpm), 2890, 1e-6) << "the last change, even if the listener missed it";
    EXPECT_EQ(link->link(), host::FedAircraft::Link::Live);
    EXPECT_EQ(all_sets(), 0);
}

TEST_F(FlightGearHttp, CommandsReachFlightGearAndStay) {
    connect();
    run(flightgear_fixture::kPoweredPanel);
    frames(20);
    run("throttle 0.5\nclick Magneto_switch 40 100\ncontrol flaps 0.5\n");
    frames(54);
    EXPECT_NEAR(fg.get("/controls/engines/current-engine/throttle"), 0.5, 1e-9);
    EXPECT_NEAR(fg.get("/controls/engines/engine/throttle"), 0.5, 1e-9);
    EXPECT_EQ(fg.get("/controls/switches/magnetos"), 2) << "both to left: one click";
    EXPECT_EQ(fg.get("/controls/engines/engine/magnetos"), 2);
    EXPECT_NEAR(fg.get("/controls/flight/flaps"), 0.5, 1e-9);
    // Settled: a write or two, not one a frame, though FlightGear forgets some of the changes
    // it should tell.
    EXPECT_LE(sets_of("/controls/engines/current-engine/throttle"), 2);
    EXPECT_LE(sets_of("/controls/switches/magnetos"), 2);
    EXPECT_EQ(sets_of("/controls/gear/brake-left"), 0) << "a control the pilot did not move stays FlightGear's";

    // FlightGear moves a control the panel commands: the panel's position comes back; one it
    // does not, the panel takes.
    const size_t before = fg.requests_handled().size();
    fg.set("/controls/engines/current-engine/throttle", 0.9);
    fg.set("/controls/flight/elevator-trim", -0.2);
    frames(36);
    EXPECT_NEAR(fg.get("/controls/engines/current-engine/throttle"), 0.5, 1e-9);
    EXPECT_GE(sets_of("/controls/engines/current-engine/throttle", before), 1);
    EXPECT_NEAR(fg.get("/controls/flight/elevator-trim"), -0.2, 1e-9);
    EXPECT_NEAR(token(host::token::kElevatorTrim), -0.2 * 16384, 1);
    EXPECT_EQ(sets_of("/controls/flight/elevator-trim"), 0);
}

TEST_F(FlightGearHttp, TakeControlsWritesOnlyWhatFlightGearHasAsItsTypesHaveIt) {
    fg.remove("/controls/engines/current-engine/mixture");
    connect();
    run(flightgear_fixture::kPoweredPanel);
    link->take_all_controls();
    frames(20);
    const std::string mixture = "/controls/engines/engine/mixture";
    EXPECT_GE(sets_of(mixture), 1);
    EXPECT_FALSE(fg.has("/controls/engines/current-engine/mixture")) << "nothing set, nothing made";
    EXPECT_GE(sets_of("/controls/lighting/landing-lights"), 1);
    for (const std::string &r : fg.requests_handled())
        if (r.find("\"set\",\"node\":\"/controls/lighting/landing-lights\"") != std::string::npos) {
            EXPECT_TRUE(r.find("\"value\":true") != std::string::npos || r.find("\"value\":false") != std::string::npos) << r;
        }
    EXPECT_NE(warnings.back().find("/controls/engines/current-engine/mixture"), std::string::npos);
}

TEST_F(FlightGearHttp, FlightGearRestartedIsListenedToAgain) {
    connect();
    run(flightgear_fixture::kPoweredPanel);
    frames(20);
    ASSERT_EQ(link->link(), host::FedAircraft::Link::Live);
    fg.restart();
    fg.set("/engines/engine/rpm", 1000);
    // The panel notices the closed connection and holds, then rests; the socket's thread
    // connects again (within about a second).
    ASSERT_TRUE(eventually([&] {
        host.frame();
        return link->status().find("closed") != std::string::npos;
    })) << link->status();
    for (int i = 0; i < 40; ++i) host.frame();
    EXPECT_EQ(link->link(), host::FedAircraft::Link::Lost);
    EXPECT_EQ(token(host::token::kEngineRpm), 0) << "at rest";
    ASSERT_TRUE(eventually([&] { return fg.connections() == 2 && link->socket().connections() == 2; }));
    frames(20);
    EXPECT_EQ(link->link(), host::FedAircraft::Link::Live) << link->status();
    EXPECT_NEAR(token(host::token::kEngineRpm), 1000, 1e-6);
    EXPECT_TRUE(fg.listened().count("/engines/engine/rpm")) << "the listeners made again";
}

TEST_F(FlightGearHttp, GarbledMessagesAreCountedAndDropped) {
    connect();
    run(flightgear_fixture::kPoweredPanel);
    frames(10);
    for (const char *bad : {"not json", R"({"path":"/engines/engine/rpm","value":"lots"})", R"({"path":"/sim/aircraft","value":1})"}) {
        fg.write(bad);
        fg.write(bad);
    }
    frames(3);
    EXPECT_EQ(link->dropped_total(), 6u);
    EXPECT_NE(link->status().find("6 dropped"), std::string::npos) << link->status();
    EXPECT_NEAR(token(host::token::kEngineRpm), 2300, 1e-6);
    EXPECT_EQ(link->link(), host::FedAircraft::Link::Live);
    EXPECT_EQ(warnings.size(), 4u) << "what is missing, and the first of each kind";
}

TEST(FlightGearHttpLink, SaysWhyThereIsNoFlightGear) {
    // A port of this process's that nothing listens on.
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor taken(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const uint16_t port = taken.local_endpoint().port();
    taken.close();
    std::vector<std::string> warnings;
    FlightGearHttpAircraft link("127.0.0.1", port, [&](const std::string &w) { warnings.push_back(w); });
    host::TokenStore tokens;
    EXPECT_NE(link.status().find("waiting"), std::string::npos);
    ASSERT_TRUE(eventually([&] {
        link.step(tokens);
        return !warnings.empty();
    }));
    EXPECT_NE(link.status().find("cannot connect to 127.0.0.1:" + std::to_string(port)), std::string::npos) << link.status();
    EXPECT_NE(warnings[0].find("trying again every second"), std::string::npos) << warnings[0];
}

TEST(FlightGearHttpLink, NamesGiveTheAddress) {
    const std::pair<const char *, const char *> good[] = {
        {"flightgear-http", "127.0.0.1:8080"},
        {"flightgear-http:9090", "127.0.0.1:9090"},
        {"flightgear-http:localhost", "localhost:8080"},
        {"flightgear-http:127.0.0.2:5401", "127.0.0.2:5401"},
    };
    for (const auto &[name, address] : good) {
        auto model = host::make_flightgear_http_aircraft(name, [](const std::string &) {});
        ASSERT_TRUE(model) << name;
        EXPECT_EQ(dynamic_cast<FlightGearHttpAircraft &>(*model).socket().address(), address) << name;
        EXPECT_STREQ(model->name(), "flightgear-http");
    }
    for (const char *name : {"flightgear-http:localhost:x", "flightgear-http::80", "flightgear-http:localhost:0",
                             "flightgear-http:localhost:", "flightgear-http:localhost:65536"})
        EXPECT_THROW(host::make_flightgear_http_aircraft(name, [](const std::string &) {}), host::HostError) << name;
    EXPECT_FALSE(host::make_flightgear_http_aircraft("flightgear-httpd", [](const std::string &) {}));
    EXPECT_FALSE(host::make_flightgear_http_aircraft("flightgear:5500", [](const std::string &) {}));
    // The name scripts and the command line give: the web-server link, the UDP link beside it.
    EXPECT_TRUE(dynamic_cast<FlightGearHttpAircraft *>(host::make_aircraft("flightgear-http:9090").get()));
    const auto udp = host::make_aircraft("flightgear:" + std::to_string(flightgear_fixture::test_port(5)));
    EXPECT_TRUE(udp && !dynamic_cast<FlightGearHttpAircraft *>(udp.get()));
    EXPECT_FALSE(host::make_aircraft("flightgear-httpd"));
}

}  // namespace
