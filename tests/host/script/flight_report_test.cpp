// panel-host run --report: the timed and folded trace, the summary, the snapshots named by time
// and the page that shows them.
#include "core/flight_log.h"
#include "script/headless_run.h"
#include "core/host.h"
#include "audio/panel_audio.h"
#include "script/script_runner.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace host;

// Lines in, frame by frame (each inner list one frame), and what the log prints.
struct LogCase {
    const char *name;
    // An empty inner list is a frame that printed nothing. It still gets its own frame_done call,
    // and that is what breaks a run in the skipped-frame case.
    std::vector<std::vector<std::string>> frames;
    std::vector<std::string> printed;
};

// Feeds each case through a fresh log one frame at a time and compares the whole output, so the
// order of lines counts as well as their text. A run's first line stands where it began, and its
// sum comes once the run ends.
TEST(FlightLog, TimesEveryLineAndFoldsWhatRepeats) {
    // In the moving-number case the values are 100, 150 and 140. The sum names the first and last
    // (100 to 140), then how many values there were and their extremes (100 to 150). The print
    // line comes twice and is printed twice, because it is not a kind of line that folds.
    const LogCase cases[] = {
        {"a line the frame before printed is summed up when it stops",
         {{"key 66030 0", "sound M stop 7"}, {"key 66030 0", "sound M stop 7"}, {"key 66030 0", "sound M stop 7"}, {"note x"}},
         {"00:00 key 66030 0 (carburettor heat off)", "00:00 sound M stop 7",
          "00:00 key 66030 0 (carburettor heat off)  every frame from 00:00, x3", "00:00 sound M stop 7  every frame from 00:00, x3",
          "00:00 note x"}},
        {"a line repeated at once within a frame is folded with its count",
         {{"key 65634 0", "key 65634 0", "key 65634 0", "window 1 open"}},
         {"00:00 key 65634 0 (magneto down) x3", "00:00 window 1 open"}},
        {"a last number that moves as the line repeats is one run; other lines are never folded",
         {{"sound M frequency 7 100", "print 1"}, {"sound M frequency 7 150", "print 1"}, {"sound M frequency 7 140"}},
         {"00:00 sound M frequency 7 100", "00:00 print 1", "00:00 print 1",
          "00:00 sound M frequency 7 100 to 140  every frame from 00:00, x3, 3 values from 100 to 150"}},
        {"a line that skips a frame starts again",
         {{"key 65759 0"}, {}, {"key 65759 0"}},
         {"00:00 key 65759 0 (flaps up a step)", "00:00 key 65759 0 (flaps up a step)"}},
        {"lines still repeating at the end are summed up",
         {{"key 1 0"}, {"key 1 0"}},
         {"00:00 key 1 0", "00:00 key 1 0  every frame from 00:00, x2"}},
    };
    for (const LogCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        // The log remembers runs from frame to frame, so a log shared between cases would carry
        // one case's lines into the next.
        FlightLog log(out);
        for (const auto &frame : c.frames) {
            for (const std::string &line : frame) log.stream() << line << '\n';
            // The call marks the end of a frame, so it must follow that frame's lines and must
            // also be made for an empty frame.
            log.frame_done(0.5);  // all within the first second
        }
        // In the last case no later frame breaks the run, so its sum can only come from this call.
        log.finish();
        std::string want;
        for (const std::string &line : c.printed) want += line + "\n";
        EXPECT_EQ(out.str(), want);
    }
}

// A line that comes back again and again is printed twice, then summed up once it has stopped
// coming back; each of a pair that alternates (a gauge feeding from the tanks in turn) too.
TEST(FlightLog, WhatComesBackAgainAndAgainIsSummedUp) {
    std::ostringstream out;
    FlightLog log(out);
    for (int frame = 0; frame < 18 * 40; ++frame) {
        if (frame < 18 * 20 && frame % 45 == 0) log.stream() << "key 65957 0\n";
        if (frame < 18 * 20 && frame % 45 == 22) log.stream() << "key 65958 0\n";
        log.frame_done((frame + 1) / 18.0);
    }
    log.finish();
    EXPECT_EQ(out.str(),
              "00:00 key 65957 0 (fuel fed from the left tanks)\n"
              "00:01 key 65958 0 (fuel fed from the right tanks)\n"
              "00:02 key 65957 0 (fuel fed from the left tanks)\n"
              "00:03 key 65958 0 (fuel fed from the right tanks)\n"
              "00:29 key 65957 0 (fuel fed from the left tanks)  came 8 times from 00:00 to 00:17, about every 2.5 s\n"
              "00:30 key 65958 0 (fuel fed from the right tanks)  came 8 times from 00:01 to 00:18, about every 2.5 s\n");
}

