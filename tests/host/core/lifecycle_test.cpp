// The life of a gauge: install, first pre-update, updates, kill; panel windows opening and
// closing by configuration, by script and by a module's panel_window_toggle.
#include "host_fixture.h"
#include "platform/platform.h"

#include <fstream>

namespace {

// Service ids a gauge's callback saw, in order (from the fixture's key events 0x12000 + n).
std::vector<int> services_of(const std::vector<std::string> &keys, int gauge_number) {
    std::vector<int> ids;
    std::string prefix = std::to_string(0x12000 + gauge_number) + " ";
    for (auto &k : keys)
        if (k.rfind(prefix, 0) == 0) ids.push_back(std::stoi(k.substr(prefix.size())));
    return ids;
}

class Lifecycle : public HostFixture {
protected:
    std::string write_panel(const std::string &text) {
        std::string path = temp_file("panel.cfg");
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(Lifecycle, InstallFirstUpdateAndKillSendTheirServicesInOrder) {
    run("place Test_Elements_700!First700 window 3\n");
    auto k = keys();
    EXPECT_EQ(services_of(k, 1), (std::vector<int>{0, 1, 2, 3, 4, 5, 8, 9}));
    // Install's datum is the module's resource handle.
    auto datum = std::find(k.begin(), k.end(),
                           std::to_string(0x12011) + " " + std::to_string(platform_module_handle("Test_Elements_700.gau")));
    EXPECT_NE(datum, k.end());
    run("frame 2\n");
    EXPECT_EQ(services_of(keys(), 1), (std::vector<int>{14, 6, 7, 10, 11, 6, 7, 10, 11}));
    run("window 3 close\n");
    EXPECT_EQ(services_of(keys(), 1), (std::vector<int>{12, 13}));
    run("window 3 open\nframe\n");
    EXPECT_EQ(services_of(keys(), 1), (std::vector<int>{0, 1, 2, 3, 4, 5, 8, 9, 14, 6, 7, 10, 11}));
}

TEST_F(Lifecycle, OnlyOpenWindowsAreUpdatedAndWindowChangesAreTraced) {
    std::string panel = write_panel(
        "[Window Titles]\nWindow00=Main\nWindow01=Side\n\n"
        "[Window00]\nsize_mm=200,100\nvisible=1\ngauge00=Test_Elements_610!Kinds610, 0, 0\n\n"
        "[Window01]\nident=5\nsize_mm=100,100\nvisible=0\ngauge00=Test_Elements_700!Second700, 0, 0, 60\n");
    run("panel " + panel + "\n");
    EXPECT_NE(out.str().find("window 0 open\n"), std::string::npos);
    EXPECT_EQ(out.str().find("window 5 open"), std::string::npos);
    keys();
    run("frame\n");
    EXPECT_TRUE(services_of(keys(), 2).empty());  // window 5 closed: Second700 not updated
    // Kinds610's area at (60..80, 40..60) toggles window 5 and reports what the toggle answered.
    run("click Kinds610 65 45\n");
    EXPECT_NE(out.str().find("window 5 open\n"), std::string::npos);
    EXPECT_EQ(services_of(keys(), 2), (std::vector<int>{0, 1, 2, 3, 4, 5, 8, 9}));
    run("frame\nclick Kinds610 65 45\n");
    EXPECT_NE(out.str().find("window 5 closed\n"), std::string::npos);
    auto k = keys();
    EXPECT_EQ(services_of(k, 2), (std::vector<int>{14, 6, 7, 10, 11, 12, 13}));
    EXPECT_NE(std::find(k.begin(), k.end(), std::to_string(0x11003) + " 1"), k.end());
    // A gauge given only a width keeps its background's aspect: 60 x 40 background at 60 wide.
    EXPECT_EQ(host.find_gauge("Second700")->width, 60);
}

TEST_F(Lifecycle, ToggleAskedForDuringInstallTakesEffectWhenTheInstallIsDone) {
    run("place Test_Elements_610!Kinds610 window 9\nwindow 9 close\nset 2999 9\n"
        "place Test_Elements_700!First700 window 3\nexpect window 9 open\n");
    std::string trace = out.str();
    EXPECT_LT(trace.find("window 3 open"), trace.rfind("window 9 open"));
}

TEST_F(Lifecycle, ToggleOfAWindowThatDoesNotExistAnswersZero) {
    run("place Test_Elements_610!Kinds610\nclick Kinds610 65 45\n");
    auto k = keys();
    EXPECT_NE(std::find(k.begin(), k.end(), std::to_string(0x11003) + " 0"), k.end());
}

TEST_F(Lifecycle, GaugeWithoutWidthGetsItsDefaultSizeAtTheWindowScale) {
    // No background: one pixel per unit, so the 50 mm default is 50 pixels wide.
    std::string panel = write_panel("[Window00]\nsize_mm=300,300\nvisible=1\ngauge00=Test_Elements_610!Kinds610, 10, 20\n");
    run("panel " + panel + "\n");
    host::GaugeInstance *g = host.find_gauge("Kinds610");
    EXPECT_EQ(g->width, 50);
    EXPECT_EQ(g->x, 10);
    EXPECT_DOUBLE_EQ(g->scale_x(), 0.5);
}

TEST_F(Lifecycle, UnloadKillsTheModulesGaugesAndReloadStartsItsStateAfresh) {
    run("place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric\nclick Orv_Airspeed_800_metric 75 75\nframe\n");
    EXPECT_EQ(print("icon Orv_Airspeed_800_metric 1"), "1");
    run("unload Orv_Airspeed_800_metric\n");
    EXPECT_EQ(host.find_gauge("Orv_Airspeed_800_metric"), nullptr);
    run("place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric\nframe\n");
    EXPECT_EQ(print("icon Orv_Airspeed_800_metric 1"), "0");
}

TEST_F(Lifecycle, ClockAdvancesOneTickAndAnEighteenthOfASecondPerFrame) {
    run("time 10:59:59\n");
    double tick = number("token 1");
    run("frame 18\n");
    EXPECT_EQ(number("token 1"), tick + 18);
    EXPECT_EQ(number("token 4"), 0);   // 11:00:00
    EXPECT_EQ(number("token 5"), 0);
    EXPECT_NEAR(number("token 557"), 11 * 3600, 1e-6);
    run("set 1 7\nframe 3\n");
    EXPECT_EQ(number("token 1"), 7);    // pinned
    run("free 1\nframe\n");
    EXPECT_EQ(number("token 1"), tick + 22);
}


// What a script asked of the platform (a replaced resource, another executable name, calls
// made to fail) ends with its host: the next host in the process starts from the real ones.
TEST(HostLifetime, ScriptSettingsOfThePlatformEndWithTheirHost) {
    std::string junk = ::testing::TempDir() + "not_a_bitmap.bmp";
    std::ofstream(junk) << "not a bitmap";
    char real_name[256];
    platform_executable_file_name(real_name, sizeof real_name);
    auto run = [](host::Host &h, const std::string &lines, std::ostream &err) {
        h.set_gauge_dir(PANEL_GAUGE_PATH);
        std::istringstream in(lines);
        std::ostringstream out;
        return host::ScriptRunner(h, out, err).run(in, "test", ".");
    };
    {
        host::Trace trace;
        host::Host first(trace);
        host::attach_audio(first);
        std::ostringstream err;
        EXPECT_EQ(run(first, "resource Orv_Airspeed_800_metric BITMAP 0x1200 " + junk +
                                 "\nexecutable OTHER.EXE\nsound fail play\nsound fail create\n",
                      err),
                  0)
            << err.str();
    }
    host::Trace trace;
    host::Host second(trace);
    host::attach_audio(second);
    std::ostringstream err;
    EXPECT_EQ(run(second,
                  "place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric\n"
                  "place Wen.Kiru.Autopilot!Wen.Kiru.Autopilot\nframe\nclick Wen.Kiru.Autopilot 106 265\n"
                  "expect sound Wen.Kiru.Autopilot device open\nexpect sound Wen.Kiru.Autopilot play TUM once\n",
                  err),
              0)
        << err.str();
    char name[256];
    platform_executable_file_name(name, sizeof name);
    EXPECT_STREQ(name, real_name);
}

}  // namespace

namespace {

// A run that never checks its key events keeps only the most recent ones, so memory stays flat.
TEST(TraceMemory, UncheckedKeyEventsStopGrowing) {
    host::Trace trace(nullptr);
    const uint32_t sent = 3 * host::Trace::kMaxKept;
    for (uint32_t i = 0; i < sent; ++i) trace.key_event(65536 + i, i);
    auto kept = trace.take_key_events();
    EXPECT_LE(kept.size(), host::Trace::kMaxKept);
    EXPECT_GE(kept.size(), host::Trace::kMaxKept / 2);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().argument, sent - 1) << "the newest is kept";
}

}  // namespace
