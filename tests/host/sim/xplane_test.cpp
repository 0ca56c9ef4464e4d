// The X-Plane link against a stand-in X-Plane on 127.0.0.1: the packets byte for byte, the
// subscriptions made, renewed after X-Plane restarts and ended when the panel goes, malformed
// answers counted and dropped, and a scripted flight that shows on the panel's instruments while
// the panel's throttle and magnetos reach X-Plane and stay.
#include "fake_xplane.h"
#include "flightgear_fixture.h"  // UdpPeer, test_port, kPoweredPanel
#include "sim/xplane_aircraft.h"
#include "sim/xplane_packets.h"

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
        auto model = std::make_unique<XPlaneAircraft>("127.0.0.1", port, [this](const std::string &w) { warnings.push_back(w); });
        xplane = model.get();
        host.set_aircraft(std::move(model));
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

    // The pilot turns the ignition to the left magneto and pulls the throttle back: those two go.
    run("click Magneto_switch 40 100\nthrottle 0.4\n");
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
    EXPECT_TRUE(fake.layout_errors.empty()) << fake.layout_errors.front();
}

}  // namespace
