// The panel's commands to FlightGear settle at the panel's positions and stay there, whatever
// FlightGear's single-precision rounding, a FlightGear that reads late and lines lost on the way;
// the line numbers wrap; the battery and the fuel cock reach FlightGear.
#include "flightgear_fixture.h"

#include <cmath>

namespace {

using namespace flightgear_fixture;
using host::FlightGearCommands;

// Watches FlightGear's properties after a command: the frame each first came within `tolerance`
// of the panel's value, and the frames any of them left it again after that.
struct Settling {
    std::vector<std::string> nodes;
    double wanted, tolerance;
    int frame = 0, reached = -1, left = 0;
    double worst = 0;  // the largest distance from `wanted` once reached

    void watch(FakeFlightGear &fg) {
        ++frame;
        double distance = 0;
        for (const std::string &node : nodes) distance = std::max(distance, std::fabs(fg[node] - wanted));
        if (reached < 0 && distance <= tolerance) reached = frame;
        if (reached >= 0) {
            worst = std::max(worst, distance);
            if (distance > tolerance) ++left;
        }
    }
};

// Each command of the pilot's, FlightGear busy (reading every fourth frame) and one line in
// eleven lost: within 3 s FlightGear's properties reach the panel's position and for 20 s stay
// within 0.02 of it (switches exactly), the c172p's own rules copying the controls it reads.
TEST_F(FlightGearControls, EveryCommandSettlesAtThePanelsPositionAndStays) {
    c172p = true;
    run("panel " PANEL_SOURCE_DIR "/panels/default.cfg\n");
    exchange(18);
    const std::vector<std::string> throttle = {"/controls/engines/engine/throttle", "/controls/engines/current-engine/throttle"};
    const std::vector<std::string> magnetos = {"/controls/engines/engine/magnetos", "/controls/switches/magnetos"};
    struct Step {
        std::string script;
        std::vector<std::string> nodes;
        double wanted, tolerance;
    } steps[] = {
        {"throttle 0.5\n", throttle, 0.5, 0.02},
        {"throttle 0.2\n", throttle, 0.2, 0.02},
        {"click Magneto_switch 40 100\n", magnetos, 2, 0},
        {"control flaps 0.5\n", {"/controls/flight/flaps"}, 0.5, 0.02},
        {"click Altimeter 85 150\nclick Altimeter 85 150\nclick Altimeter 85 150\n",
         {"/instrumentation/altimeter/setting-inhg"}, 30.08, 0.02},
    };
    Conditions loaded;
    loaded.read_every = 4;
    loaded.lose_every = 11;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.script);
        run(step.script);
        Settling settling{step.nodes, step.wanted, step.tolerance};
        exchange(18 * 23, loaded, [&] { settling.watch(fg); });
        ASSERT_GE(settling.reached, 0) << "never reached " << step.wanted;
        EXPECT_LE(settling.reached, 54) << "frames to reach FlightGear";
        EXPECT_LE(settling.frame - settling.reached, 18 * 23 - 1);
        EXPECT_EQ(settling.left, 0) << "frames away from it after reaching it; at worst " << settling.worst;
        if (step.tolerance == 0) {
            EXPECT_EQ(settling.worst, 0);
        }
    }
    // Nothing else moved: the mixture, trims and lights are FlightGear's still.
    EXPECT_NEAR(fg["/controls/engines/current-engine/mixture"], 0.9, 1e-6);
    EXPECT_EQ(fg["/controls/lighting/landing-lights"], 1);
}

// The numbers FlightGear reports come back through a float: lines are numbered below 2^24 from
// any first number (one from the old count of some 1.6e8 too), wrap from 2^24 - 1 to 1, and the
// throttle settles across the wrap, FlightGear reading every third frame.
TEST(FlightGearCommandLines, NumbersSurviveAFloatAndWrap) {
    FakeFlightGear fg{PANEL_SOURCE_DIR "/flightgear/panelfeed.xml", PANEL_SOURCE_DIR "/flightgear/panelcontrols.xml"};
    for (uint32_t first : {FlightGearCommands::kLastLineNumber - 30, 160000001u, 0u}) {
        SCOPED_TRACE(first);
        fg.properties.clear();
        fg["/controls/engines/engine/throttle"] = fg["/controls/engines/current-engine/throttle"] = 0.7;
        FlightGearCommands commands(first);
        host::TakenControls taken{};
        taken[size_t(host::SharedControl::Throttle)] = true;
        host::ControlPositions panel{};
        for (double &p : panel) p = std::nan("");
        std::vector<std::string> unread;
        bool wrapped = false;
        uint32_t last_number = 0;
        for (int frame = 0; frame < 180; ++frame) {
            const double wanted = frame < 60 ? 0.3 : frame < 120 ? 0.8 : 0.1;
            panel[size_t(host::SharedControl::Throttle)] = wanted;
            const std::string feed_line = fg.feed_line();
            host::DatagramFault fault{};
            const auto feed = host::parse_feed(feed_line.data(), feed_line.size(), std::nullopt, fault);
            ASSERT_TRUE(feed);
            const std::string line = commands.line(panel, taken, *feed);
            const uint32_t number = uint32_t(std::stoul(line));
            EXPECT_GE(number, 1u);
            EXPECT_LE(number, FlightGearCommands::kLastLineNumber);
            wrapped |= number < last_number;
            last_number = number;
            unread.push_back(line);
            if (frame % 3 == 0) {
                for (const std::string &l : unread) fg.apply(l);
                unread.clear();
            }
            if (frame % 60 >= 30) {
                EXPECT_NEAR(fg["/controls/engines/current-engine/throttle"], wanted, 0.002) << "frame " << frame;
                EXPECT_NEAR(fg["/controls/engines/engine/throttle"], wanted, 0.002) << "frame " << frame;
            }
        }
        EXPECT_EQ(wrapped, first == FlightGearCommands::kLastLineNumber - 30);
    }
}

// From a cold panel that commands everything: its DC bus off and its fuel cock closed take
// FlightGear's battery master and tanks off; the battery breaker brings the master on, the cock
// at both tanks opens both tanks and they stay open (the panel feeds from each side in turn, the
// first turn coming within 100 frames), and at one side closes the other at once.
TEST_F(FlightGearControls, TheBatteryAndTheFuelCockReachFlightGear) {
    flightgear->take_all_controls();
    run("panel " PANEL_SOURCE_DIR "/panels/default.cfg\n");
    exchange(36);
    EXPECT_EQ(fg["/controls/switches/master-bat"], 0);
    EXPECT_EQ(fg["/consumables/fuel/tank[0]/selected"], 0);
    EXPECT_EQ(fg["/consumables/fuel/tank[1]/selected"], 0);
    run("click AZS_Pult 45 10\n");
    exchange(36);
    EXPECT_EQ(fg["/controls/switches/master-bat"], 1);
    run("click FuelSelector 35 5\n");
    Settling tanks{{"/consumables/fuel/tank[0]/selected", "/consumables/fuel/tank[1]/selected"}, 1, 0};
    exchange(18 * 20, Conditions{}, [&] { tanks.watch(fg); });
    ASSERT_GE(tanks.reached, 0);
    EXPECT_LE(tanks.reached, 100 + 54);
    EXPECT_EQ(tanks.left, 0) << "a tank closed again while the cock was at both";
    EXPECT_EQ(fg["/controls/switches/master-bat"], 1);
    run("click FuelSelector 5 30\n");
    exchange(54);
    EXPECT_EQ(fg["/consumables/fuel/tank[0]/selected"], 1);
    EXPECT_EQ(fg["/consumables/fuel/tank[1]/selected"], 0);
}

}  // namespace
