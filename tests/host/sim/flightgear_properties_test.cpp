// FlightGear's property WebSocket messages, read and written, and the conversation that keeps
// the panel's copy of FlightGear's properties current: the sweep, what is missing, the
// listeners, the sweep again every half second, and malformed messages counted and dropped.
// The messages are as a FlightGear 2020.3 wrote them (tests/host/sim/data has a recording).
#include "sim/flightgear_properties.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using host::FlightGearProperties;
using host::MessageFault;
using host::SharedControl;

TEST(PropertyMessages, AreReadAsFlightGearWritesThem) {
    struct Case {
        const char *text;
        std::optional<double> value;
        bool is_bool;
        std::optional<double> ts;
    } cases[] = {
        {R"({"path":"/engines/engine/rpm","name":"rpm","value":2066.889226,"type":"double","index":0,"ts":138.458333,"nChildren":0})",
         2066.889226, false, 138.458333},
        {R"({"path":"/controls/switches/magnetos","name":"magnetos","value":3,"type":"int","index":0,"ts":1,"nChildren":0})", 3, false, 1},
        {R"({"path":"/sim/fdm-initialized","value":true,"type":"bool"})", 1, true, std::nullopt},
        {R"({"path":"/controls/lighting/nav-lights","value":false,"type":"bool"})", 0, true, std::nullopt},
        // Earlier FlightGears wrote every value as a string.
        {R"({"path":"/a","value":"-12.5e1","type":"double"})", -125, false, std::nullopt},
        {R"({"path":"/a","value":"true","type":"bool"})", 1, true, std::nullopt},
        // A node without a value (made by another client's listener).
        {R"({"path":"/no/such/listener","name":"listener","type":"-","index":0,"ts":138.458333,"nChildren":0})",
         std::nullopt, false, 138.458333},
        {" \r\n{ \"path\" : \"/a\\/b\\u0041\" , \"value\" : null }\n", std::nullopt, false, std::nullopt},
    };
    for (const Case &c : cases) {
        MessageFault fault{};
        const auto m = host::read_property_message(c.text, fault);
        ASSERT_TRUE(m) << c.text << ": " << host::fault_name(fault);
        EXPECT_EQ(m->value, c.value) << c.text;
        EXPECT_EQ(m->is_bool, c.is_bool) << c.text;
        EXPECT_EQ(m->ts, c.ts) << c.text;
    }
    MessageFault fault{};
    EXPECT_EQ(host::read_property_message(" \r\n{ \"path\" : \"/a\\/b\\u0041\" , \"value\" : null }\n", fault)->path, "/a/bA");
}

TEST(PropertyMessages, RefuseWhatIsNotOne) {
    const std::pair<const char *, MessageFault> cases[] = {
        {"", MessageFault::NotJson},
        {"not json", MessageFault::NotJson},
        {R"({"path":"/a","value":1})x", MessageFault::NotJson},
        {R"({"path":"/a","value":1)", MessageFault::NotJson},
        {R"({"path":"/a","value":1,})", MessageFault::NotJson},
        {R"({"path":"/a","children":[{"path":"/a/b"}]})", MessageFault::NotJson},
        {R"({"path":"/a","value":01x})", MessageFault::NotJson},
        {R"({"path":"/a\q","value":1})", MessageFault::NotJson},
        {"{\"path\":\"/a\x01\",\"value\":1}", MessageFault::NotJson},
        {R"([1,2])", MessageFault::NotJson},
        {R"({"value":1})", MessageFault::NoPath},
        {R"({"path":7,"value":1})", MessageFault::NoPath},
        {R"({"path":"","value":1})", MessageFault::NoPath},
        {R"({"path":"/a","value":1e999})", MessageFault::NotANumber},
        {R"({"path":"/a","value":"c172p"})", MessageFault::NotANumber},
        {R"({"path":"/a","value":"nan"})", MessageFault::NotANumber},
        {R"({"path":"/a","value":1,"ts":"soon"})", MessageFault::NotANumber},
    };
    for (const auto &[text, expected] : cases) {
        MessageFault fault{};
        EXPECT_FALSE(host::read_property_message(text, fault)) << text;
        EXPECT_EQ(fault, expected) << text;
    }
}

