// What scripts and panel files may write: every number checked for what it names, whole words,
// one rule for every control, and panel lines that would be misread refused at their own line.
#include "host_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

class InputRules : public HostFixture {
protected:
    std::string write(const std::string &name, const std::string &text) {
        std::string path = temp_file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string error_of(const std::string &lines) {
        err.str("");
        run(lines, 2);
        return err.str();
    }
    // Runs lines whatever their outcome (clearing up between cases).
    void quietly(const std::string &lines) {
        std::istringstream in(lines);
        std::ostringstream ignored;
        host::ScriptRunner(host, ignored, ignored).run(in, "cleanup", ".");
    }
    // A deliverable's file in the build's gauge folder (the first of the search path).
    static std::string built_module(const std::string &name) {
        const std::string dirs = PANEL_GAUGE_PATH;
        return dirs.substr(0, dirs.find(':')) + "/" + name + ".gau";
    }
    static constexpr const char *kPlace = "place Orv_Airspeed_800_metric!Orv_Airspeed_800_metric\n";
};

// A number beyond the range of what it names is an error at its line; none wraps at 32 bits
// into another window, key argument, service, hour or token.
TEST_F(InputRules, ScriptIntegersAreCheckedForWhatTheyName) {
    const std::string p = kPlace;
    struct Case { std::string lines, message; } cases[] = {
        {p + "window 4294967296 close\n", "test:2: window number 4294967296 is out of range: from 0 to 2147483647"},
        {p + "window -1 close\n", "test:2: window number -1 is out of range"},
        {"place Orv_BrakesInd!Orv_BrakesInd 0 0 window 4294967297\n", "test:1: window number 4294967297 is out of range"},
        {p + "expect window 2147483648 open\n", "test:2: window number 2147483648 is out of range"},
        {p + "snapshot /dev/null window 4294967296\n", "test:2: window number 4294967296 is out of range"},
        {"expect key 65773 4294983680\n", "test:1: key event argument 4294983680 is out of range: from -2147483648 to 4294967295"},
        {"expect key 4294967296 0\n", "test:1: token 4294967296 is out of range"},
        {"place Test_Elements_700!First700\nservice First700 4294967302\n", "test:2: service id 4294967302 is out of range"},
        {"place Test_Elements_700!First700\nservice First700 6 -2147483649\n", "test:2: service datum -2147483649 is out of range"},
        {"time 4294967308:00:00\n", "test:1: usage: time HH:MM:SS (hours 0 to 23"},
        {"time 12:00:00:00\n", "test:1: usage: time HH:MM:SS"},
        {"date 02-29\n", "test:1: usage: date MM-DD (a month 1 to 12 and a day of it"},
        {"date 13-01\n", "test:1: usage: date MM-DD"},
        {"date 4294967305-01\n", "test:1: usage: date MM-DD"},
        {"fail 4294967296 on\n", "test:1: failure key 4294967296 is out of range"},
        {"set 4294967296 1\n", "test:1: token 4294967296 is out of range"},
    };
    for (auto &c : cases) {
        EXPECT_NE(error_of(c.lines).find(c.message), std::string::npos) << c.lines << err.str();
        quietly("unload Orv_Airspeed_800_metric\nunload Test_Elements_700\n");  // the next case starts afresh
    }
    // The largest values that are in range still work.
    run("expect key 1 4294967295\n", 1);
    run("expect key 1 -2147483648\n", 1);
}

// A NUL ends no word, so "1<NUL>garbage" is not 1; a byte-order mark before the first command is
// skipped, as editors save it.
TEST_F(InputRules, WordsAreWholeWords) {
    struct Case { std::string lines, message; } cases[] = {
        {std::string("set 61 1\0garbage\n", 17), "test:1: a NUL byte at column 9"},
        {std::string("frame\nset 61\0 1\n", 16), "test:2: a NUL byte at column 7"},
    };
    for (auto &c : cases) EXPECT_NE(error_of(c.lines).find(c.message), std::string::npos) << err.str();
    out.str("");
    run("\xEF\xBB\xBF" "set 61 7\nprint token 61\n");
    EXPECT_EQ(out.str(), "token 61 7\n");
    // A byte-order mark anywhere else is no blank: the word it starts is unknown.
    EXPECT_NE(error_of("frame\n\xEF\xBB\xBF" "frame\n").find("test:2: unknown command"), std::string::npos);
}

// Every control refuses a value outside its travel, as the throttle does; none is clamped in silence.
TEST_F(InputRules, EveryControlRefusesValuesOutsideItsTravel) {
    struct Case { std::string control, value; bool taken; } cases[] = {
        {"flaps", "-2", false},     {"flaps", "1.01", false},   {"flaps", "1", true},        {"elevator", "2", false},
        {"elevator", "-1", true},   {"aileron", "-1.5", false}, {"rudder", "1e308", false},  {"brakes", "-0.1", false},
        {"leftbrake", "0.5", true}, {"rightbrake", "2", false},
    };
    run("aircraft default\n");
    for (auto &c : cases) {
        err.str("");
        run("control " + c.control + " " + c.value + "\n", c.taken ? 0 : 2);
        if (!c.taken) {
            EXPECT_NE(err.str().find("test:1: control " + c.control + ": a value from"), std::string::npos)
                << c.control << " " << c.value << ": " << err.str();
        }
    }
}

// Coordinates no panel could use are refused, in scripts as in panel files.
TEST_F(InputRules, AbsurdCoordinatesAreRefused) {
    const std::string p = "place Orv_BrakesInd!Orv_BrakesInd";
    struct Case { std::string lines, message; } cases[] = {
        {p + " -1e308 0\n", "test:1: coordinate -1e308 is out of range"},
        {p + " 0 100001\n", "test:1: coordinate 100001 is out of range"},
        {p + " 0 0 1e9\n", "test:1: a gauge's size must be positive, up to 8192"},
        {p + " 0 0 100 -1\n", "test:1: a gauge's size must be positive"},
        {p + "\nclick Orv_BrakesInd 1e308 5\n", "test:2: coordinate 1e308 is out of range"},
        {p + "\npress Orv_BrakesInd 5 -1e300\n", "test:2: coordinate -1e300 is out of range"},
    };
    for (auto &c : cases) {
        EXPECT_NE(error_of(c.lines).find(c.message), std::string::npos) << c.lines << err.str();
        quietly("unload Orv_BrakesInd\n");
    }
}

// Panel lines the INI reader would misread or take in silence are refused at their own line:
// a value that wraps or names nothing, brackets inside a section name, a section or key given
// twice (one of them would be lost), a NUL byte; a byte-order mark is skipped.
TEST_F(InputRules, PanelLinesAreCheckedAtTheirOwnLine) {
    const std::string g = "gauge00=Orv_BrakesInd!Orv_BrakesInd, 0, 0\n";
    struct Case { std::string text, message; } cases[] = {
        {"[[[[Window00]]]]\n" + g, ":1: '[[[[Window00]]]]' is not a section header"},
        {"[Window00]]\n" + g, ":1: '[Window00]]' is not a section header"},
        {"[Window Titles]\nWindow-5=Side\n[Window00]\n" + g, ":2: expected WindowNN=title, NN a window number"},
        {"[Window Titles]\nWindow4294967296=Side\n[Window00]\n" + g, ":2: expected WindowNN=title"},
        {"[Window00]\nident=3\n" + g + "ident=4\n", ":4: 'ident' again in this section (first at line 2)"},
        {"[Window00]\n" + g + "GAUGE00=Orv_BrakesInd!Orv_BrakesInd, 9, 9\n", ":3: 'GAUGE00' again in this section"},
        {"[Window00]\n" + g + "[Window01]\n" + g + "[window00]\nvisible=1\n", ":5: [window00] again (first at line 1)"},
        {"[Window00]\n" + g + "visible=2\n", ":3: visible must be 0 or 1"},
        {"[Window00]\n" + g + "ident=-1\n", ":3: ident must be a window number"},
        {"[Window00]\n" + g + "position=4294967300\n", ":3: position must be 0 to 8"},
        {"[Window00]\n" + std::string("visible=1\0x\n", 12) + g, ":2: a NUL byte in the line"},
        {"", ": no window with a gauge or a background"},
        {"; nothing yet\n# still nothing\n[Window Titles]\nWindow00=Main\n", ": no window with a gauge or a background"},
        // Another file given by mistake is said to be one.
        {"# A README\n\nSome words about the panel: see below.\n[Window00]\n" + g, ": not a panel file (line 3 is neither"},
        {"# A README\n" + std::string(300, 'x') + "\n", ": not a panel file (line 2 is longer than 199 characters"},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n", 17), ": not a panel file (line 1 is neither"},
    };
    for (auto &c : cases) {
        std::string path = write("bad.cfg", c.text);
        EXPECT_NE(error_of("panel " + path + "\n").find(path + c.message), std::string::npos) << c.text << err.str();
    }
    // Other tools' sections may repeat their keys; comments may repeat; a byte-order mark is skipped.
    std::string path = write("good.cfg", "\xEF\xBB\xBF[Window00]\nvisible=1\n; x=1\n; x=1\n" + g +
                                             "[Views]\nzoom=1\nzoom=2\n[Window01]\ngauge00=Orv_BrakesInd!Nope, 0, 0\n");
    EXPECT_NE(error_of("panel " + path + "\n").find(path + ":10: module Orv_BrakesInd has no gauge named 'Nope'"),
              std::string::npos)
        << err.str();
}

// Every folder of a script's `gauges` list is relative to the script, not only the first.
TEST_F(InputRules, EveryGaugesFolderIsRelativeToTheScript) {
    const std::string dir = temp_file("scripts");
    std::filesystem::create_directories(dir + "/first");
    std::filesystem::create_directories(dir + "/second");
    std::filesystem::copy_file(built_module("Orv_BrakesInd"), dir + "/second/Orv_BrakesInd.gau");
    const std::string script = write("scripts/relative.script", "gauges first:second\nplace Orv_BrakesInd!Orv_BrakesInd\n");
    host::ScriptRunner runner(host, out, err);
    EXPECT_EQ(runner.run_file(dir + "/relative.script"), 0) << err.str();
    ASSERT_NE(host.find_gauge("Orv_BrakesInd"), nullptr);
    EXPECT_EQ(host.find_gauge("Orv_BrakesInd")->module->path(), dir + "/second/Orv_BrakesInd.gau");
}

// Two modules exporting one gauge name: a copy's name is the first one free, so an unload and a
// new placement never give two placements one name.
TEST_F(InputRules, CopyNamesAreTheFirstFree) {
    const std::string dir = temp_file("gauges");
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(built_module("Orv_BrakesInd"), dir + "/Other_Brakes.gau");
    host.set_gauge_dir(dir + ":" + PANEL_GAUGE_PATH);
    struct Step { std::string line; std::vector<std::string> names; } steps[] = {
        {"place Orv_BrakesInd!Orv_BrakesInd", {"Orv_BrakesInd"}},
        {"place Other_Brakes!Orv_BrakesInd", {"Orv_BrakesInd", "Orv_BrakesInd#2"}},
        {"place Orv_BrakesInd!Orv_BrakesInd", {"Orv_BrakesInd", "Orv_BrakesInd#2", "Orv_BrakesInd#3"}},
        {"unload Orv_BrakesInd", {"Orv_BrakesInd#2"}},
        {"place Orv_BrakesInd!Orv_BrakesInd", {"Orv_BrakesInd", "Orv_BrakesInd#2"}},
        {"place Orv_BrakesInd!Orv_BrakesInd", {"Orv_BrakesInd", "Orv_BrakesInd#2", "Orv_BrakesInd#3"}},
    };
    for (auto &s : steps) {
        run(s.line + "\n");
        std::vector<std::string> names;
        for (auto &g : host.window(0)->gauges) names.push_back(g->name);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, s.names) << s.line;
    }
}

}  // namespace

