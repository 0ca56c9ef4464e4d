// A real exchange with FlightGear 2020.3's property WebSocket, recorded both ways by the live
// test's commands run (data/flightgear_http_commands.recording: each message the panel took, at
// the frame it took it, and each request it sent; its script is data/flightgear_http_commands.script),
// replayed: fed FlightGear's recorded messages at the recorded frames, the panel sends the
// recorded requests again, word for word; and in the recording FlightGear answered as the stand-in
// does: every set shows in its messages within a sweep, and stays.
#include "flightgear_http_fixture.h"

#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace flightgear_http_fixture;

struct Recorded {
    long frame;
    std::string direction, text;
};

std::vector<Recorded> read_recording() {
    std::vector<Recorded> result;
    std::ifstream file(PANEL_SOURCE_DIR "/tests/host/sim/data/flightgear_http_commands.recording");
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        Recorded r;
        std::string seconds;
        in >> r.frame >> seconds >> r.direction;
        std::getline(in >> std::ws, r.text);
        result.push_back(r);
    }
    return result;
}

// The recorded script's lines, each with the number of frames run before it (realtime SECONDS
// runs 18 a second).
std::vector<std::pair<long, std::string>> read_script() {
    std::vector<std::pair<long, std::string>> steps;
    std::ifstream script(PANEL_SOURCE_DIR "/tests/host/sim/data/flightgear_http_commands.script");
    long frames = 0;
    for (std::string line; std::getline(script, line);) {
        steps.emplace_back(frames, line);
        if (line.rfind("realtime ", 0) == 0) frames += long(std::stod(line.substr(9)) * 18);
    }
    return steps;
}

class FlightGearHttpReplay : public FlightGearHttp {
protected:
    const std::vector<Recorded> recording = read_recording();
};

TEST_F(FlightGearHttpReplay, ThePanelSendsTheRecordedRequestsAgain) {
    ASSERT_GT(recording.size(), 1000u) << "the recording is missing";
    ASSERT_EQ(recording[0].direction, "connected");
    // The replay's frames are the recording's from the one that took the connection.
    const long connected = recording[0].frame;
    std::map<long, std::vector<std::string>> messages_of_frame, requests_of_frame;
    for (const Recorded &r : recording) {
        if (r.direction == "in") messages_of_frame[r.frame].push_back(r.text);
        else if (r.direction == "out") requests_of_frame[r.frame].push_back(r.text);
    }
    connect();
    ASSERT_TRUE(eventually([&] { return fg.connections() == 1 && link->socket().connections() == 1; }));
    long frame = connected - 1, compared = 0;
    auto step = [&] {
        ++frame;
        for (const std::string &m : messages_of_frame[frame]) fg.write(m);
        ASSERT_TRUE(eventually([&] { return fg.all_written() && link->socket().received() == fg.written(); }));
        host.frame();
        ASSERT_TRUE(eventually([&] { return fg.received() == link->socket().queued(); }));
        const std::vector<std::string> sent = fg.take_requests();
        const std::vector<std::string> &recorded = requests_of_frame[frame];
        ASSERT_EQ(sent.size(), recorded.size()) << "frame " << frame;
        for (size_t i = 0; i < sent.size(); ++i, ++compared) EXPECT_EQ(sent[i], recorded[i]) << "frame " << frame;
    };
    const auto script = read_script();
    ASSERT_GT(script.size(), 3u) << "the recorded script is missing";
    for (const auto &[at, line] : script) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "aircraft" || command == "print" || command.empty()) continue;
        if (command == "panel") {
            run("panel " PANEL_SOURCE_DIR "/panels/default.cfg\n");
        } else if (command == "realtime") {
            double seconds = 0;
            words >> seconds;
            for (long n = long(seconds * 18) - (frame < connected ? connected - 1 : 0); n > 0; --n) step();
        } else {
            run(line + "\n");
        }
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(frame, recording.back().frame);
    EXPECT_GT(compared, 10) << "requests compared";
    EXPECT_EQ(link->dropped_total(), 0u);
    EXPECT_EQ(link->link(), host::FedAircraft::Link::Live);
}

TEST_F(FlightGearHttpReplay, FlightGearShowedEverySetWithinASweepAndKeptIt) {
    ASSERT_GT(recording.size(), 1000u) << "the recording is missing";
    struct Set {
        long frame;
        double value;
        long shown_at = -1;
    };
    std::map<std::string, Set> sets;  // by canonical path: the last one of each
    int wrong_after = 0;
    for (const Recorded &r : recording) {
        host::MessageFault fault{};
        if (r.direction == "out" && r.text.find("\"command\":\"set\"") != std::string::npos) {
            // {"command":"set","node":PATH,"value":V}: read as a message of its "node".
            std::string as_message = r.text;
            as_message.replace(as_message.find("\"node\""), 6, "\"path\"");
            const auto m = host::read_property_message(as_message, fault);
            ASSERT_TRUE(m) << r.text;
            sets[host::canonical_path(m->path)] = {r.frame, *m->value};
        } else if (r.direction == "in") {
            const auto m = host::read_property_message(r.text, fault);
            ASSERT_TRUE(m) << r.text;
            EXPECT_EQ(m->path, host::canonical_path(m->path)) << "FlightGear leaves [0] out";
            auto it = sets.find(m->path);
            if (it == sets.end() || !m->value) continue;
            Set &s = it->second;
            const bool shows = std::fabs(*m->value - s.value) < 1e-6;
            if (s.shown_at < 0 && shows) s.shown_at = r.frame;
            else if (s.shown_at >= 0 && !shows) ++wrong_after;
        }
    }
    ASSERT_GE(sets.size(), 6u) << "throttle (2), magnetos (2), flaps, altimeter setting";
    for (const auto &[path, s] : sets) {
        EXPECT_GE(s.shown_at, 0) << path << " was never shown";
        EXPECT_LE(s.shown_at - s.frame, 10) << path << ": shown " << s.shown_at - s.frame << " frames after its set";
    }
    EXPECT_EQ(wrong_after, 0) << "a set value FlightGear did not keep";
}

}  // namespace
