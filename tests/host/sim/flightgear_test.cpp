// The FlightGear link: datagrams refused by kind; the recorded flight replayed over UDP moves
// the panel's needles to the recorded values and the turn needle with the heading's own rate of
// change; silence holds, then rests; connecting takes FlightGear's controls without moving them,
// and a control the pilot moves on the panel reaches FlightGear's side and stays.
#include "flightgear_fixture.h"
#include "horizon_reading.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using host::DatagramFault;
using namespace flightgear_fixture;

TEST(FlightGearFeed, RefusesEachKindOfBadDatagram) {
    DatagramFault fault{};
    auto flight_only = host::parse_feed(kGoodLine, std::strlen(kGoodLine), std::nullopt, fault);
    ASSERT_TRUE(flight_only);
    EXPECT_FALSE(flight_only->has_controls) << "older protocol files and recordings: the flight alone";
    const std::string good = kGoodLine;
    std::string with_controls = good;
    for (size_t i = 1; i <= host::kControlFields; ++i) {
        with_controls += ',';
        with_controls += std::to_string(i);
    }
    auto both = host::parse_feed(with_controls.data(), with_controls.size(), std::nullopt, fault);
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->has_controls);
    EXPECT_EQ(both->inhg, 29.92);
    EXPECT_EQ(both->controls.commands_read, 1);
    EXPECT_EQ(both->controls.tank_right, double(host::kControlFields));
    EXPECT_EQ(both->control_fields, host::kControlFields);
    // A feed of the earlier protocol file, without the battery and the tanks.
    const std::string earlier = with_controls.substr(0, with_controls.find(",22,"));
    auto older = host::parse_feed(earlier.data(), earlier.size(), std::nullopt, fault);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->control_fields, host::kEarlierControlFields);
    EXPECT_EQ(older->controls.heading_bug, 21);
    struct Case {
        std::string datagram;
        DatagramFault fault;
    };
    const Case cases[] = {
        {std::string("\x01\x02\xff binary", 10), DatagramFault::NotText},
        {std::string(2000, '1'), DatagramFault::TooLong},
        {"1,2,3,4,5", DatagramFault::FieldCount},
        {good + ",1", DatagramFault::FieldCount},
        {with_controls + ",1", DatagramFault::FieldCount},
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


TEST_F(FlightGearLink, BadDatagramsAreCountedDroppedAndReportedOnce) {
    send_to_link(kGoodLine);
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
    send_to_link(kGoodLine);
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
    send_to_link(later);
    host.frame();
    EXPECT_EQ(flightgear->link(), FlightGearAircraft::Link::Live);
    EXPECT_NEAR(token(390), 2300, 1e-9);
}

// The recording replayed through the real modules: after powering the panel and uncaging the
// gyros, each needle that shows a host value reads the recorded value within half a minor
// division of its scale (1% of its span where it has no minor marks).
TEST_F(FlightGearLink, TheRecordedFlightMovesTheNeedlesToTheRecordedValues) {
    run(kPoweredPanel);
    std::ifstream csv(PANEL_SOURCE_DIR "/tests/host/sim/data/flightgear_flight.csv");
    ASSERT_TRUE(csv) << "the recording is missing";
    std::string line;
    std::getline(csv, line);  // the header
    int compared = 0, n = 0;
    auto angle_diff = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
    while (std::getline(csv, line)) {
        send_to_link(line);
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

// The recording replayed to the attitude indicator alone, its picture read at every banked or
// pitched moment: a left bank in the recording tilts the horizon's left end up on the screen, a
// nose above the horizon puts the horizon below the miniature aircraft, each by the recorded
// amount.
TEST_F(FlightGearLink, TheRecordedAttitudeShowsOnTheHorizonTheWayItWasFlown) {
    run("place Orv_Zefa_V1_0!AttAGK_47 0 0\nplace Orv_Zefa_V1_0!AZS_Pult 0 320\nplace Orv_Zefa_V1_0!Generator 250 320\n"
        "frame\nclick AZS_Pult 45 10\nclick AZS_Pult 105 10\nclick AttAGK_47 280 150\nframe 2\n");
    host::Renderer renderer;
    std::ifstream csv(PANEL_SOURCE_DIR "/tests/host/sim/data/flightgear_flight.csv");
    ASSERT_TRUE(csv) << "the recording is missing";
    std::string line;
    std::getline(csv, line);  // the header
    int left_banks = 0, right_banks = 0, pitched = 0, n = 0;
    while (std::getline(csv, line)) {
        send_to_link(line);
        host.frame();
        if (++n % 18 != 0) continue;  // once a second
        host::DatagramFault fault{};
        auto f = host::parse_feed(line.data(), line.size(), std::nullopt, fault);
        ASSERT_TRUE(f) << line;
        if (f->ias_kt < 1) continue;
        renderer.render(*host.window(0));
        const auto h = horizon_reading::read(renderer.window(0));
        ASSERT_TRUE(h) << "t = " << f->t << ": no horizon to read";
        SCOPED_TRACE("t = " + std::to_string(f->t) + " roll " + std::to_string(f->roll_deg) + " pitch " +
                     std::to_string(f->pitch_deg));
        // The slope is the tangent of the bank shown (right end up positive); FlightGear's roll is
        // positive right wing down.
        const double shown_bank = std::atan(h->slope) * 180 / M_PI;
        EXPECT_NEAR(shown_bank, f->roll_deg, 3);
        if (f->roll_deg < -10) ++left_banks;
        if (f->roll_deg > 10) ++right_banks;
        // 2 px a degree of pitch, the horizon dropping as the nose comes up (152: level, at rest).
        const double drop = h->height - 152;
        EXPECT_NEAR(drop, 2 * f->pitch_deg, 2.5);
        if (std::fabs(f->pitch_deg) > 3) ++pitched;
    }
    EXPECT_GT(left_banks, 30) << "the recording's long left turn";
    EXPECT_GT(pitched, 0);
    EXPECT_EQ(flightgear->udp().dropped_total(), 0u);
}

// The turn needle against what the recording's own headings say: on every frame where the turn
// is inside the needle's scale (4 deg/s), the needle reads 250 a degree per second of the
// heading's change over the last two seconds, within the turn indicator's own lag.
TEST_F(FlightGearLink, TheTurnNeedleReadsTheHeadingsRateOfChange) {
    run(kPoweredPanel);
    const std::vector<host::FlightGearFeed> feeds = read_recording();
    ASSERT_GT(feeds.size(), 4000u) << "the recording is missing";
    constexpr size_t kWindow = 36;  // frames: two seconds
    std::vector<double> errors;
    for (size_t i = 0; i < feeds.size(); ++i) {
        char line[512];
        const host::FlightGearFeed &f = feeds[i];
        std::snprintf(line, sizeof line, "%.3f,%.3f,%.2f,%.2f,%.2f,%.3f,%.3f,%.3f,%.4f,%.4f,%.4f,%.1f,%.3f,%.2f,%.2f,%.2f,%.3f,%.3f,%.3f,%.3f",
                      f.t, f.ias_kt, f.alt_ft, f.agl_ft, f.vs_fpm, f.pitch_deg, f.roll_deg, f.hdg_mag_deg, f.turn_rate, f.slip, f.g,
                      f.rpm, f.mp_inhg, f.oil_temp_degf, f.oil_press_psi, f.cht_degf, f.fuel_gal, f.throttle, f.flaps, f.inhg);
        send_to_link(line);
        host.frame();
        // From 9 s on: FlightGear's turn gyro has come up to speed after its start in the air.
        if (i < kWindow || f.t < 9 || f.ias_kt < 1) continue;
        const host::FlightGearFeed &before = feeds[i - kWindow];
        const double rate = std::remainder(f.hdg_mag_deg - before.hdg_mag_deg, 360.0) / (f.t - before.t);
        if (std::fabs(rate) > 3.8) continue;
        const double needle = number("value AttAGK_47 6");
        SCOPED_TRACE("t = " + std::to_string(f.t));
        EXPECT_NEAR(needle, 250 * rate, 120) << "heading changing " << rate << " deg/s";
        errors.push_back(std::fabs(needle - 250 * rate));
    }
    ASSERT_GT(errors.size(), 80u) << "the recording turns gently for some five seconds";
    std::sort(errors.begin(), errors.end());
    EXPECT_LT(errors[errors.size() / 2], 50) << "the median frame";
}


TEST_F(FlightGearControls, TheProtocolFilesShareTheControlsInOneOrder) {
    const auto &in = fg.input(), &out = fg.output();
    ASSERT_EQ(out.size(), host::kFeedFields + host::kControlFields);
    // The line number the panel sends is the number FlightGear reports.
    EXPECT_EQ(in.front().node, out[host::kFeedFields].node);
    // Every commanded property is one the feed reports, so the panel knows its present value.
    for (const auto &chunk : in) {
        bool reported = false;
        for (const auto &o : out) reported |= o.node == chunk.node;
        EXPECT_TRUE(reported) << chunk.node;
        if (&chunk != &in.front()) {
            EXPECT_TRUE(chunk.relative) << chunk.node << ": a change, not a position";
        }
    }
}

TEST_F(FlightGearControls, ConnectingTakesFlightGearsPositionsAndMovesNothing) {
    run("panel " PANEL_SOURCE_DIR "/panels/default.cfg\n");  // its gauges come up with the link
    const auto before = fg.properties;
    const auto lines = exchange(54);
    EXPECT_TRUE(lines.empty()) << "sent at connecting: " << lines.front();
    for (const auto &[node, value] : before)
        if (node != "/sim/time/elapsed-sec") {
            EXPECT_EQ(fg[node], value) << node;
        }
    // The panel shows FlightGear's positions as its own.
    EXPECT_NEAR(token(128), 0.7 * 16384, 1e-6);
    EXPECT_EQ(token(399), 1);
    EXPECT_EQ(token(400), 1);
    EXPECT_NEAR(token(76), 30.05, 1e-9);
    EXPECT_NEAR(token(318), 0.1 * 16384, 1);
    EXPECT_NEAR(host.aircraft().control(host::Control::Flaps), 0.25, 1e-9);

    // The pilot turns the ignition to "2" and pulls the throttle back: those two go, nothing else.
    run("click Magneto_switch 40 100\nthrottle 0.4\n");
    exchange(18);
    EXPECT_EQ(fg["/controls/engines/engine/magnetos"], 2);
    EXPECT_EQ(fg["/controls/switches/magnetos"], 2);
    EXPECT_NEAR(fg["/controls/engines/engine/throttle"], 0.4, 1e-4);
    EXPECT_NEAR(fg["/controls/engines/current-engine/throttle"], 0.4, 1e-4);
    for (const char *node : {"/controls/engines/engine/mixture", "/controls/flight/flaps", "/controls/flight/elevator-trim",
                             "/controls/lighting/landing-lights", "/instrumentation/altimeter/setting-inhg"})
        EXPECT_NEAR(fg[node], before.at(node), 1e-6) << node << " (a change of 0 rounds it to a float)";
    EXPECT_TRUE(flightgear->taken(host::SharedControl::Magnetos));
    EXPECT_FALSE(flightgear->taken(host::SharedControl::Mixture));
}

// The altimeter's knob: its clicks leave in the commands, FlightGear's setting follows and stays,
// the panel shows its own setting while FlightGear's feed still lags, and a line that is lost, or
// read late, is neither missed nor counted twice.
TEST_F(FlightGearControls, TheAltimeterKnobSetsFlightGearsSettingAndItStays) {
    run("place Orv_Zefa_V1_0!Altimeter 0 0\n");
    exchange(3);
    for (int i = 0; i < 5; ++i) run("click Altimeter 85 150\n");
    EXPECT_NEAR(token(76), 30.10, 1e-9) << "five steps of 0.01 inHg";
    // FlightGear busy: the lines pile up unread while its feed still says 30.05.
    auto unread = exchange(6, false);
    EXPECT_NEAR(token(76), 30.10, 1e-9) << "the feed's old setting does not overwrite the knob";
    EXPECT_NEAR(sum_of(unread, "altimeter_inhg"), 0.05, 1e-6) << "sent once, not again while unread";
    for (const std::string &line : unread) fg.apply(line);
    exchange(36);
    EXPECT_NEAR(fg["/instrumentation/altimeter/setting-inhg"], 30.10, 1e-4);
    // One line lost on the way: the next ones make it good.
    run("click Altimeter 65 150\n");
    exchange(1, false);
    exchange(36);
    EXPECT_NEAR(fg["/instrumentation/altimeter/setting-inhg"], 30.09, 1e-4);
    EXPECT_NEAR(token(76), 30.09, 1e-9);
}

TEST_F(FlightGearControls, TakingTheControlsSendsThePanelsOwnPositionsFromTheStart) {
    flightgear->take_all_controls();
    run("panel " PANEL_SOURCE_DIR "/panels/default.cfg\n");
    exchange(36);
    EXPECT_EQ(fg["/controls/engines/engine/magnetos"], 0) << "the ignition switch comes up at 0";
    EXPECT_EQ(fg["/controls/engines/current-engine/throttle"], 0);
    EXPECT_EQ(fg["/controls/lighting/landing-lights"], 0);
    EXPECT_NEAR(fg["/instrumentation/altimeter/setting-inhg"], 29.92, 1e-4);
}

}  // namespace