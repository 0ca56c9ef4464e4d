// Loading modules and panels: what a person sees when a file, a name or a line is wrong.
#include "host_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

class Loading : public HostFixture {
protected:
    std::string write(const std::string &name, const std::string &text) {
        std::string path = temp_file(name);
        std::ofstream(path) << text;
        return path;
    }
    std::string error_of(const std::string &lines) {
        err.str("");
        run(lines, 2);
        return err.str();
    }
};

TEST_F(Loading, ModuleExportsOnlyItsTwoRecordsAndTheHostFillsTheTable) {
    host::ModuleLibrary &lib = host.module("Orv_Airspeed_800_metric");
    ASSERT_EQ(lib.gauges().size(), 1u);
    EXPECT_STREQ(lib.gauges()[0]->name, "Orv_Airspeed_800_metric");
    EXPECT_EQ(lib.gauges()[0]->version, 610u);
    EXPECT_EQ(lib.gauges()[0]->size_mm, 100u);
    EXPECT_NE(lib.resource_handle(), 0u);
    auto bezel = lib.bitmap(0x1000);
    ASSERT_NE(bezel, nullptr);
    EXPECT_EQ(bezel->width, 150);
    EXPECT_EQ(bezel->bits_per_pixel, 8);
}

TEST_F(Loading, BadNamesAndFilesAreRefusedWithTheirName) {
    std::string dir = temp_file("gauges");
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/Not_A_Module.gau") << "just text\n";
    struct Case { std::string lines, message; } cases[] = {
        {"place Nowhere!X\n", "unknown module Nowhere"},
        {"place Orv_Airspeed_800_metric!Nope\n", "no gauge named 'Nope'; its gauges: Orv_Airspeed_800_metric"},
        {"place Test_Lacking_Resource!Lacking\n",
         "Test_Lacking_Resource: gauge Lacking declares bitmap 0x203, which the module lacks (element 1, icon)"},
        {"place ../etc!X\n", "is not a module name"},
        {"gauges " + dir + "\nplace Not_A_Module!X\n", "Not_A_Module.gau: not a gauge module"},
        // A folder opens like an empty file; it must not pass for an empty panel or resource.
        {"panel " + dir + "\n", "a folder, not a panel configuration"},
        {"resource Wen.Kiru.Autopilot WAV TUM " + dir + "\n", "is a folder, not a file"},
    };
    for (auto &c : cases) EXPECT_NE(error_of(c.lines).find(c.message), std::string::npos) << c.lines << err.str();
    EXPECT_EQ(host.find_gauge("Lacking"), nullptr);  // nothing half-placed is left behind

    host::ScriptRunner runner(host, out, err);
    err.str("");
    EXPECT_EQ(runner.run_file(dir), 2);
    EXPECT_NE(err.str().find("cannot run a folder as a script"), std::string::npos) << err.str();
}

TEST_F(Loading, ScriptErrorsNameTheFileAndLine) {
    struct Case { std::string lines, message; } cases[] = {
        {"frame\nfrobnicate\n", "test:2: unknown command 'frobnicate'"},
        {"set 61 fast\n", "test:1: 'fast' is not a number"},
        {"\n# comment\ntime 25:00:00\n", "test:3: usage: time HH:MM:SS"},
        {"print needle Ghost 2\n", "test:1: no gauge named 'Ghost' is placed"},
        {"place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric\nprint needle Orv_Airspeed_800_metric 9\n",
         "test:2: Orv_Airspeed_800_metric has no element 9"},
        {"place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric\nprint needle Orv_Airspeed_800_metric 1\n",
         "test:2: Orv_Airspeed_800_metric element 1 is an icon, not a needle"},
        {"frame 1e30\n", "test:1: '1e30' is out of range"},
        {"window -1e300 open\n", "test:1: '-1e300' is out of range"},
        {"set 0x10000000000000000 1\n", "test:1: '0x10000000000000000' is out of range"},
        {"set 61 1\nexpect token 61 1 ~-1\n", "test:2: a tolerance must not be negative: ~-1"},
    };
    for (auto &c : cases) EXPECT_NE(error_of(c.lines).find(c.message), std::string::npos) << err.str();
}

TEST_F(Loading, MalformedPanelLinesNameTheirLine) {
    struct Case { std::string text, message; } cases[] = {
        {"[Window00]\nsize_mm=100\n", ":2: size_mm must be WIDTH,HEIGHT"},
        {"[Window00]\nsize_mm=100,100\ngauge00=NoBang, 1, 2\n", ":3: expected Module!Gauge"},
        {"[Window00]\nvisible=1\n\ngauge00=Nowhere!X, 1, 2\n", ":4: unknown module Nowhere"},
        {"[Window00]\ngauge00=Orv_Airspeed_800_metric!Y, 1, 2, -5\n", ":2: gauge width must be a positive number"},
        {"[Window00]\ngauge00=Orv_Airspeed_800_metric!Orv_Airspeed_800_metric, " + std::string(200, '1') + ", 2\n",
         ":2: line longer than 199 characters"},
        {"[Window00]\nident=4294967296\n", ":2: ident must be a window number"},
        // Hostile or mistyped files: each an error naming its line, never silence.
        {"[Window-1]\nvisible=1\n", ":2: [Window-1] is not a window section"},
        {"[Window0x10]\nvisible=1\n", ":2: [Window0x10] is not a window section"},
        {"[Window]\nvisible=1\n", ":2: [Window] is not a window section"},
        {"gauge00=Orv_Airspeed_800_metric!Orv_Airspeed_800_metric, 1, 2\n", ":1: 'gauge00' stands before any"},
        {"[Window00]\n=5\n", ":2: a line with no key"},
        {"[Window00]\nsize_mm=nan,5\n", ":2: size_mm must be WIDTH,HEIGHT, each from 1 to 8192"},
        {"[Window00]\nsize_mm=0.4,0.4\n", ":2: size_mm must be"},
        {"[Window00]\nsize_mm=1e9,1e9\n", ":2: size_mm must be"},
        {"[Window00]\nposition=9\n", ":2: position must be 0 to 8"},
        {"[Window00]\ngauge00=Orv_Airspeed_800_metric!Orv_Airspeed_800_metric, 1e308, 2\n", ":2: gauge position must be numbers"},
        {"[Window00]\ngauge00=Orv_Airspeed_800_metric!Orv_Airspeed_800_metric, 1, 2, 1e9\n", ":2: gauge width must be"},
    };
    for (auto &c : cases) {
        std::string path = write("bad.cfg", c.text);
        EXPECT_NE(error_of("panel " + path + "\n").find(path + c.message), std::string::npos) << err.str();
    }
}

