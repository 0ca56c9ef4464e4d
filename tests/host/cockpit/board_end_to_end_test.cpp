// The example board's firmware in simavr, joined to the host through a pseudo-terminal: its
// switches, button, encoder and lever move the panel's controls, the panel's lamp and airspeed
// needle come back to its LED and stepper; unplugged and plugged back, it is taken up again.
#include "cockpit_fixture.h"
#include "simulated_board.h"

#include "core/host_error.h"
#include "core/needle_geometry.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using namespace host;

constexpr double kFrame = 1.0 / 18;
constexpr uint32_t kThrottleLever = 128;
constexpr uint32_t kPressureSettingUp = 65883, kPressureSettingDown = 65884;
constexpr int kStarterSpinUp = 0, kStarterNeutral = 1;  // the starter switch's pictures

class BoardEndToEnd : public CockpitFixture {
protected:
    void SetUp() override {
        link = temp_file("board-port");
        std::ifstream shipped(PANEL_SOURCE_DIR "/examples/board/boards.map");
        ASSERT_TRUE(shipped) << "the example's mapping file";
        mapping = "port " + link + "\n" + std::string(std::istreambuf_iterator<char>(shipped), {});
    }
    void TearDown() override { std::filesystem::remove(link); }

    // The board and the host side by side, a host frame at a time of the board's own clock.
    void fly(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            board->run_for(kFrame);
            frame(board->seconds());
        }
    }
    // Flies until `done` holds, at most `seconds` of the board's time: what one end of a
    // pseudo-terminal writes reaches the other a moment later, in the host's time, so a check
    // waits for what it looks for rather than for a count of frames.
    template <class Done>
    bool fly_until(Done done, double seconds = 20) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            fly(kFrame);
        }
        return done();
    }
    bool fly_until_live(double seconds) {
        return fly_until([&] { return cockpit->live_boards() == std::vector<std::string>{"example-board"}; }, seconds);
    }

    std::string link, mapping;
    std::unique_ptr<SimulatedBoard> board;
};

TEST_F(BoardEndToEnd, TheBoardFliesThePanelAndShowsIt) {
    board = std::make_unique<SimulatedBoard>(PANEL_BOARD_ELF, link);
    board->set_contact('D', 3, true);  // SW2, the generator breaker, on before the board starts
    start_cockpit(mapping);
    ASSERT_TRUE(fly_until_live(20)) << messages.str() << "\nthe board sent: " << board->sent();
    fly(1.5);  // the needle has swept back to its zero stop meanwhile
    const PanelControl &battery = control("battery-breaker"), &generator = control("generator-breaker");
    EXPECT_TRUE(fly_until([&] { return driver->toggle_on(generator); })) << "a switch on at the start puts its breaker on\n"
                                                                          << board->sent() << messages.str();
    EXPECT_FALSE(driver->toggle_on(battery));
    EXPECT_FALSE(board->lamp(1)) << "no power: the generator lamp is dark";

    // The switch turns the battery breaker on; the panel's generator lamp (battery on, the engine
    // still) lights the board's LED; off again, both go.
    board->set_contact('D', 2, true);
    EXPECT_TRUE(fly_until([&] { return driver->toggle_on(battery); }));
    EXPECT_TRUE(fly_until([&] { return board->lamp(1); }));
    EXPECT_FALSE(board->lamp(2)) << "the inverter lamp stays dark";
    board->set_contact('D', 2, false);
    EXPECT_TRUE(fly_until([&] { return !driver->toggle_on(battery); }));
    EXPECT_TRUE(fly_until([&] { return !board->lamp(1); }));

    // 150 km/h: the needle 65.85 degrees past its zero stop, 3 steps a degree.
    EXPECT_EQ(board->needle(), 0);
    run("set 61 80.99352\n");  // knots
    fly(1);  // the panel's needle turns at its own pace
    const double angle = host.find_gauge("AirSpeed")->elements[3].angle;
    EXPECT_NEAR(gauge::normalized_degrees(angle), 335.854, 0.01);
    EXPECT_TRUE(fly_until([&] { return board->needle() == 198; })) << board->needle();
    fly(0.5);
    EXPECT_EQ(board->needle(), 198) << "and stays there";

    // The encoder turns the altimeter's pressure knob, a click a detent, either way.
    key_count(0);
    size_t ups = 0, downs = 0;
    board->turn_encoder(3);
    EXPECT_TRUE(fly_until([&] { return (ups += key_count(kPressureSettingUp)) >= 3; }));
    board->turn_encoder(-2);
    EXPECT_TRUE(fly_until([&] { return (downs += key_count(kPressureSettingDown)) >= 2; }));
    fly(0.5);
    EXPECT_EQ(ups + key_count(kPressureSettingUp), 3u);
    EXPECT_EQ(downs + key_count(kPressureSettingDown), 2u);

    // The lever at half its travel puts the throttle half open.
    board->set_lever_millivolts(2500);
    EXPECT_TRUE(fly_until([&] { return std::fabs(host.tokens().get(kThrottleLever) - 8192) < 16384 * 0.01; }))
        << host.tokens().get(kThrottleLever);

    // The button holds the starter at spin-up while it is held.
    board->set_contact('D', 4, true);
    EXPECT_TRUE(fly_until([&] { return icon("Starter", 1) == kStarterSpinUp; }));
    fly(1);
    EXPECT_EQ(icon("Starter", 1), kStarterSpinUp) << "held, it stays";
    board->set_contact('D', 4, false);
    EXPECT_TRUE(fly_until([&] { return icon("Starter", 1) == kStarterNeutral; }));  // 12 ticks after the last repeat
}

TEST_F(BoardEndToEnd, UnpluggedWhileHoldingAndPluggedBackItIsTakenUpAgain) {
    board = std::make_unique<SimulatedBoard>(PANEL_BOARD_ELF, link);
    start_cockpit(mapping);
    ASSERT_TRUE(fly_until_live(20)) << messages.str();
    board->set_contact('D', 4, true);  // the starter held
    ASSERT_TRUE(fly_until([&] { return icon("Starter", 1) == kStarterSpinUp; }));

    board->unplug();
    EXPECT_TRUE(fly_until([&] { return cockpit->live_boards().empty(); }));
    EXPECT_EQ(cockpit->status(), "boards: none live");
    EXPECT_TRUE(fly_until([&] { return icon("Starter", 1) == kStarterNeutral; })) << "what the board held is let go";
    EXPECT_NE(messages.str().find("unplugged"), std::string::npos) << messages.str();

    board->set_contact('D', 4, false);
    board->plug_in();
    ASSERT_TRUE(fly_until_live(20)) << messages.str();
    board->set_contact('D', 2, true);
    EXPECT_TRUE(fly_until([&] { return driver->toggle_on(control("battery-breaker")); }));
    EXPECT_EQ(cockpit->counts().gone, 1u);
    EXPECT_EQ(cockpit->counts().bad_lines, 0u) << messages.str();
}

}  // namespace
