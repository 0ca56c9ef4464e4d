// The board protocol's lines, a board's session, the mapping file, and boards on pseudo-terminal
// pairs that send garbage, floods and nonsense, or go away holding a control.
#include "cockpit_fixture.h"

#include "cockpit/board_protocol.h"
#include "cockpit/board_session.h"
#include "core/host_error.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace host;

TEST(BoardLines, AreReadAsTheProtocolSays) {
    struct Case {
        const char *line;
        bool ok;
        BoardLine::Type type;
        const char *name;
        long value;
    };
    const Case cases[] = {
        {"HELLO 1 example-board", true, BoardLine::Hello, "example-board", 0},
        {"IN LEV1 lever 1023", true, BoardLine::Input, "LEV1", 1023},
        {"OUT GAUGE1 stepper 945", true, BoardLine::Output, "GAUGE1", 945},
        {"S SW1 1", true, BoardLine::State, "SW1", 1},
        {"E ENC1 +3", true, BoardLine::Turn, "ENC1", 3},
        {"E ENC1 -1000", true, BoardLine::Turn, "ENC1", -1000},
        {"A LEV1 0", true, BoardLine::Level, "LEV1", 0},
        {"# free words", true, BoardLine::Comment, "", 0},
        {"", true, BoardLine::Comment, "", 0},
        {"READY", true, BoardLine::Ready, "", 0},
        {"S SW1 2", false, {}, "", 0},
        {"E ENC1 1001", false, {}, "", 0},
        {"E ENC1 ++1", false, {}, "", 0},
        {"A LEV1 65536", false, {}, "", 0},
        {"A LEV1 99999999999999999999", false, {}, "", 0},
        {"IN LEV1 lever 0", false, {}, "", 0},
        {"IN SW1 toaster", false, {}, "", 0},
        {"IN SW1 switch extra", false, {}, "", 0},
        {"IN A-1 switch", false, {}, "", 0},
        {"HELLO 1 a board", false, {}, "", 0},
        {"HELLO one board", false, {}, "", 0},
        {"HELLO 1 name-longer-than-thirty-two-letters", false, {}, "", 0},
        {"READY now", false, {}, "", 0},
        {"S SW1\x01 1", false, {}, "", 0},
        {"SELF DESTRUCT", false, {}, "", 0},
    };
    for (const Case &c : cases) {
        BoardLine l;
        std::string error;
        EXPECT_EQ(parse_board_line(c.line, l, error), c.ok) << c.line << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.line;
            continue;
        }
        EXPECT_EQ(l.type, c.type) << c.line;
        EXPECT_EQ(l.name, c.name) << c.line;
        EXPECT_EQ(l.value, c.value) << c.line;
    }
    BoardLine l;
    std::string error;
    EXPECT_FALSE(parse_board_line(std::string(kMaxLineBytes + 1, 'x'), l, error));
    EXPECT_NE(printable("a\x01\xff").find("\\x01\\xFF"), std::string::npos);
}

TEST(NeedleCalibration, TurnsAnglesIntoStepsWithinTheStops) {
    const NeedleCalibration c{270, 3, 315};
    struct Case {
        double angle;
        long steps;
    };
    for (const Case &k : {Case{270, 0}, Case{335.854, 198}, Case{270 + 315, 945}, Case{630, 0}, Case{255, 0},
                          Case{-90, 0}, Case{270 + 330, 945}, Case{270 + 340, 0}})
        EXPECT_EQ(c.steps(k.angle), k.steps) << k.angle;
}

class MappingFile : public CockpitFixture {};