TEST_F(Loading, PrintedLinesWriteTokenAndIndexAsNumbersPrintWhateverTheScriptWrote) {
    run("place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric\nset 0x3D 100\nframe\nprint token 0x3D\n"
        "print value Orv_Airspeed_800_metric 2.0\nprint icon Orv_Airspeed_800_metric 0x1\n");
    EXPECT_NE(out.str().find("token 61 100\nvalue Orv_Airspeed_800_metric 2 185.2\nicon Orv_Airspeed_800_metric 1 0\n"),
              std::string::npos)
        << out.str();
}

// An expected angle written with many turns, or absurdly large, is still compared round the
// circle: a check that cannot fail would be worse than none.
TEST_F(Loading, NeedleExpectationsCompareRoundTheCircle) {
    struct Case {
        std::string expected;
        bool passes;
    } cases[] = {{"270", true}, {"630", true}, {"-90", true}, {"-5000", false}, {"1e308", false}, {"271", false}};
    for (const Case &c : cases) {
        out.str("");
        err.str("");
        run("place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric\nset 61 0\nframe\nprint needle Orv_Airspeed_800_metric 2\n");
        const double shown = number("needle Orv_Airspeed_800_metric 2");
        run("expect needle Orv_Airspeed_800_metric 2 " + std::to_string(shown - 270 + std::stod(c.expected)) + "\n",
            c.passes ? 0 : 1);
        run("unload Orv_Airspeed_800_metric\n");
    }
}

// ~TOL is relative to the expected value (at least TOL itself); +-TOL is absolute.
TEST_F(Loading, TolerancesAreRelativeWithTildeAndAbsoluteWithPlusMinus) {
    struct Case {
        std::string expectation;
        bool passes;
    } cases[] = {
        {"expect token 390 1000 ~0.01", true},   {"expect token 390 1011 ~0.01", false},
        {"expect token 390 1000.5 +-0.5", true}, {"expect token 390 1000.6 +-0.5", false},
        {"expect token 390 1005 +-0.01", false}, {"expect token 390 1000.4 ~0.5", true},
        {"expect needle Orv_Airspeed_800_metric 2 {angle+0.4} +-0.5", true},
        {"expect needle Orv_Airspeed_800_metric 2 {angle+0.6} +-0.5", false},
    };
    run("place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric\nset 61 120\nset 390 1000\nframe 40\n"
        "print needle Orv_Airspeed_800_metric 2\n");
    const double angle = number("needle Orv_Airspeed_800_metric 2");
    for (const Case &c : cases) {
        std::string line = c.expectation;
        if (size_t at = line.find("{angle"); at != std::string::npos)
            line.replace(at, line.find('}') - at + 1, std::to_string(angle + std::stod(line.substr(at + 6))));
        run(line + "\n", c.passes ? 0 : 1);
    }
    run("expect token 390 1000 +-x\n", 2);
}

// Files that never end and windows too large to allocate are refused with a message.
TEST_F(Loading, EndlessFilesAndHugeWindowsAreRefused) {
    struct Case { std::string lines, message; } cases[] = {
        {"panel /dev/zero\n", "/dev/zero is not a regular file"},
        {"resource Wen.Kiru.Autopilot WAV TUM /dev/zero\n", "/dev/zero is not a regular file"},
        {"place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric 1e5 1e5\nframe\nsnapshot /dev/null\n",
         "a window may be at most 8192 x 8192"},
    };
    for (auto &c : cases) EXPECT_NE(error_of(c.lines).find(c.message), std::string::npos) << c.lines << err.str();
    // A token far out of any scale still draws: the radio compass's needle at 1e308 degrees.
    err.str("");
    run("place Wen.Kiru.ARK!Wen.Kiru.ARK 0 0 window 3\nset 39 1e308\nframe\nsnapshot /dev/null window 3\n");
}

TEST_F(Loading, FailedExpectationsAreReportedAndTheRunGoesOn) {
    run("place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric\nset 61 100\nframe\n"
        "expect value Orv_Airspeed_800_metric 2 180\nexpect value Orv_Airspeed_800_metric 2 180 ~0.05\n"
        "expect icon Orv_Airspeed_800_metric 1 1\nexpect key 1 2\nprint token 61\n", 1);
    std::string e = err.str();
    EXPECT_NE(e.find("test:4: expected value Orv_Airspeed_800_metric 2 180, got 185.2"), std::string::npos) << e;
    EXPECT_EQ(e.find("test:5:"), std::string::npos);
    EXPECT_NE(e.find("test:6: expected icon Orv_Airspeed_800_metric 1 1, got 0"), std::string::npos);
    EXPECT_NE(e.find("test:7: expected key 1 2"), std::string::npos);
    EXPECT_NE(out.str().find("token 61 100\n"), std::string::npos);
}

}  // namespace