TEST(PropertyMessages, RequestsAreWrittenAsFlightGearReadsThem) {
    EXPECT_EQ(host::get_request({"/a/b", "/c[1]/d"}), R"({"command":"get","nodes":["/a/b","/c[1]/d"]})");
    EXPECT_EQ(host::listen_request({"/a"}), R"({"command":"addListener","nodes":["/a"]})");
    EXPECT_EQ(host::set_request("/controls/flight/flaps", 0.25, false), R"({"command":"set","node":"/controls/flight/flaps","value":0.25})");
    EXPECT_EQ(host::set_request("/controls/switches/magnetos", 2, false), R"({"command":"set","node":"/controls/switches/magnetos","value":2})");
    EXPECT_EQ(host::set_request("/x", 1, true), R"({"command":"set","node":"/x","value":true})");
    EXPECT_EQ(host::set_request("/x", 0, true), R"({"command":"set","node":"/x","value":false})");
    EXPECT_EQ(host::set_request("/x", 29.92123456789, false), R"({"command":"set","node":"/x","value":29.92123457})");
    EXPECT_EQ(host::set_request("/x", NAN, false), R"({"command":"set","node":"/x","value":0})") << "never a NaN in the JSON";
    EXPECT_EQ(host::get_request({"/\"q\\"}), R"({"command":"get","nodes":["/\"q\\"]})");
    EXPECT_EQ(host::canonical_path("/consumables/fuel/tank[0]/selected"), "/consumables/fuel/tank/selected");
    EXPECT_EQ(host::canonical_path("/consumables/fuel/tank[1]/selected"), "/consumables/fuel/tank[1]/selected");
    EXPECT_EQ(host::canonical_path("/a[0]/b[10]/c[0]"), "/a/b[10]/c");
}

// FlightGear's answer to a get of `path`, in its words.
std::string answer(const std::string &path, const std::string &value, const char *type = "double", double ts = 10) {
    std::string name = path.substr(path.rfind('/') + 1);
    return "{\"path\":\"" + host::canonical_path(path) + "\",\"name\":\"" + name + "\"" +
           (value.empty() ? "" : ",\"value\":" + value) + ",\"type\":\"" + type + "\",\"index\":0,\"ts\":" +
           std::to_string(ts) + ",\"nChildren\":0}";
}

class Conversation : public ::testing::Test {
protected:
    // Answers the first sweep as a c172p does, without the properties in `absent`.
    std::vector<std::string> answer_sweep(const std::vector<std::string> &absent = {}) {
        std::vector<std::string> requests;
        for (const host::ReadProperty &p : host::read_properties()) {
            if (std::find(absent.begin(), absent.end(), p.path) != absent.end()) continue;
            const bool is_bool = std::string(p.path).find("light") != std::string::npos ||
                                 std::string(p.path).find("selected") != std::string::npos;
            requests = feed(answer(p.path, is_bool ? "true" : "0.5", is_bool ? "bool" : "double"));
            EXPECT_TRUE(requests.empty());
        }
        return feed(answer(host::kSweepEnd, "10.5"));
    }
    std::vector<std::string> feed(const std::string &text) {
        bool taken = false;
        auto requests = properties.receive(text, taken);
        return requests;
    }
    std::vector<std::string> warnings;
    FlightGearProperties properties{[this](const std::string &w) { warnings.push_back(w); }};
};

