// Every control of the autopilot panel in each of its three states: which key events it sends,
// in order, and which sound it plays; then the flags the clicks leave behind.
#include "host_fixture.h"

#include <map>
#include <sstream>

namespace {

const char *const kGauge = "Wen.Kiru.Autopilot";

// A background pixel inside each control's mouse area.
const std::map<std::string, std::pair<int, int>> kControls = {
    {"horizon", {183, 352}},     {"engage", {178, 276}},        {"power", {106, 265}},
    {"stabilisation", {260, 266}}, {"auto-trim", {35, 265}},    {"pitch", {340, 265}},
    {"left descent", {47, 90}},  {"left climb", {47, 120}},     {"right descent", {327, 90}},
    {"right climb", {327, 120}}, {"knob left", {160, 115}},     {"knob right", {210, 115}},
};

// Element indices in visiting order.
enum Element { kEngageButton = 1, kPowerSwitch, kAutoTrim, kPitchSwitch, kReadyLamp, kEngagedLamp, kPushLamp,
               kPullLamp, kLeftPitch, kRightPitch, kStabilisation };

enum class PanelState { Off, Powered, Engaged };

class AutopilotPanel : public HostFixture {
protected:
    void place() {
        run(std::string("place ") + kGauge + "!" + kGauge + "\nset 81 123.9\nset 120 100\nframe\n");
        take_trace();
    }

    void enter(PanelState state) {
        place();
        if (state != PanelState::Off) click("power");
        if (state == PanelState::Engaged) {
            click("engage");
            run("set 103 1\nframe\n");
        }
        take_trace();
    }

    void click(const std::string &control) {
        auto [x, y] = kControls.at(control);
        run(std::string("click ") + kGauge + " " + std::to_string(x) + " " + std::to_string(y) + "\n");
    }

    // Key events and sounds played since the last take.
    struct Taken {
        std::vector<std::string> keys, plays;
    };
    Taken take_trace() {
        Taken t;
        t.keys = keys();
        std::istringstream lines(out.str());
        const std::string prefix = std::string("sound ") + kGauge + " play ";
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(prefix, 0) == 0) t.plays.push_back(line.substr(prefix.size()));
        out.str("");
        return t;
    }

    int icon(int element) { return int(number("icon " + std::string(kGauge) + " " + std::to_string(element))); }
};

struct ControlCase {
    PanelState state;
    const char *control;
    std::vector<std::string> keys;
    std::vector<std::string> plays;
};

const std::vector<std::string> kEngageSequence = {"65580 0", "66042 123", "66124 80000", "66107 0"};
const std::vector<std::string> kPowerOffSequence = {"65791 0", "66036 0", "66107 0", "66104 0", "66070 0"};
const std::vector<std::string> kToggle = {"TUM once"}, kButton = {"BUTTON once"}, kSilent = {};

const std::vector<ControlCase> kCases = {
    // Off: the power switch and the knob work; the buttons only click.
    {PanelState::Off, "horizon", {}, kButton},
    {PanelState::Off, "engage", {}, kButton},
    {PanelState::Off, "power", {}, kToggle},
    {PanelState::Off, "stabilisation", {}, kSilent},
    {PanelState::Off, "auto-trim", {}, kSilent},
    {PanelState::Off, "pitch", {}, kSilent},
    {PanelState::Off, "left descent", {}, kSilent},
    {PanelState::Off, "right climb", {}, kSilent},
    {PanelState::Off, "knob left", {"65880 1"}, kSilent},
    {PanelState::Off, "knob right", {"65879 1"}, kSilent},
    // Powered, not engaged: engage and auto-trim join in.
    {PanelState::Powered, "horizon", {}, kButton},
    {PanelState::Powered, "engage", kEngageSequence, kButton},
    {PanelState::Powered, "power", kPowerOffSequence, kToggle},
    {PanelState::Powered, "stabilisation", {}, kSilent},
    {PanelState::Powered, "auto-trim", {"65793 1"}, kToggle},
    {PanelState::Powered, "pitch", {}, kSilent},
    {PanelState::Powered, "left climb", {}, kSilent},
    {PanelState::Powered, "right descent", {}, kSilent},
    {PanelState::Powered, "knob left", {"65880 1"}, kSilent},
    {PanelState::Powered, "knob right", {"65879 1"}, kSilent},
    // Engaged: everything works.
    {PanelState::Engaged, "horizon", {"66042 123", "66103 0", "66036 0"}, kButton},
    {PanelState::Engaged, "engage", kEngageSequence, kButton},
    {PanelState::Engaged, "power", kPowerOffSequence, kToggle},
    {PanelState::Engaged, "stabilisation", {"65798 1"}, kToggle},
    {PanelState::Engaged, "auto-trim", {"65793 1"}, kToggle},
    {PanelState::Engaged, "pitch", {}, kToggle},
    {PanelState::Engaged, "left descent", {"66103 0", "66115 0", "65895 0"}, kToggle},
    {PanelState::Engaged, "left climb", {"66103 0", "66115 0", "65894 0"}, kToggle},
    {PanelState::Engaged, "right descent", {"66103 0", "66115 0", "65895 0"}, kToggle},
    {PanelState::Engaged, "right climb", {"66103 0", "66115 0", "65894 0"}, kToggle},
    {PanelState::Engaged, "knob left", {"65880 1"}, kSilent},
    {PanelState::Engaged, "knob right", {"65879 1"}, kSilent},
};