namespace {

// A .bmp file's headers for a picture of `width` x `height` at `bits` a pixel, then `pixel_bytes`
// bytes of pixels (a 1-bit picture's two palette entries come first).
std::string bmp(int32_t width, int32_t height, uint16_t bits, size_t pixel_bytes) {
    const uint32_t palette = bits == 1 ? 8 : 0, offset = 54 + palette;
    std::string b(offset + pixel_bytes, '\0');
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i)); };
    b[0] = 'B', b[1] = 'M';
    put32(2, uint32_t(b.size()));
    put32(10, offset);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    b[26] = 1, b[28] = char(bits);
    if (bits == 1) put32(58, 0xFFFFFF);
    return b;
}

// A window's background is checked against the window limit from its headers alone, and decoded
// only when its window opens, once for every window that names it.
TEST_F(InputRules, BackgroundsAreSizedFirstAndDecodedWhenTheirWindowOpens) {
    const std::string huge = write("huge.bmp", bmp(16384, 16384, 1, 0));
    std::filesystem::resize_file(huge, 62 + 16384 / 8 * 16384);  // 32 MB of pixels, none of them stored
    const std::string tall = write("tall.bmp", bmp(100, -9000, 24, 0));
    const std::string face = write("face.bmp", bmp(40, 30, 24, 120 * 30));
    const std::string g = "gauge00=Orv_BrakesInd!Orv_BrakesInd, 0, 0\n";
    struct Case { std::string window, picture, message; } cases[] = {
        {"11", huge, "window 11: " + huge + ": the picture is 16384 x 16384 pixels, more than the 8192 x 8192 it may have"},
        {"12", tall, "window 12: " + tall + ": the picture is 100 x 9000 pixels"},
    };
    for (auto &c : cases) {
        const std::string panel = write("big.cfg", "[Window" + c.window + "]\nvisible=0\nfile=" + c.picture + "\n");
        EXPECT_NE(error_of("panel " + panel + "\n").find(panel + ": " + c.message), std::string::npos) << err.str();
    }
    const std::string panel = write("two.cfg", "[Window00]\nvisible=0\nfile=" + face + "\n" + g +
                                                   "[Window01]\nvisible=0\nfile=" + face + "\n" + g);
    run("panel " + panel + "\n");
    EXPECT_EQ(host.window(0)->background, nullptr);
    EXPECT_EQ(host.window(0)->pixel_width, 40);  // laid out by its headers' size
    run("window 0 open\nwindow 1 open\n");
    ASSERT_NE(host.window(0)->background, nullptr);
    EXPECT_EQ(host.window(0)->background->height, 30);
    EXPECT_EQ(host.window(0)->background, host.window(1)->background);  // one picture for both
}

}  // namespace
