// The X-Plane link against a stand-in X-Plane on 127.0.0.1: the packets byte for byte, the
// subscriptions made, renewed after X-Plane restarts and ended when the panel goes, malformed
// answers counted and dropped, a scripted flight that shows on the panel's instruments while
// the panel's throttle and magnetos reach X-Plane and stay, the starter as X-Plane's command,
// datarefs taken from a settings file, and X-Plane found and followed by its beacon (sent to
// 127.0.0.1 only: no test joins or sends to the beacon's multicast group).
#include "fake_xplane.h"
#include "flightgear_fixture.h"  // UdpPeer, test_port, kPoweredPanel
#include "sim/xplane_aircraft.h"
#include "sim/xplane_packets.h"
#include "sim/xplane_settings.h"
#include "core/host_error.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace {

using host::XPlaneAircraft;
using namespace flightgear_fixture;
namespace xp = host::xplane;

const char *const kAirspeed = "sim/cockpit2/gauges/indicators/airspeed_kts_pilot";
const char *const kAltitude = "sim/cockpit2/gauges/indicators/altitude_ft_pilot";
const char *const kHeading = "sim/flightmodel/position/mag_psi";
const char *const kPitch = "sim/flightmodel/position/theta";
const char *const kRoll = "sim/flightmodel/position/phi";
const char *const kTurn = "sim/cockpit2/gauges/indicators/turn_rate_heading_deg_pilot";
const char *const kVvi = "sim/cockpit2/gauges/indicators/vvi_fpm_pilot";
const char *const kRpm = "sim/cockpit2/engine/indicators/engine_speed_rpm[0]";
const char *const kManifold = "sim/cockpit2/engine/indicators/MPR_in_hg[0]";
const char *const kThrottle = "sim/cockpit2/engine/actuators/throttle_ratio[0]";
const char *const kIgnition = "sim/cockpit2/engine/actuators/ignition_key[0]";

TEST(XPlanePackets, RequestsAreLaidOutByteForByte) {
    const std::string rref = xp::rref_request(20, 0x01020304, "sim/a/b");
    ASSERT_EQ(rref.size(), 413u);
    EXPECT_EQ(rref.substr(0, 5), std::string("RREF\0", 5));
    EXPECT_EQ(rref.substr(5, 4), std::string("\x14\0\0\0", 4)) << "frequency, little-endian";
    EXPECT_EQ(rref.substr(9, 4), std::string("\x04\x03\x02\x01", 4)) << "index, little-endian";
    EXPECT_EQ(rref.substr(13, 7), "sim/a/b");
    EXPECT_EQ(rref.substr(20), std::string(393, '\0'));

    const std::string dref = xp::dref_write(0.5f, "sim/c");
    ASSERT_EQ(dref.size(), 509u);
    EXPECT_EQ(dref.substr(0, 5), std::string("DREF\0", 5));
    EXPECT_EQ(dref.substr(5, 4), std::string("\0\0\0\x3f", 4)) << "0.5f, little-endian";
    EXPECT_EQ(dref.substr(9, 5), "sim/c");
    EXPECT_EQ(dref.substr(14), std::string(495, '\0'));

    EXPECT_EQ(xp::rref_request(1, 0, std::string(400, 'x')), "") << "no room for the NUL";
    EXPECT_EQ(xp::rref_request(1, 0, std::string(399, 'x')).size(), 413u);
    EXPECT_EQ(xp::dref_write(1, std::string(500, 'x')), "");
}

std::string answer(std::initializer_list<std::pair<uint32_t, float>> pairs, const char *header = "RREF,") {
    std::string out(header, 5);
    for (auto [index, value] : pairs) {
        FakeXPlane::put32(out, index);
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        FakeXPlane::put32(out, bits);
    }
    return out;
}

