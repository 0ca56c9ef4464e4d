// Module files are checked before the system loader sees them: a file that is not a whole
// module for this machine is refused with its name and what is wrong, and the host goes on
// loading the others.
#include "host_fixture.h"
#include "platform/host_only/platform_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class ModuleFiles : public HostFixture {
protected:
    ModuleFiles() {
        std::filesystem::create_directories(dir);
        host.set_gauge_dir(dir + ":" + PANEL_GAUGE_PATH);
    }
    ~ModuleFiles() override { std::filesystem::remove_all(dir); }

    static std::vector<char> built(const std::string &name) {
        const std::string dirs = PANEL_GAUGE_PATH;
        std::ifstream in(dirs.substr(0, dirs.find(':')) + "/" + name + ".gau", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string &name, const std::vector<char> &bytes) {
        std::ofstream(dir + "/" + name + ".gau", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    const std::string dir = temp_file("gauges");
};

TEST_F(ModuleFiles, FilesThatAreNotWholeModulesForThisMachineAreRefusedBeforeLoading) {
    const std::vector<char> good = built("Orv_BrakesInd");
    ASSERT_GT(good.size(), 4096u);
    auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        std::vector<char> b = good;
        for (uint8_t v : bytes) b[at++] = char(v);
        return b;
    };
    auto first = [&](size_t n) { return std::vector<char>(good.begin(), good.begin() + long(n)); };
    struct Case { std::string name; std::vector<char> bytes; std::string message; } cases[] = {
        // Which of its parts half a file loses first (a segment, the section table) follows the
        // build's layout: either way it is refused as damaged, cut short.
        {"Half", first(good.size() / 2), "Half.gau: damaged module file ("},
        {"Headers_Only", first(1000), "Headers_Only.gau: damaged module file (segment"},
        {"Stub", first(40), "Stub.gau: not a gauge module (too short for an ELF file)"},
        {"Empty", {}, "Empty.gau: not a gauge module (too short"},
        {"Arm", with(18, {183, 0}), "Arm.gau: a module built for 64-bit ARM, not for x86-64 (this host)"},
        {"Old", with(4, {1}), "Old.gau: not a gauge module for this host (a 32-bit file"},
        {"Text", {'h', 'i', '\n'}, "Text.gau: not a gauge module (too short"},
        {"Script", std::vector<char>(100, '#'), "Script.gau: not a gauge module (not an ELF file)"},
        // The section table pushed past the end (e_shoff at byte 40).
        {"Far_Sections", with(40, {0, 0, 0, 0, 0, 0, 0, 1}), "Far_Sections.gau: damaged module file (its section table"},
        {"Many_Segments", with(56, {0xFF, 0xFF}), "Many_Segments.gau: damaged module file (its program headers"},
    };
    for (auto &c : cases) {
        write(c.name, c.bytes);
        err.str("");
        run("place " + c.name + "!Orv_BrakesInd\n", 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
        EXPECT_EQ(platform_check_module_file((dir + "/" + c.name + ".gau").c_str()), 0) << c.name;
    }
    // Not files at all: a FIFO would block the loader for ever, a device would be read without end,
    // a sparse file of gigabytes would be read whole.
    ASSERT_EQ(::mkfifo((dir + "/Pipe.gau").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir + "/Zero.gau");
    std::filesystem::create_directories(dir + "/Folder.gau");
    { std::ofstream(dir + "/Huge.gau"); }
    std::filesystem::resize_file(dir + "/Huge.gau", 4ull << 30);
    struct Other { std::string name, message; } others[] = {
        {"Pipe", "Pipe.gau: not a regular file"},
        {"Zero", "Zero.gau: not a regular file"},
        {"Folder", "Folder.gau: a folder, not a module file"},
        {"Huge", "Huge.gau: not a gauge module (4294967296 bytes, more than the 268435456"},
    };
    for (auto &c : others) {
        err.str("");
        run("place " + c.name + "!Orv_BrakesInd\n", 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
    }
    // The host goes on: the whole module, and a copy of it under another name, load and draw.
    write("Copy_Of_Brakes", good);
    run("place Orv_BrakesInd!Orv_BrakesInd\nplace Copy_Of_Brakes!Orv_BrakesInd\nframe\n");
    EXPECT_NE(host.find_gauge("Orv_BrakesInd#2"), nullptr);
}

}  // namespace