// The viewer's --trace over six minutes of the demonstration flight and what follows it: what
// the panel's gauges send every frame or again and again is folded, so a person can read it.
TEST(FlightLog, ASixMinuteViewerTraceStaysUnderAThousandLines) {
    std::ostringstream out, script_lines, err;
    Trace trace(&out);
    trace.set_readable(true);
    trace.keep_for_checks(false);
    Host host(trace);
    attach_audio(host);
    host.set_gauge_dir(PANEL_GAUGE_PATH);
    ScriptRunner runner(host, script_lines, err);
    ASSERT_EQ(runner.run_file(std::string(PANEL_SOURCE_DIR) + "/panels/demo_flight.script"), 0) << err.str();
    while (host.frame_number() < 18 * 360) host.frame();
    trace.flush();
    const std::string text = out.str();
    const long lines = std::count(text.begin(), text.end(), '\n');
    std::cout << "six minutes of the viewer's trace: " << lines << " lines\n";
    EXPECT_LT(lines, 1000) << text.substr(0, 4000);
    EXPECT_GT(lines, 20) << "the trace says what happens";
    size_t fuel_off = 0;
    for (size_t at = 0; (at = text.find("(fuel selector off", at)) != std::string::npos; ++at) ++fuel_off;
    EXPECT_LE(fuel_off, 3u) << text;
}

// Seconds are cut, not rounded: 59.99 stays 00:59. Minutes run on past an hour, so 4502 s is 75
// minutes and 2 seconds, 75:02.
TEST(FlightLog, TimesAreMinutesAndSecondsOfTheRun) {
    EXPECT_EQ(minutes_seconds(0), "00:00");
    EXPECT_EQ(minutes_seconds(59.99), "00:59");
    EXPECT_EQ(minutes_seconds(186), "03:06");
    EXPECT_EQ(minutes_seconds(4502), "75:02");
    std::ostringstream out;
    FlightLog log(out);
    log.stream() << "note one\n";
    // Ninety frames at 18 a second bring the clock to 90 / 18 = 5 s, the stamp of the second note.
    // The first note is written before any frame is done and so gets 00:00. The empty frames
    // between them print nothing.
    for (int i = 0; i < 90; ++i) log.frame_done((i + 1) / 18.0);
    log.stream() << "note two\n";
    log.finish();
    EXPECT_EQ(out.str(), "00:00 note one\n00:05 note two\n");
}