TEST(XPlanePackets, AnswersAreReadOrRefusedWhole) {
    xp::AnswerFault fault{};
    auto good = xp::parse_rref_answer(answer({{0, 101.5f}, {10, 3}}).data(), 21, 11, fault);
    ASSERT_TRUE(good);
    ASSERT_EQ(good->size(), 2u);
    EXPECT_EQ((*good)[0].index, 0);
    EXPECT_EQ((*good)[0].value, 101.5f);
    EXPECT_EQ((*good)[1].index, 10);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string bytes;
        xp::AnswerFault fault;
    } cases[] = {
        {answer({{0, 1}}, "DATA*"), xp::AnswerFault::NotRref},
        {"RRE", xp::AnswerFault::NotRref},
        {"RREF,", xp::AnswerFault::BadLength},
        {answer({{0, 1}}) + "abc", xp::AnswerFault::BadLength},
        {answer({{0, 1}, {11, 2}}), xp::AnswerFault::UnknownIndex},
        {answer({{0xFFFFFFFF, 2}}), xp::AnswerFault::UnknownIndex},
        {answer({{3, nan}}), xp::AnswerFault::NotFinite},
    };
    for (const Case &c : cases) {
        fault = xp::AnswerFault::kCount;
        EXPECT_FALSE(xp::parse_rref_answer(c.bytes.data(), c.bytes.size(), 11, fault)) << xp::answer_fault_name(c.fault);
        EXPECT_EQ(fault, c.fault);
    }
}

