// view --watch's watch on its own: what happens to a loaded module's file while the panel runs,
// told by the watch's events, the gauge's face (red build or blue build) and the module's own
// state (its needle counts the value callback's calls since the module was loaded). The watch
// is asked every 1/20 s of a clock of the test's own.
#include "core/module_watch.h"
#include "host_fixture.h"
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using host::ModuleWatch;

// Each case twice: with the kernel telling when a file is complete, and with the files only
// looked at (as where the kernel cannot watch a folder).
class ModuleWatchTest : public HostFixture, public ::testing::WithParamInterface<bool> {
protected:
    ModuleWatchTest() {
        folder = fs::path(temp_file("modules"));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(build("Red"), file());
        host.set_gauge_dir(folder.string() + ":" + PANEL_GAUGE_PATH);
        watch = std::make_unique<ModuleWatch>(host, GetParam());
        EXPECT_EQ(watch->notified(), GetParam());
        run("aircraft none\nplace Test_Watched!Watched\nframe 10\n");
    }
    ~ModuleWatchTest() override {
        watch.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static fs::path build(const std::string &colour) {
        return fs::path(PANEL_TEST_GAUGE_DIR) / ("Test_Watched_" + colour + ".gau");
    }
    fs::path file() const { return folder / "Test_Watched.gau"; }
    static std::string bytes_of(const fs::path &path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // `seconds` of the panel running, the watch asked every 1/20 s; what it did meanwhile.
    std::vector<ModuleWatch::Event> run_for(double seconds) {
        std::vector<ModuleWatch::Event> events;
        for (int n = 0; n < int(seconds * 20 + 0.5); ++n) {
            now += 0.05;
            for (auto &e : watch->poll(now)) events.push_back(std::move(e));
            host.frame();
        }
        return events;
    }
    bool blue_face() {
        host::Renderer renderer;
        renderer.render(*host.window(0));
        const uint32_t argb = renderer.window(0).pixel(12, 12);
        return (argb & 0xFF) > ((argb >> 16) & 0xFF);
    }
    double calls_since_load() { return host.find_gauge("Watched")->elements.at(1).values.at(0); }

    // One reload, that worked, and the blue build runs afresh in the red one's place.
    void expect_reloaded_blue(const std::vector<ModuleWatch::Event> &events) {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_TRUE(events[0].reloaded) << events[0].message;
        EXPECT_EQ(events[0].module, "Test_Watched");
        ASSERT_NE(host.find_gauge("Watched"), nullptr);
        EXPECT_TRUE(host.find_gauge("Watched")->installed);
        EXPECT_TRUE(blue_face());
        // Before the change its count passed 30 and would pass 60 by now; a module loaded afresh
        // has counted at most the 30 frames since.
        EXPECT_LE(calls_since_load(), 30) << "the module's state started afresh";
    }

    fs::path folder;
    std::unique_ptr<ModuleWatch> watch;
    double now = 0;
};

TEST_P(ModuleWatchTest, AnUnchangedFileIsNotReloaded) {
    const double calls = calls_since_load();
    EXPECT_TRUE(run_for(3).empty());
    EXPECT_GT(calls_since_load(), calls + 50) << "the same module ran on";
    EXPECT_FALSE(blue_face());
}

// A build writes a new file beside the old one and renames it over.
TEST_P(ModuleWatchTest, AFileReplacedByARenameIsReloaded) {
    run_for(1);
    fs::copy_file(build("Blue"), folder / "Test_Watched.gau.tmp");
    fs::rename(folder / "Test_Watched.gau.tmp", file());
    expect_reloaded_blue(run_for(1.5));
    EXPECT_TRUE(run_for(2).empty()) << "once";
}

// The new file has the old one's size and time of change: only its inode tells it apart.
TEST_P(ModuleWatchTest, AFileWhoseInodeChangedWithTheSameSizeAndTimeIsReloaded) {
    run_for(1);
    const fs::path fresh = folder / "Test_Watched.gau.tmp";
    fs::copy_file(build("Blue"), fresh);
    ASSERT_EQ(fs::file_size(fresh), fs::file_size(file()));
    fs::last_write_time(fresh, fs::last_write_time(file()));
    struct stat before, after;
    ASSERT_EQ(stat(file().c_str(), &before), 0);
    fs::rename(fresh, file());
    ASSERT_EQ(stat(file().c_str(), &after), 0);
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    ASSERT_NE(after.st_ino, before.st_ino);
    expect_reloaded_blue(run_for(1.5));
}

// A linker writes the file in place in pieces, a tenth of a second apart: nothing is loaded (nor
// tried and refused) before the last piece, and then the whole file once.
TEST_P(ModuleWatchTest, AFileStillBeingWrittenIsLoadedOnceWhenWhole) {
    run_for(1);
    const std::string blue = bytes_of(build("Blue"));
    std::vector<ModuleWatch::Event> events;
    {
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        const size_t piece = blue.size() / 12 + 1;
        for (size_t at = 0; at < blue.size(); at += piece) {
            out.write(blue.data() + at, std::streamsize(std::min(piece, blue.size() - at)));
            out.flush();
            for (auto &e : run_for(0.1)) events.push_back(std::move(e));
        }
    }
    EXPECT_TRUE(events.empty()) << "loaded while being written: " << events.front().message;
    EXPECT_FALSE(blue_face());
    expect_reloaded_blue(run_for(1.5));
}

// A build removes the file before writing it anew: while it is gone the old module runs on and
// nothing is tried; when it is back it is loaded.
TEST_P(ModuleWatchTest, AFileDeletedLeavesTheOldModuleRunningUntilItIsBack) {
    run_for(1);
    fs::remove(file());
    const double calls = calls_since_load();
    const auto while_gone = run_for(3);
    EXPECT_TRUE(while_gone.empty()) << while_gone.front().message;
    ASSERT_NE(host.find_gauge("Watched"), nullptr);
    EXPECT_TRUE(host.find_gauge("Watched")->installed);
    EXPECT_GT(calls_since_load(), calls + 50) << "the old module still runs";
    EXPECT_FALSE(blue_face());
    fs::copy_file(build("Blue"), file());
    expect_reloaded_blue(run_for(1.5));
}

// A file that does not load is said so once, the old module stays, and it is tried again only
// once it changes again.
TEST_P(ModuleWatchTest, AFileThatDoesNotLoadIsToldOnceAndTheOldModuleStays) {
    run_for(1);
    {
        std::ofstream broken(file(), std::ios::trunc);
        broken << "half a module";
    }
    const auto events = run_for(3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].reloaded);
    EXPECT_NE(events[0].message.find("the loaded Test_Watched stays"), std::string::npos) << events[0].message;
    EXPECT_TRUE(host.find_gauge("Watched")->installed);
    EXPECT_FALSE(blue_face());
    EXPECT_GT(calls_since_load(), 50) << "the old module still runs";
    fs::copy_file(build("Blue"), file(), fs::copy_options::overwrite_existing);
    expect_reloaded_blue(run_for(1.5));
}

INSTANTIATE_TEST_SUITE_P(Watch, ModuleWatchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Notified" : "LookedAt"; });

}  // namespace
