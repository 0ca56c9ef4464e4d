// A real flight with FlightGear, recorded both ways (data/flightgear_commands.recording: the feed
// each frame took and the command lines sent, by the live test's commands run, whose script is
// data/flightgear_commands.script), replayed: fed the recorded feed at the recorded frames, the
// panel sends the recorded commands again; FlightGear applied each one as the panel reckoned (its
// next report is its last one plus the changes of the lines it read in between); and each
// command settled at the panel's position and stayed there.
#include "flightgear_fixture.h"

#include <cmath>
#include <fstream>
#include <map>

namespace {

using namespace flightgear_fixture;
using host::FlightGearCommands;

struct Datagram {
    long frame;
    bool in;
    std::string text;
};

std::vector<Datagram> read_recording(const std::string &path) {
    std::vector<Datagram> result;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        Datagram d;
        std::string seconds, direction;
        in >> d.frame >> seconds >> direction >> d.text;
        d.in = direction == "in";
        result.push_back(d);
    }
    return result;
}

std::vector<std::string> fields(const std::string &line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');) result.push_back(f);
    return result;
}

size_t index_of(const std::vector<FakeFlightGear::Chunk> &chunks, const std::string &name) {
    for (size_t i = 0; i < chunks.size(); ++i)
        if (chunks[i].name == name) return i;
    ADD_FAILURE() << "no chunk " << name;
    return 0;
}

// The recorded script's lines, each with the number of frames run before it (realtime SECONDS
// runs 18 a second).
std::vector<std::pair<long, std::string>> read_script() {
    std::vector<std::pair<long, std::string>> steps;
    std::ifstream script(PANEL_SOURCE_DIR "/tests/host/sim/data/flightgear_commands.script");
    long frames = 0;
    for (std::string line; std::getline(script, line);) {
        steps.emplace_back(frames, line);
        if (line.rfind("realtime ", 0) == 0) frames += long(std::stod(line.substr(9)) * 18);
    }
    return steps;
}

uint32_t lines_after(uint32_t from, uint32_t to) {
    return (to + FlightGearCommands::kLastLineNumber - from) % FlightGearCommands::kLastLineNumber;
}

class FlightGearReplay : public FlightGearControls {
protected:
    const std::vector<Datagram> recording = read_recording(PANEL_SOURCE_DIR "/tests/host/sim/data/flightgear_commands.recording");
    const size_t read_field = host::kFeedFields;  // commands_read, in the feed
};

TEST_F(FlightGearReplay, ThePanelSendsTheRecordedCommandsAgain) {
    ASSERT_GT(recording.size(), 500u) << "the recording is missing";
    std::map<long, std::string> feed_of_frame;
    std::map<long, std::vector<std::string>> sent_in_frame;
    uint32_t recorded_first = 0;
    for (const Datagram &d : recording) {
        if (d.in) feed_of_frame[d.frame] = d.text;
        else {
            sent_in_frame[d.frame].push_back(d.text);
            if (!recorded_first) recorded_first = uint32_t(std::stoul(d.text));
        }
    }
    // The recorded script, its realtime seconds as frames, each frame fed the recorded feed line
    // with FlightGear's report of the recorded line numbers turned into the replay's.
    const auto script = read_script();
    ASSERT_GT(script.size(), 3u) << "the recorded script is missing";
    long frame = 0, compared = 0;
    uint32_t replay_first = 0;
    auto step = [&] {
        ++frame;
        if (auto f = feed_of_frame.find(frame); f != feed_of_frame.end()) {
            std::vector<std::string> v = fields(f->second);
            const uint32_t read = uint32_t(std::stoul(v[read_field]));
            if (replay_first && read >= recorded_first && lines_after(recorded_first, read) < 100000)
                v[read_field] = std::to_string((replay_first - 1 + lines_after(recorded_first, read)) % FlightGearCommands::kLastLineNumber + 1);
            std::string line;
            for (const std::string &x : v) line += (line.empty() ? "" : ",") + x;
            peer.send(port, line + "\n");
        }
        host.frame();
        std::vector<std::string> sent;
        for (std::string l; !(l = fg_input.receive_now()).empty();) sent.push_back(l.substr(0, l.size() - 1));
        const std::vector<std::string> &recorded = sent_in_frame[frame];
        ASSERT_EQ(sent.size(), recorded.size()) << "frame " << frame;
        for (size_t i = 0; i < sent.size(); ++i) {
            if (!replay_first) replay_first = uint32_t(std::stoul(sent[i]));
            EXPECT_EQ(sent[i].substr(sent[i].find(',')), recorded[i].substr(recorded[i].find(','))) << "frame " << frame;
            ++compared;
        }
    };
    for (const auto &[at, line] : script) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "aircraft" || command == "print" || command.empty()) continue;
        if (command == "panel") run("panel " PANEL_SOURCE_DIR "/panels/default.cfg\n");
        else if (command == "realtime") {
            double seconds = 0;
            words >> seconds;
            for (long n = long(seconds * 18); n > 0; --n) step();
        } else {
            run(line + "\n");
        }
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(compared, 500) << "command lines compared";
    EXPECT_EQ(flightgear->udp().dropped_total(), 0u);
}