class FlightReport : public testing::Test {
protected:
    // Clears what an earlier run left, since one test lists every picture in the output folder.
    // Nothing is removed afterwards, so a failed run's files can still be looked at.
    FlightReport() {
        host.set_gauge_dir(PANEL_GAUGE_PATH);
        std::filesystem::remove_all(dir);
    }
    // Runs `script` (written to the run's folder) with --report; returns the status.
    int run(const std::string &script, long every, long frames) {
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/flight.script";
        // The temporary stream closes at the end of this statement, so the script is completely on
        // disk before run_headless opens it.
        std::ofstream(path) << script;
        RunOptions options;
        options.script = path;
        options.every = every;
        options.frames = frames;
        options.out_dir = dir + "/out";
        options.report = true;
        return run_headless(host, options, out, err);
    }
    // A file that is missing reads as an empty string, so the failure shows up in the caller's
    // searches and not here.
    std::string read(const std::string &name) {
        std::ifstream in(dir + "/out/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A folder of each test's own: ctest runs them side by side.
    std::string dir = testing::TempDir() + "flight_report_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    // The order of these members matters: the trace keeps the address of out and the host is built
    // on the trace, so each must be declared after what it uses.
    std::ostringstream out, err;
    Trace trace{&out};
    Host host{trace};
};

// Pinned tokens make a flight whose figures are known: two seconds on the ground, then two at
// 97.2 knots (180 km/h) at 100 m, burning a gallon from the right tank group and two from the left.
const char *kPinnedFlight = R"(aircraft none
place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric
place Render_Fixture!Render_Layers window 1
set 303 100
set 304 100
note On the ground
frame 36
set 61 97.2
set 614 100
set 303 99
set 304 98
note Flying
frame 36
expect token 614 100
expect token 61 50
)";

TEST_F(FlightReport, TraceIsTimedAndEndsWithASummary) {
    EXPECT_EQ(run(kPinnedFlight, 18, 0), 1) << "a failed check fails the run" << err.str();
    std::istringstream lines(out.str());
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    const size_t summary = std::find(all.begin(), all.end(), "00:04 summary") - all.begin();
    ASSERT_LT(summary, all.size()) << out.str();
    const std::regex timed("[0-9][0-9]:[0-5][0-9] .+");
    for (size_t i = 0; i < summary; ++i) EXPECT_TRUE(std::regex_match(all[i], timed)) << all[i];
    for (const char *want : {"00:00 note On the ground", "00:02 note Flying",
                             "00:01 snapshot window 0 " /* the first second's pictures */})
        EXPECT_NE(out.str().find(want), std::string::npos) << want << " in\n" << out.str();
    const std::string tail = out.str().substr(out.str().find("00:04 summary"));
    for (const char *want : {"flight time       00:04, in the air 00:02 from 00:02", "distance          0.1 km",
                             "highest altitude  100 m above the field", "fuel used         11.4 l", "checks            1 of 2 held",
                             "held   line 14: height above the field at 100 m", "FAILED line 15: indicated airspeed at 50 knots"})
        EXPECT_NE(tail.find(want), std::string::npos) << want << " in\n" << tail;
    EXPECT_NE(tail.find("page " + dir + "/out/flight.html"), std::string::npos);
}

TEST_F(FlightReport, SnapshotsAreNamedByTimeAndThePageShowsThemInOrder) {
    ASSERT_EQ(run(kPinnedFlight + std::string("expect token 61 97.2\n"), 27, 9), 1) << err.str();
    std::vector<std::string> pictures;
    for (const auto &entry : std::filesystem::directory_iterator(dir + "/out"))
        if (entry.path().extension() == ".png") pictures.push_back(entry.path().filename().string());
    std::sort(pictures.begin(), pictures.end());
    // As each phase begins (0 s, 2 s), every 27 frames (1.5 s) and after the last frame (81: 4.5 s),
    // both windows.
    const std::vector<std::string> want = {"00m00s-window-0.png",    "00m00s-window-1.png",    "00m01.50s-window-0.png",
                                           "00m01.50s-window-1.png", "00m02s-window-0.png",    "00m02s-window-1.png",
                                           "00m03s-window-0.png",    "00m03s-window-1.png",    "00m04.50s-window-0.png",
                                           "00m04.50s-window-1.png"};
    EXPECT_EQ(pictures, want);
    const std::string page = read("flight.html");
    size_t at = 0;
    // The picture as a phase begins shows how the one before ended: it stands with that one.
    for (const char *in_order : {"On the ground", "00m00s-window-0.png", "00m01.50s-window-0.png", "00m01.50s-window-1.png",
                                 "00m02s-window-0.png", "Flying", "00m03s-window-0.png", "00m04.50s-window-1.png"}) {
        size_t found = page.find(in_order, at);
        ASSERT_NE(found, std::string::npos) << in_order << " after position " << at;
        at = found;
    }
    const std::regex polyline("<polyline[^>]*points=\"([^\"]*)\"");
    int plots = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), polyline); it != std::sregex_iterator(); ++it) {
        ++plots;
        EXPECT_GT(std::count((*it)[1].first, (*it)[1].second, ','), 40) << "a point a frame or so";
    }
    EXPECT_EQ(plots, 6) << "airspeed, height, vertical speed, revs, heading and bank";
    for (const char *series : {"data-name=\"heading\"", "data-name=\"bank\""})
        EXPECT_NE(page.find(series), std::string::npos) << series;
    // The phases are named where their lines cross the plots, and numbered where they begin.
    for (const char *named : {"<title>1. 00:00 On the ground</title>", "<title>2. 00:02 Flying</title>"})
        EXPECT_NE(page.find(named), std::string::npos) << named;
    EXPECT_NE(page.find("<circle"), std::string::npos) << "the phases' numbers over the plots";
    // Each plot's title stands clear of the time axis of the plot above it (11-pixel letters).
    const std::regex title("<text class=\"title\" x=\"[0-9.]+\" y=\"([0-9.]+)\""), axis("<text class=\"axis\" x=\"[0-9.]+\" y=\"([0-9.]+)\"");
    std::vector<double> titles, axes;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), title); it != std::sregex_iterator(); ++it)
        titles.push_back(std::stod((*it)[1]));
    for (auto it = std::sregex_iterator(page.begin(), page.end(), axis); it != std::sregex_iterator(); ++it)
        axes.push_back(std::stod((*it)[1]));
    ASSERT_EQ(titles.size(), 6u);
    for (size_t n = 1; n < titles.size(); ++n) {
        double axis_above = 0;
        for (double y : axes)
            if (y < titles[n]) axis_above = std::max(axis_above, y);
        EXPECT_GE(titles[n] - axis_above, 14) << "plot " << n << "'s title on the axis above it";
    }
    // A picture opens at its own size with a click; the checks are said in words.
    EXPECT_NE(page.find("<a href=\"00m03s-window-0.png\""), std::string::npos);
    EXPECT_NE(page.find("height above the field at 100 m"), std::string::npos);
}

TEST_F(FlightReport, NotesAndTextAreEscapedOnThePage) {
    // The script has no checks to fail, so the status is 0.
    ASSERT_EQ(run("place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric\nnote <b>bold</b> & \"quoted\"\nframe 2\n", 0, 0),
              0)
        << err.str();
    const std::string page = read("flight.html");
    EXPECT_EQ(page.find("<b>bold"), std::string::npos);
    // This also guards the search above, which an empty or missing page would pass.
    EXPECT_NE(page.find("&lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot;"), std::string::npos);
}

}  // namespace