void PrintTo(const ControlCase &c, std::ostream *os) {
    const char *state[] = {"off", "powered", "engaged"};
    *os << state[int(c.state)] << ", " << c.control;
}

class EveryControl : public AutopilotPanel, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(EveryControl, SendsItsEventsAndPlaysItsSound) {
    const ControlCase &c = GetParam();
    enter(c.state);
    click(c.control);
    Taken t = take_trace();
    EXPECT_EQ(t.keys, c.keys);
    EXPECT_EQ(t.plays, c.plays);
}

std::string case_name(const ::testing::TestParamInfo<ControlCase> &info) {
    const char *state[] = {"Off", "Powered", "Engaged"};
    std::string name = std::string(state[int(info.param.state)]) + "_" + info.param.control;
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Autopilot, EveryControl, ::testing::ValuesIn(kCases), case_name);

TEST_F(AutopilotPanel, InstallAndInitializeAnnounceThePanel) {
    run(std::string("place ") + kGauge + "!" + kGauge + "\n");
    EXPECT_EQ(keys(), (std::vector<std::string>{"65791 0", "66036 0"}));
}

TEST_F(AutopilotPanel, HeadingIsTruncatedTowardsZero) {
    for (auto [heading, argument] : {std::pair{"123.9", "123"}, {"-0.7", "0"}, {"-5.5", "4294967291"}, {"359.99", "359"}}) {
        SCOPED_TRACE(heading);
        enter(PanelState::Engaged);
        run(std::string("set 81 ") + heading + "\n");
        click("horizon");
        auto k = take_trace().keys;
        ASSERT_FALSE(k.empty());
        EXPECT_EQ(k.front(), std::string("66042 ") + argument);
        run(std::string("unload ") + kGauge + "\n");
    }
}

// With power off the engage button still re-arms the stabilisation lever and the pitch mode.
TEST_F(AutopilotPanel, EngageWithPowerOffSendsNothingButResetsTheLevers) {
    enter(PanelState::Engaged);
    click("stabilisation");
    click("left climb");
    run("frame\n");
    EXPECT_EQ(icon(kStabilisation), 0);
    // Switch off and on again: the host still reports engaged, so the panel is engaged at once.
    click("power");
    click("power");
    run("frame\n");
    EXPECT_EQ(icon(kStabilisation), 1);
    EXPECT_EQ(icon(kEngageButton), 1);
    take_trace();
    click("right climb");  // the power cycle re-armed the pitch mode
    EXPECT_EQ(take_trace().keys, (std::vector<std::string>{"66103 0", "66115 0", "65894 0"}));
}

TEST_F(AutopilotPanel, OnlyTheFirstPitchClickAnnouncesThePitchMode) {
    enter(PanelState::Engaged);
    click("left climb");
    take_trace();
    click("right descent");
    EXPECT_EQ(take_trace().keys, (std::vector<std::string>{"65895 0"}));
    // Disengaging by the engage button re-arms it; engaging again does not clear it.
    click("engage");
    click("engage");
    take_trace();
    click("left descent");
    EXPECT_EQ(take_trace().keys, (std::vector<std::string>{"66103 0", "66115 0", "65895 0"}));
}

TEST_F(AutopilotPanel, HeldPitchSwitchAndKnobRepeatEveryFrame) {
    enter(PanelState::Engaged);
    run(std::string("press ") + kGauge + " 47 120\nframe 2\nrelease\nframe\n");
    EXPECT_EQ(take_trace().keys, (std::vector<std::string>{"66103 0", "66115 0", "65894 0", "65894 0", "65894 0"}));
    run(std::string("press ") + kGauge + " 210 115\nframe 3\nrelease\nframe\n");
    EXPECT_EQ(take_trace().keys, (std::vector<std::string>(4, "65879 1")));
}

// Failure key 1 hides the engage button and the two descent/climb levers, and nothing else.
TEST_F(AutopilotPanel, FailureKeyOneHidesThreeIcons) {
    enter(PanelState::Engaged);
    run("fail 1 on\nframe\n");
    for (int e = kEngageButton; e <= kStabilisation; ++e) {
        bool hides = e == kEngageButton || e == kLeftPitch || e == kRightPitch;
        EXPECT_EQ(print("hidden " + std::string(kGauge) + " " + std::to_string(e)), hides ? "1" : "0") << "element " << e;
    }
}

}  // namespace