// FlightGear's reports against the recorded commands: between two feed lines, each commanded
// property moved by the changes of the lines FlightGear says it read in between, to the feed's
// resolution; after each command, the throttle stays within 0.02 of the panel's for the rest of
// its 25 s.
TEST_F(FlightGearReplay, FlightGearAppliedTheCommandsAsThePanelReckoned) {
    ASSERT_GT(recording.size(), 500u) << "the recording is missing";
    struct Pair {
        const char *input, *output;
        double tolerance;
    } pairs[] = {
        {"throttle_current", "throttle_current", 0.0002},
        {"magnetos_switch", "magnetos_switch", 0},
        {"flaps", "flaps_lever", 0.0002},
        {"altimeter_inhg", "inhg", 0.002},
        {"heading_bug", "heading_bug", 0.02},
    };
    std::map<uint32_t, std::vector<std::string>> sent;  // by line number
    uint32_t first_sent = 0;
    const std::vector<std::string> *last_feed = nullptr;
    std::vector<std::string> previous;
    int checked = 0;
    for (const Datagram &d : recording) {
        if (!d.in) {
            sent[uint32_t(std::stoul(d.text))] = fields(d.text);
            if (!first_sent) first_sent = uint32_t(std::stoul(d.text));
            continue;
        }
        std::vector<std::string> feed = fields(d.text);
        ASSERT_EQ(feed.size(), fg.output().size()) << d.text;
        const uint32_t read = uint32_t(std::stoul(feed[read_field]));
        if (!previous.empty() && sent.count(read)) {
            // The lines read since the last report: after the one it named, or from the first
            // sent when it named none of this session's.
            const uint32_t before = uint32_t(std::stoul(previous[read_field]));
            const uint32_t from = sent.count(before) ? before % FlightGearCommands::kLastLineNumber + 1 : first_sent;
            const uint32_t count = sent.count(before) ? lines_after(before, read) : lines_after(first_sent, read) + 1;
            {
                for (const Pair &p : pairs) {
                    const size_t in = index_of(fg.input(), p.input), out = index_of(fg.output(), p.output);
                    double changes = 0;
                    for (uint32_t i = 0, n = from; i < count; ++i, n = n % FlightGearCommands::kLastLineNumber + 1)
                        changes += std::stod(sent.at(n)[in]);
                    EXPECT_NEAR(std::stod(feed[out]), std::stod(previous[out]) + changes, p.tolerance + 1e-9)
                        << p.output << " at frame " << d.frame << ", lines " << from << " to " << read;
                    ++checked;
                }
            }
        }
        previous = feed;
        last_feed = &previous;
    }
    EXPECT_GT(checked, 500);
    ASSERT_TRUE(last_feed);
    // Each throttle command, from 3 s after it to the next one, as FlightGear reported it.
    const auto script = read_script();
    const size_t throttle = index_of(fg.output(), "throttle_current");
    int held = 0;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i].second.rfind("throttle ", 0) != 0) continue;
        const double wanted = std::stod(script[i].second.substr(9));
        long until = script.back().first;
        for (size_t j = i + 1; j < script.size(); ++j)
            if (script[j].second.rfind("throttle ", 0) == 0) {
                until = script[j].first;
                break;
            }
        for (const Datagram &d : recording)
            if (d.in && d.frame > script[i].first + 54 && d.frame <= until) {
                EXPECT_NEAR(std::stod(fields(d.text)[throttle]), wanted, 0.02) << "frame " << d.frame;
                ++held;
            }
    }
    EXPECT_GT(held, 100) << "feed lines after the throttle commands";
}

}  // namespace