TEST_F(Conversation, TheFirstSweepFindsWhatFlightGearHasAndListensToIt) {
    const auto first = properties.connected(0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].rfind(R"({"command":"get","nodes":["/instrumentation/airspeed-indicator/indicated-speed-kt",)", 0), 0u) << first[0];
    EXPECT_NE(first[0].find(R"("/sim/time/elapsed-sec"]})"), std::string::npos) << "the sweep ends with the time";
    EXPECT_FALSE(properties.ready());
    EXPECT_TRUE(properties.due(5).empty()) << "no second sweep while the first is unanswered";

    const auto listen = answer_sweep({"/engines/engine/mp-osi", "/controls/engines/current-engine/carb-heat"});
    ASSERT_TRUE(properties.ready());
    ASSERT_EQ(listen.size(), 1u);
    EXPECT_EQ(listen[0].rfind(R"({"command":"addListener","nodes":[)", 0), 0u);
    EXPECT_EQ(listen[0].find("mp-osi"), std::string::npos) << "what FlightGear has not is not listened to (a listener makes the node)";
    EXPECT_EQ(listen[0].find("elapsed-sec"), std::string::npos);
    EXPECT_NE(listen[0].find(R"("/consumables/fuel/tank[1]/selected")"), std::string::npos);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/engines/engine/mp-osi, /controls/engines/current-engine/carb-heat"), std::string::npos) << warnings[0];
    EXPECT_EQ(properties.feed().mp_inhg, 0);
    EXPECT_EQ(properties.feed().t, 10.0);
    EXPECT_EQ(properties.feed().rpm, 0.5);
    EXPECT_EQ(properties.feed().controls.tank_left, 1) << "tank[0] comes back as tank";

    // Carb heat has one property left: it is shown and written through that one.
    EXPECT_EQ(properties.shown(SharedControl::CarbHeat), 0.5);
    EXPECT_EQ(properties.set_requests(SharedControl::CarbHeat, 1).size(), 1u);
    const auto tank = properties.set_requests(SharedControl::LeftTank, 0);
    ASSERT_EQ(tank.size(), 1u);
    EXPECT_EQ(tank[0], R"({"command":"set","node":"/consumables/fuel/tank[0]/selected","value":false})");

    // The next sweep, half a second after the last one went out, asks for everything again:
    // what was missing may have come since.
    EXPECT_TRUE(properties.due(0.4).empty());
    const auto again = properties.due(0.5);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].find("mp-osi"), std::string::npos);
    EXPECT_TRUE(properties.due(2).empty()) << "one sweep at a time";
    feed(answer("/engines/engine/mp-osi", "24"));
    const auto late = feed(answer(host::kSweepEnd, "11"));
    ASSERT_EQ(late.size(), 1u) << "what came late is listened to, and only that";
    EXPECT_EQ(late[0], R"({"command":"addListener","nodes":["/engines/engine/mp-osi"]})");
    EXPECT_EQ(properties.feed().mp_inhg, 24);
    EXPECT_EQ(properties.missing(), std::vector<std::string>{"/controls/engines/current-engine/carb-heat"});
    EXPECT_EQ(properties.sweeps(), 2u);
    EXPECT_EQ(warnings.size(), 1u) << "what is missing is named once";
}

TEST_F(Conversation, TheFeedWaitsForFlightGearToFly) {
    // FlightGear's web server is up while the aircraft's properties are still being made: what
    // a sweep then lacks is not named, nor is anything listened to, until a sweep finds it flying.
    properties.connected(0);
    for (const char *p : {"/engines/engine/rpm", "/controls/flight/flaps"}) feed(answer(p, "1"));
    feed(answer(host::kStarted, "false", "bool"));
    EXPECT_TRUE(feed(answer(host::kSweepEnd, "1")).empty());
    EXPECT_FALSE(properties.ready());
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(properties.due(0.5).size(), 1u);
    feed(answer(host::kStarted, "true", "bool"));
    const auto listen = answer_sweep({"/autopilot/settings/heading-bug-deg"});
    EXPECT_TRUE(properties.ready());
    ASSERT_EQ(listen.size(), 1u);
    EXPECT_NE(listen[0].find("/engines/engine/rpm"), std::string::npos);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no /autopilot/settings/heading-bug-deg ("), std::string::npos) << warnings[0];
}

TEST_F(Conversation, MessagesChangeValuesByAnySpellingAndTheBadOnesAreCountedOnce) {
    properties.connected(0);
    answer_sweep();
    feed(answer("/consumables/fuel/tank[0]/selected", "false", "bool", 11));
    EXPECT_EQ(properties.value("/consumables/fuel/tank[0]/selected"), 0);
    EXPECT_EQ(properties.value("/consumables/fuel/tank/selected"), 0);
    EXPECT_EQ(properties.feed().t, 11);
    feed(answer("/engines/engine/rpm", ""));
    EXPECT_FALSE(properties.value("/engines/engine/rpm")) << "a node that lost its value";

    const size_t before = warnings.size();
    for (int i = 0; i < 3; ++i) {
        feed(answer("/sim/aircraft", "1"));
        feed("{\"path\":\"/a\"");
    }
    EXPECT_EQ(properties.dropped(MessageFault::NotAsked), 3u);
    EXPECT_EQ(properties.dropped(MessageFault::NotJson), 3u);
    EXPECT_EQ(properties.dropped_total(), 6u);
    EXPECT_EQ(warnings.size(), before + 2) << "the first of each kind";

    // A new connection forgets everything and sweeps all again.
    const auto first = properties.connected(20);
    EXPECT_FALSE(properties.ready());
    EXPECT_FALSE(properties.value("/controls/flight/flaps"));
    EXPECT_NE(first[0].find("/engines/engine/rpm"), std::string::npos);
}

}  // namespace
