// The viewer's settings file read and written without a display: a line it cannot read is named
// by its file and line and costs nothing else, and writing one panel's settings keeps every other
// panel's lines as they were.
#include "view/viewer_settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using host::ViewerSettings;

class SettingsFile : public testing::Test {
protected:
    void write(const std::string &text) { std::ofstream(path, std::ios::trunc) << text; }
    std::string contents() {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void TearDown() override { std::filesystem::remove(path); }
    std::string path = testing::TempDir() + "view-settings-" + std::to_string(getpid()) + ".ini";
};

TEST_F(SettingsFile, ALineItCannotReadIsNamedAndTheRestIsRead) {
    write("[default.cfg window 0]\nopen=1\nthis is no setting\nx=120\ny=80\nzoom=1.5\n"
          "[default.cfg checklist]\nshown=1\n");
    std::string warning;
    const ViewerSettings s = ViewerSettings::load(path, "default.cfg", warning);
    EXPECT_EQ(warning, path + ":3: not a settings line; it is left out");
    const host::WindowSettings &w = s.windows.at(0);
    EXPECT_TRUE(w.open);
    EXPECT_EQ(w.x, 120);
    EXPECT_EQ(w.y, 80);
    EXPECT_DOUBLE_EQ(w.zoom, 1.5);
    EXPECT_TRUE(s.checklist_shown);
}

TEST_F(SettingsFile, WritingOnePanelKeepsTheOthersAndReadsBackAsWritten) {
    const std::string others = "; kept as it is\n[trainer.cfg window 0]\nopen=1\nzoom=2\n"
                               "[default.cfg.bak window 0]\nopen=1\n";
    write(others + "[default.cfg window 0]\nopen=0\nx=5\n[trainer.cfg checklist]\nshown=1\n");
    ViewerSettings s;
    s.windows[2] = {true, 40, 50, 800, 600, 0.75, false};
    s.checklist_shown = true;
    s.checklist_x = 10;
    s.checklist_y = 20;
    std::string error, warning;
    ASSERT_TRUE(s.save(path, "default.cfg", error)) << error;
    EXPECT_EQ(contents().rfind(others + "[trainer.cfg checklist]\nshown=1\n", 0), 0u) << contents();
    const ViewerSettings back = ViewerSettings::load(path, "default.cfg", warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(back.windows.count(0), 0u) << "the old section went";
    const host::WindowSettings &w = back.windows.at(2);
    EXPECT_TRUE(w.open);
    EXPECT_EQ(std::pair(w.x, w.y), std::pair(std::optional(40), std::optional(50)));
    EXPECT_EQ(std::pair(w.width, w.height), std::pair(800, 600));
    EXPECT_DOUBLE_EQ(w.zoom, 0.75);
    EXPECT_FALSE(w.fit);
    EXPECT_TRUE(back.checklist_shown);
    EXPECT_EQ(std::pair(back.checklist_x, back.checklist_y), std::pair(std::optional(10), std::optional(20)));
}

}  // namespace