TEST(XPlanePackets, CommandsAndBeaconsFollowTheDocumentedLayout) {
    EXPECT_EQ(xp::command_once("sim/starters/engage_starter_1"), std::string("CMND\0sim/starters/engage_starter_1", 34));
    EXPECT_EQ(xp::command_once(""), "");
    EXPECT_EQ(xp::command_once(std::string(500, 'x')), "") << "longer than X-Plane's field";

    const std::string bytes = FakeXPlane::beacon_bytes(49010);
    ASSERT_EQ(bytes.size(), 5u + 16 + 500 + 2);
    const auto beacon = xp::parse_beacon(bytes.data(), bytes.size());
    ASSERT_TRUE(beacon);
    EXPECT_EQ(beacon->major, 1);
    EXPECT_EQ(beacon->minor, 2);
    EXPECT_EQ(beacon->application, 1);
    EXPECT_EQ(beacon->version, 120301);
    EXPECT_EQ(beacon->role, 1u);
    EXPECT_EQ(beacon->port, 49010);
    EXPECT_EQ(beacon->computer, "stand-in");
    EXPECT_TRUE(beacon->flying_xplane());
    // An older beacon ends with the name; a name that fills its field is cut at the field's end.
    const std::string short_name = bytes.substr(0, 21) + "pc";
    EXPECT_EQ(xp::parse_beacon(short_name.data(), short_name.size())->computer, "pc");
    const std::string long_name = bytes.substr(0, 21) + std::string(600, 'n');
    EXPECT_EQ(xp::parse_beacon(long_name.data(), long_name.size())->computer.size(), 500u);

    struct Case {
        std::string bytes;
        bool beacon, flying;
    } cases[] = {
        {FakeXPlane::beacon_bytes(49000, 2), true, false},     // an external visual
        {FakeXPlane::beacon_bytes(49000, 3), true, false},     // an instructor's station
        {FakeXPlane::beacon_bytes(49000, 1, 2), true, false},  // Plane Maker
        {FakeXPlane::beacon_bytes(0), true, false},            // no port to ask
        {bytes.substr(0, 20), false, false},
        {"DATA*" + bytes.substr(5), false, false},
    };
    for (const Case &c : cases) {
        const auto b = xp::parse_beacon(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(bool(b), c.beacon) << c.bytes.size();
        if (b) {
            EXPECT_EQ(b->flying_xplane(), c.flying) << b->role << " " << b->application << " " << b->port;
        }
    }
}

TEST(XPlaneSettingsFile, MapsFieldsToDatarefsAndNamesTheLineOfAMistake) {
    const auto s = host::XPlaneSettings::parse("# another aircraft\n"
                                               "airspeed = sim/custom/ias_kt   # its own\n"
                                               "  rpm=sim/cockpit2/engine/indicators/engine_speed_rpm[1]\n"
                                               "manifold-pressure = none\n"
                                               "starter = sim/custom/start\n"
                                               "beacon = 127.0.0.1:40123\n",
                                               "xp.conf");
    EXPECT_EQ(s.dataref(host::XPlaneDataref::Airspeed), "sim/custom/ias_kt");
    EXPECT_EQ(s.dataref(host::XPlaneDataref::Rpm), "sim/cockpit2/engine/indicators/engine_speed_rpm[1]");
    EXPECT_EQ(s.dataref(host::XPlaneDataref::Manifold), "");
    EXPECT_EQ(s.dataref(host::XPlaneDataref::Pitch), "sim/flightmodel/position/theta") << "the default";
    EXPECT_EQ(s.starter, "sim/custom/start");
    EXPECT_EQ(host::endpoint_name(s.beacon), "127.0.0.1:40123");
    EXPECT_EQ(host::endpoint_name(host::XPlaneSettings().beacon), "239.255.1.1:49707");

    struct Case {
        std::string text, error;
    } cases[] = {
        {"\nairspeed sim/x\n", "xp.conf:2: 'airspeed sim/x' has no '='"},
        {"speed = sim/x\n", "xp.conf:1: 'speed' is no X-Plane setting (beacon, starter, airspeed,"},
        {"rpm = sim/a\n\nrpm = sim/b\n", "xp.conf:3: rpm is given twice (first at line 1)"},
        {"pitch =\n", "xp.conf:1: pitch has no value"},
        {"roll = sim/a b\n", "xp.conf:1: roll: 'sim/a b' has a space"},
        {"heading = " + std::string(400, 'h') + "\n", "xp.conf:1: heading: the dataref is longer than X-Plane's RREF takes (399 bytes)"},
        {"beacon = 239.255.1.1\n", "xp.conf:1: beacon '239.255.1.1' is not IPV4-ADDRESS:PORT"},
        {"beacon = here:49707\n", "xp.conf:1: beacon 'here:49707' is not IPV4-ADDRESS:PORT"},
        {"beacon = 127.0.0.1:0\n", "xp.conf:1: beacon '127.0.0.1:0' is not"},
    };
    for (const Case &c : cases) {
        try {
            host::XPlaneSettings::parse(c.text, "xp.conf");
            ADD_FAILURE() << "taken: " << c.text;
        } catch (const host::HostError &e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

TEST(XPlanePackets, IgnitionKeyAndMagnetoSwitchAgree) {
    // X-Plane: 0 off, 1 left, 2 right, 3 both, 4 starting; the model: 0 off, 1 right, 2 left, 3 both.
    const int model_of_key[] = {0, 2, 1, 3, 3};
    for (int key = 0; key <= 4; ++key) EXPECT_EQ(XPlaneAircraft::magnetos_from_ignition(key), model_of_key[key]) << key;
    EXPECT_EQ(XPlaneAircraft::ignition_from_magnetos(true, false), 1);
    EXPECT_EQ(XPlaneAircraft::ignition_from_magnetos(false, true), 2);
    EXPECT_EQ(XPlaneAircraft::ignition_from_magnetos(true, true), 3);
}

class XPlaneLink : public HostFixture {
protected:
    void SetUp() override {
        trace.keep_for_checks(false);
        connect(host::XPlaneSettings());
        fake.datarefs = {{kAirspeed, 100}, {kAltitude, 3000}, {kHeading, 270}, {kPitch, 2},     {kRoll, -10},
                         {kTurn, -1.5},    {kVvi, 500},       {kRpm, 2300},     {kManifold, 24}, {kThrottle, 0.7f},
                         {kIgnition, 3}};
    }
    // Frames of the exchange: the panel's frame, then X-Plane takes what came and answers (unless
    // `answering` is off: it is not running).
    void exchange(int frames, bool answering = true) {
        for (int i = 0; i < frames; ++i) {
            host.frame();
            fake.poll();
            if (answering) fake.answer();
        }
    }
    // A panel linked to the stand-in with these settings (the one before it goes).
    void connect(const host::XPlaneSettings &settings) {
        auto model = std::make_unique<XPlaneAircraft>("127.0.0.1", port, [this](const std::string &w) { warnings.push_back(w); },
                                                      settings);
        xplane = model.get();
        host.set_aircraft(std::move(model));
    }
    double token(uint32_t n) { return host.tokens().get(n); }
    std::map<int32_t, FakeXPlane::Subscription> &subscribed() { return fake.subscriptions[fake.subscriber()]; }

    uint16_t port = test_port(2);
    FakeXPlane fake{port};
    std::vector<std::string> warnings;
    XPlaneAircraft *xplane = nullptr;
};

TEST_F(XPlaneLink, SubscribesOnceRenewsAfterARestartAndUnsubscribesWhenItGoes) {
    exchange(36);
    EXPECT_TRUE(fake.layout_errors.empty()) << fake.layout_errors.front();
    ASSERT_EQ(subscribed().size(), host::kXPlaneDatarefs);
    for (const auto &[index, s] : subscribed()) {
        EXPECT_EQ(s.frequency, XPlaneAircraft::kAnswersPerSecond);
        EXPECT_EQ(s.path, xplane_dataref(host::XPlaneDataref(index)).path) << "index " << index;
    }
    EXPECT_EQ(xplane->link(), XPlaneAircraft::Link::Live);
    EXPECT_NEAR(token(61), 100, 1e-9);
    EXPECT_EQ(xplane->subscriptions_sent(), 1u) << "answers keep coming: no renewal";

    // X-Plane restarts and knows nothing of the panel: within a second or so the panel asks
    // again, before the two seconds it holds the last values run out.
    fake.restart();
    fake.datarefs[kAirspeed] = 120;
    exchange(30);
    EXPECT_EQ(xplane->subscriptions_sent(), 2u);
    EXPECT_EQ(subscribed().size(), host::kXPlaneDatarefs);
    EXPECT_EQ(xplane->link(), XPlaneAircraft::Link::Live);
    EXPECT_NEAR(token(61), 120, 1e-4);

    // X-Plane away for good: lost after two seconds, the aircraft at rest, asked once a second.
    exchange(60, false);
    EXPECT_EQ(xplane->link(), XPlaneAircraft::Link::Lost);
    EXPECT_EQ(token(61), 0);
    EXPECT_EQ(token(390), 0);
    EXPECT_GE(xplane->subscriptions_sent(), 4u);
    EXPECT_LE(xplane->subscriptions_sent(), 6u);

    host.set_aircraft(std::make_unique<host::DefaultAircraft>());
    fake.poll();
    EXPECT_TRUE(subscribed().empty()) << "the panel ended its subscriptions";
    EXPECT_TRUE(fake.layout_errors.empty()) << fake.layout_errors.front();
}

TEST_F(XPlaneLink, MalformedAnswersAndOtherSendersAreCountedAndDropped) {
    exchange(5);
    ASSERT_EQ(xplane->link(), XPlaneAircraft::Link::Live);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::string bad[] = {answer({{0, 300}}, "DATA*"), "RREF,", answer({{0, 300}}) + "x",
                               answer({{0, 300}, {42, 1}}), answer({{0, nan}}), answer({{0, 300}}, "RREF,") + "1234567"};
    for (int round = 0; round < 2; ++round)
        for (const std::string &b : bad) fake.send_to(fake.subscriber(), b);
    // Another program on X-Plane's address, from another port.
    UdpPeer other;
    uint16_t panel_port = uint16_t(std::stoi(fake.subscriber().substr(fake.subscriber().rfind(':') + 1)));
    other.send(panel_port, answer({{0, 300}}));
    host.frame();
    EXPECT_NEAR(token(61), 100, 1e-9) << "the last good answer still shows";
    EXPECT_EQ(xplane->dropped(xp::AnswerFault::NotRref), 2u);
    EXPECT_EQ(xplane->dropped(xp::AnswerFault::BadLength), 6u);
    EXPECT_EQ(xplane->dropped(xp::AnswerFault::UnknownIndex), 2u);
    EXPECT_EQ(xplane->dropped(xp::AnswerFault::NotFinite), 2u);
    EXPECT_EQ(xplane->source().others_dropped(), 1u);
    size_t reported = 0;
    for (const std::string &w : warnings) reported += w.find("dropped an answer") != std::string::npos;
    EXPECT_EQ(reported, 4u) << "the first of each kind";
    EXPECT_NE(xplane->status().find("12 dropped"), std::string::npos) << xplane->status();
    exchange(3);
    EXPECT_EQ(xplane->link(), XPlaneAircraft::Link::Live);
}

// A climbing left turn flown by the stand-in, on the powered default panel: each instrument reads
// what X-Plane says, within half a minor division of its scale.
TEST_F(XPlaneLink, AScriptedFlightShowsOnTheInstrumentsAndThePanelsControlsReachXPlane) {
    run(kPoweredPanel);
    exchange(54);
    EXPECT_TRUE(fake.writes.empty()) << "connecting wrote " << fake.writes.front().first;
    EXPECT_NEAR(token(128), 0.7 * 16384, 1) << "the panel takes X-Plane's throttle";
    EXPECT_EQ(token(399), 1) << "and its ignition (both)";
    EXPECT_EQ(token(400), 1);

    auto angle_diff = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
    for (int second = 0; second <= 20; ++second) {
        const double t = second;
        const float ias = float(90 + 2 * t), alt = float(2000 + 8 * t), heading = float(std::fmod(300 - 3 * t + 360, 360));
        const float roll = float(-5 - t), pitch = float(second < 10 ? 0 : 5), vvi = 480, rpm = float(2000 + 10 * t),
                    mp = float(22 + 0.2 * t), turn = -3;
        fake.datarefs[kAirspeed] = ias;
        fake.datarefs[kAltitude] = alt;
        fake.datarefs[kHeading] = heading;
        fake.datarefs[kRoll] = roll;
        fake.datarefs[kPitch] = pitch;
        fake.datarefs[kVvi] = vvi;
        fake.datarefs[kRpm] = rpm;
        fake.datarefs[kManifold] = mp;
        fake.datarefs[kTurn] = turn;
        exchange(18);
        SCOPED_TRACE("second " + std::to_string(second));
        EXPECT_NEAR(number("value AirSpeed 3"), ias * 1.852, 5);
        EXPECT_LT(angle_diff(number("value Altimeter 14"), std::fmod(std::trunc(alt * 0.3048), 1000) * 0.36 - 90), 3.6);
        EXPECT_NEAR(number("value Variometr 3"), vvi * 0.00508 * 18 - 180, 9);
        std::istringstream disc(print("value AttAGK_47 4"));
        double dx, dy, rotation;
        disc >> dx >> dy >> rotation;
        EXPECT_LT(angle_diff(rotation, roll), 3.6);
        // The disc shifts with the pitch along the banked horizon's normal (the module's units).
        const double c = std::cos(roll * M_PI / 180);
        EXPECT_NEAR(dx, std::sin(roll * M_PI / 180) * c * pitch, 0.1) << "pitch " << pitch;
        EXPECT_NEAR(dy, -pitch * c * c, 0.1) << "pitch " << pitch;
        EXPECT_NEAR(number("value AttAGK_47 6"), 250 * turn, 120) << "the turn needle";
        std::istringstream card(print("value GIK 1"));
        double cx, cy, shown_heading;
        card >> cx >> cy >> shown_heading;
        EXPECT_LT(angle_diff(shown_heading, heading), 2.5);
        EXPECT_NEAR(number("value RPM 3"), rpm * 0.036 - 90, 3.6);
        EXPECT_NEAR(number("value ManPress 3"), mp * 25.4, 25);
    }
    EXPECT_TRUE(fake.writes.empty()) << "the pilot moved nothing";

    // The pilot turns the ignition to the left magneto and pulls the throttle back: those two go,
    // the click's write at the click, before the next frame.
    run("click Magneto_switch 40 100\n");
    fake.poll();
    EXPECT_EQ(fake.datarefs[kIgnition], 1) << "written at the click";
    run("throttle 0.4\n");
    exchange(18);
    EXPECT_EQ(fake.datarefs[kIgnition], 1) << "X-Plane's left magneto alone";
    EXPECT_NEAR(fake.datarefs[kThrottle], 0.4, 1e-4);
    EXPECT_TRUE(xplane->taken(host::SharedControl::Throttle) && xplane->taken(host::SharedControl::Magnetos));
    const size_t writes = fake.writes.size();
    EXPECT_LE(writes, 4u) << "each written once (a lever moved in one step)";
    exchange(90);
    EXPECT_EQ(fake.writes.size(), writes) << "X-Plane shows them: nothing more to write";
    EXPECT_EQ(fake.datarefs[kIgnition], 1);
    EXPECT_NEAR(token(128), 0.4 * 16384, 1) << "the panel's throttle stays";

    // X-Plane's side moves it back (its own joystick): the panel's authority writes it again.
    fake.datarefs[kThrottle] = 0.9f;
    exchange(18);
    EXPECT_NEAR(fake.datarefs[kThrottle], 0.4, 1e-4);
    EXPECT_TRUE(fake.commands.empty()) << "the starter was not touched";
    EXPECT_TRUE(fake.layout_errors.empty()) << fake.layout_errors.front();
}

// The inertia starter spun up and engaged on the panel: while it cranks, X-Plane's starter
// command goes every frame; it stops with the cranking.
TEST_F(XPlaneLink, ThePanelsStarterGoesAsXPlanesCommandWhileItCranks) {
    run(std::string(kPoweredPanel) + "click AZS_zapusk 8 10\n");
    exchange(18);
    run("press Starter 0 8\n");  // spins the flywheel up
    exchange(140);
    EXPECT_TRUE(fake.commands.empty()) << "spinning up is not cranking";
    run("release\npress Starter 20 8\n");  // engages it
    exchange(30);
    run("release\n");
    ASSERT_GE(fake.commands.size(), 10u) << "a command every frame it cranks";
    for (const std::string &c : fake.commands) EXPECT_EQ(c, "sim/starters/engage_starter_1");
    exchange(60);
    const size_t sent = fake.commands.size();
    exchange(18);
    EXPECT_EQ(fake.commands.size(), sent) << "no more once the cranking stopped";
    EXPECT_TRUE(xplane->taken(host::SharedControl::Starter));
    EXPECT_TRUE(fake.layout_errors.empty()) << fake.layout_errors.front();
}

// Another aircraft's datarefs from the settings: the panel subscribes to those and shows them;
// a field set to none is not asked for and its instrument rests.
TEST_F(XPlaneLink, ADatarefFromTheSettingsIsSubscribedAndShown) {
    auto settings = host::XPlaneSettings::parse("airspeed = sim/custom/ias\nrpm = none\n", "xp.conf");
    connect(settings);
    fake.datarefs["sim/custom/ias"] = 123;
    exchange(36);
    ASSERT_EQ(xplane->link(), XPlaneAircraft::Link::Live);
    EXPECT_EQ(subscribed().at(0).path, "sim/custom/ias");
    EXPECT_EQ(subscribed().count(int32_t(host::XPlaneDataref::Rpm)), 0u);
    EXPECT_EQ(subscribed().size(), host::kXPlaneDatarefs - 1);
    EXPECT_NEAR(token(61), 123, 1e-9);
    EXPECT_EQ(token(390), 0) << "no rpm dataref: at rest";
    EXPECT_NEAR(token(74), 3000 * 0.3048, 1e-3) << "the others as before";
}

// With no address, the panel listens for X-Plane's beacon (here on 127.0.0.1) and follows the
// X-Plane it names; beacons of a visual or instructor's station or of Plane Maker are passed
// over, another X-Plane's is heard but not followed while the followed one answers, and once it
// is lost the next beacon's X-Plane is followed.
class XPlaneBeacon : public HostFixture {
protected:
    // A frame of the panel, then each stand-in takes what came; `answering` answers.
    void exchange(int frames, FakeXPlane *answering) {
        for (int i = 0; i < frames; ++i) {
            host.frame();
            for (FakeXPlane *fake : {&first, &second}) fake->poll();
            if (answering) answering->answer();
        }
    }
    std::string at(uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

    FakeXPlane first, second;
    UdpPeer nobody;  // the first guess: a port where no X-Plane answers
    std::vector<std::string> warnings;
};

TEST_F(XPlaneBeacon, FindsXPlaneByItsBeaconAndFollowsTheNextWhenItIsLost) {
    trace.keep_for_checks(false);
    const uint16_t beacon_port = test_port(3);
    const auto settings = host::XPlaneSettings::parse("beacon = " + at(beacon_port) + "\n", "t");
    first.datarefs[kAirspeed] = 80;
    second.datarefs[kAirspeed] = 140;
    auto model = std::make_unique<XPlaneAircraft>("127.0.0.1", nobody.port(), [&](const std::string &w) { warnings.push_back(w); },
                                                  settings, true);
    XPlaneAircraft *xplane = model.get();
    host.set_aircraft(std::move(model));
    exchange(5, nullptr);
    EXPECT_EQ(xplane->link(), XPlaneAircraft::Link::Waiting);
    second.send_beacon(beacon_port, 2);     // a visual station
    second.send_beacon(beacon_port, 3);     // an instructor's station
    second.send_beacon(beacon_port, 1, 2);  // Plane Maker
    exchange(2, nullptr);
    EXPECT_EQ(xplane->xplane_address(), at(nobody.port()));

    first.send_beacon(beacon_port);
    exchange(18, &first);
    EXPECT_EQ(xplane->xplane_address(), at(first.port()));
    ASSERT_EQ(xplane->link(), XPlaneAircraft::Link::Live);
    EXPECT_NEAR(host.tokens().get(61), 80, 1e-9);
    EXPECT_EQ(xplane->status().rfind("X-Plane at " + at(first.port()) + " live, ", 0), 0u) << xplane->status();
    EXPECT_NE(warnings.back().find("following X-Plane 120301 on 'stand-in' at " + at(first.port())),
              std::string::npos) << warnings.back();

    // Another X-Plane beacons while the first answers: named once, not followed.
    for (int i = 0; i < 3; ++i) {
        second.send_beacon(beacon_port);
        exchange(18, &first);
    }
    EXPECT_EQ(xplane->xplane_address(), at(first.port()));
    size_t named = 0;
    for (const std::string &w : warnings) named += w.find("sends its beacon too") != std::string::npos;
    EXPECT_EQ(named, 1u);

    // The first goes quiet; once it is lost the second's next beacon is followed, and the first
    // is told to stop answering.
    exchange(40, nullptr);
    EXPECT_EQ(xplane->link(), XPlaneAircraft::Link::Lost);
    second.send_beacon(beacon_port);
    exchange(18, &second);
    EXPECT_EQ(xplane->xplane_address(), at(second.port()));
    EXPECT_EQ(xplane->link(), XPlaneAircraft::Link::Live);
    EXPECT_NEAR(host.tokens().get(61), 140, 1e-9);
    for (const auto &[who, subs] : first.subscriptions) EXPECT_TRUE(subs.empty()) << who;
    for (FakeXPlane *fake : {&first, &second}) EXPECT_TRUE(fake->layout_errors.empty()) << fake->layout_errors.front();
}

}  // namespace