TEST_F(MappingFile, ABadLineSaysWhereAndWhat) {
    struct Case {
        const char *text;
        const char *error;
    };
    const Case cases[] = {
        {"SW1 = battery-breaker\n", "boards.map:1: say which board first"},
        {"board b\n\nSW1 = no-such-control\n", "boards.map:3: no control named 'no-such-control'"},
        {"board b\nSW1 = battery-breaker sideways\n", "boards.map:2: expected SW1 = CONTROL [reversed]"},
        {"board b\nSW1 = battery-breaker\nSW1 = generator-breaker\n", "boards.map:3: SW1 is mapped already"},
        {"board b\nboard b\n", "boards.map:2: the board b is mapped already at line 1"},
        {"board b\nL = lamp NoSuchGauge\n", "boards.map:2: the panel places no gauge NoSuchGauge"},
        {"board b\nG = needle AirSpeed zero 270 range 315\n", "boards.map:2: a needle's calibration gives zero"},
        {"board b\nG = needle AirSpeed zero 270 steps-per-degree -3 range 315\n", "boards.map:2: steps-per-degree is more than 0"},
        {"board b\nG = needle AirSpeed zero x steps-per-degree 3 range 315\n", "boards.map:2: expected G = needle"},
        {"board b\nG = needle AirSpeed zero 270 steps-per-degree 3 range 400\n", "boards.map:2: range is more than 0"},
        {"port\n", "boards.map:1: expected port PATH"},
        {"port /dev/a\nport /dev/a\n", "boards.map:2: the port /dev/a is named already at line 1"},
        {"just words\n", "boards.map:1: expected port PATH, board NAME or ID = WHAT"},
        {"\v\f\nboard b\nSW1 = nothing\n", "boards.map:3: no control named 'nothing'"},  // other white space
    };
    for (const Case &c : cases) {
        try {
            CockpitMapping::parse(c.text, "boards.map", driver->controls(), &host);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const HostError &e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    CockpitMapping m = CockpitMapping::parse(
        "port /dev/ttyACM0 # the left board\nboard b\n SW1 = battery-breaker\nLEV1 = throttle reversed\n"
        "L1 = lamp Generator\nG = needle AirSpeed 2 zero 270 steps-per-degree 3 range 315\n",
        "boards.map", driver->controls(), &host);
    EXPECT_EQ(m.ports, std::vector<std::string>{"/dev/ttyACM0"});
    const BoardMapping &b = m.boards.at("b");
    EXPECT_TRUE(b.inputs.at("LEV1").reversed);
    EXPECT_EQ(b.outputs.at("G").needle, 2);
    EXPECT_EQ(b.outputs.at("G").calibration.range, 315);
}

// A board played by the test on the master side of a pseudo-terminal pair.
class FakeBoard {
public:
    explicit FakeBoard(const std::string &link) : link_(link) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ::grantpt(master_);
        ::unlockpt(master_);
        const std::string slave = ::ptsname(master_);
        const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
        termios t{};
        ::tcgetattr(fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
        ::close(fd);
        ::unlink(link.c_str());
        EXPECT_EQ(::symlink(slave.c_str(), link.c_str()), 0);
    }
    ~FakeBoard() { unplug(); }
    // Writes what the terminal takes now; the rest waits for flush() (a full terminal, as a
    // board's UART waits).
    void send(const std::string &bytes) {
        waiting_ += bytes;
        flush();
    }
    void flush() {
        while (!waiting_.empty()) {
            const ssize_t n = ::write(master_, waiting_.data(), waiting_.size());
            if (n <= 0) break;
            waiting_.erase(0, size_t(n));
        }
    }
    bool waiting() const { return !waiting_.empty(); }
    // Everything the host has sent so far.
    const std::string &heard() {
        char buffer[4096];
        for (ssize_t n; master_ >= 0 && (n = ::read(master_, buffer, sizeof buffer)) > 0;) heard_.append(buffer, size_t(n));
        return heard_;
    }
    bool heard(const std::string &text) { return heard().find(text) != std::string::npos; }
    void unplug() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
        ::unlink(link_.c_str());
    }

private:
    std::string link_;
    int master_ = -1;
    std::string waiting_;
    std::string heard_;
};

const char *const kAnnouncement =
    "HELLO 1 panel-test\nIN SW1 switch\nIN BTN1 button\nIN ENC1 encoder\nOUT LAMP1 lamp\nREADY\n";

class BoardsOnTerminals : public CockpitFixture {
protected:
    void SetUp() override {
        link = temp_file("port");
        start_cockpit("port " + link + "\nboard panel-test\nSW1 = battery-breaker\nBTN1 = starter-spin-up-the-flywheel\n"
                      "ENC1 = pressure-setting\nLAMP1 = lamp Generator\n");
    }
    void TearDown() override { std::filesystem::remove(link); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / 18;
            frame(now);
        }
    }
    // Host frames until `done` holds: what one end of a pseudo-terminal writes reaches the other
    // a moment later, so a test waits for what it looks for (ten seconds at most: a fault).
    template <class Done>
    bool frames_until(Done done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool told(const std::string &text) { return messages.str().find(text) != std::string::npos; }
    std::string link;
    double now = 0;
};

TEST_F(BoardsOnTerminals, GarbageIsCountedAndAnsweredAndTheBoardStillWorks) {
    FakeBoard board(link);
    EXPECT_TRUE(frames_until([&] { return board.heard("HELLO?\n"); })) << "a silent port is asked to announce itself";
    std::string garbage = "S SW1 1\n";                     // before any announcement
    garbage += std::string("\x00\xff\x7f junk\n", 10);     // bytes that are no text
    garbage += std::string(5000, 'x') + "\n";              // a line far too long
    garbage += "HELLO 1 panel-test\nREADY\nIN SW1 switch\n";  // an input after READY
    board.send(garbage);
    EXPECT_TRUE(frames_until([&] { return cockpit->counts().bad_lines >= 4; })) << messages.str();
    EXPECT_EQ(cockpit->counts().long_lines, 1u);
    EXPECT_TRUE(frames_until([&] { return board.heard("ERR announce the board first") && board.heard("ERR a line is printable ASCII"); }))
        << board.heard();
    EXPECT_TRUE(told("a line is at most 120 bytes")) << messages.str();
    EXPECT_TRUE(told("IN, OUT and READY come between HELLO and READY")) << messages.str();

    board.send(kAnnouncement);
    board.send("S SW1 1\n");
    EXPECT_TRUE(frames_until([&] { return driver->toggle_on(control("battery-breaker")); })) << messages.str();
    EXPECT_EQ(cockpit->live_boards(), std::vector<std::string>{"panel-test"});
    EXPECT_TRUE(frames_until([&] { return board.heard("L LAMP1 1\n"); })) << "the generator lamp lit, battery on";
}

TEST_F(BoardsOnTerminals, NonsenseAnnouncementsAreRefusedWithTheirReason) {
    struct Case {
        const char *announcement, *message;
    };
    const Case cases[] = {
        {"HELLO 2 panel-test\n", "speaks protocol version 2; this host speaks 1"},
        {"HELLO 1 panel-test\nIN SW1 switch\nIN SW1 button\nREADY\n", "announces SW1 twice"},
        {"HELLO 1 panel-test\nIN SW1 encoder\nIN BTN1 button\nREADY\n", "SW1 is a encoder, and battery-breaker is a toggle"},
        {"HELLO 1 someone-else\nREADY\n", "is not in boards.map"},
        {"HELLO 1 panel-test\nREADY\n", "has no input SW1"},
    };
    for (const Case &c : cases) {
        messages.str("");
        FakeBoard board(link);
        board.send(c.announcement);
        EXPECT_TRUE(frames_until([&] { return told(c.message); })) << c.announcement << "\n" << messages.str();
        board.unplug();
        EXPECT_TRUE(frames_until([&] { return told("unplugged"); })) << messages.str();
    }
    EXPECT_TRUE(cockpit->live_boards().empty());
}

TEST_F(BoardsOnTerminals, AFloodNeitherStallsAFrameNorRunsAControlAway) {
    FakeBoard board(link);
    board.send(kAnnouncement);
    ASSERT_TRUE(frames_until([&] { return cockpit->live_boards().size() == 1; })) << messages.str();
    key_count(0);
    // Far more turns than the terminal holds at once (some ten times), and a switch chattering.
    std::string flood;
    for (int i = 0; i < 2000; ++i) flood += "E ENC1 +1000\nS SW1 1\nS SW1 0\n";
    board.send(flood + flood);
    int frames_run = 0;
    while (board.waiting() && frames_run < 100000) {
        frames(1);
        ++frames_run;
        EXPECT_LE(key_count(65883), size_t(ControlDriver::kClicksPerFrame)) << "a frame makes at most its clicks";
        EXPECT_LE(driver->pending_clicks(control("pressure-setting")), ControlDriver::kMaxPendingClicks);
        board.flush();
    }
    EXPECT_FALSE(board.waiting()) << "the host reads the flood away";
    EXPECT_EQ(cockpit->counts().bad_lines, 0u) << messages.str();
    EXPECT_TRUE(frames_until([&] { return driver->pending_clicks(control("pressure-setting")) == 0; }))
        << "the turns waiting run out";
    EXPECT_TRUE(frames_until([&] { return !driver->toggle_on(control("battery-breaker")); })) << "the switch ended off";
    EXPECT_EQ(cockpit->live_boards().size(), 1u);
}

TEST_F(BoardsOnTerminals, SeveralBoardsAreFoundByTheirNamesWhateverThePort) {
    const std::string other = temp_file("port-2");
    start_cockpit("port " + link + "\nport " + other + "\nboard left\nSW1 = battery-breaker\nboard right\nSW1 = generator-breaker\n");
    for (const bool swapped : {false, true}) {
        FakeBoard a(swapped ? other : link), b(swapped ? link : other);
        a.send("HELLO 1 left\nIN SW1 switch\nREADY\nS SW1 1\n");
        b.send("HELLO 1 right\nIN SW1 switch\nREADY\nS SW1 1\n");
        EXPECT_TRUE(frames_until([&] { return cockpit->live_boards() == std::vector<std::string>{"left", "right"}; }))
            << messages.str();
        EXPECT_EQ(cockpit->status(), "boards: left, right");
        EXPECT_TRUE(frames_until([&] { return driver->toggle_on(control("battery-breaker")) && driver->toggle_on(control("generator-breaker")); }));
        a.send("S SW1 0\n");  // the left board's switch: the battery breaker, wherever that board is plugged in
        EXPECT_TRUE(frames_until([&] { return !driver->toggle_on(control("battery-breaker")); }));
        EXPECT_TRUE(driver->toggle_on(control("generator-breaker")));
        a.unplug();
        b.unplug();
        ASSERT_TRUE(frames_until([&] { return cockpit->live_boards().empty(); }));
    }
    std::filesystem::remove(other);
}

TEST_F(BoardsOnTerminals, ABoardThatGoesOrStartsAgainLetsGoOfWhatItHeld) {
    for (const bool unplugged : {true, false}) {
        FakeBoard board(link);
        board.send(kAnnouncement);
        board.send("S BTN1 1\n");
        ASSERT_TRUE(frames_until([&] { return host.holding(); })) << messages.str();
        if (unplugged) board.unplug();
        else board.send("HELLO 1 panel-test\n");  // it was reset: it announces itself again
        EXPECT_TRUE(frames_until([&] { return !host.holding(); })) << (unplugged ? "unplugged" : "announced again");
        board.unplug();
        ASSERT_TRUE(frames_until([&] { return cockpit->live_boards().empty(); }));
    }
}

}  // namespace
