// The platform layer the modules call: module handles, embedded resources, the executable's
// name and the host window registry.
#include "platform/host_only/platform_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::string kAirspeed = std::string(PANEL_GAUGE_PATH).substr(0, std::string(PANEL_GAUGE_PATH).find(':')) +
                              "/Orv_Airspeed_800_metric.gau";

class Platform : public ::testing::Test {
protected:
    void TearDown() override {
        if (module) platform_unregister_module(module);
    }
    PLATFORM_MODULE module = 0;
};

TEST_F(Platform, ModulesAreFoundByFileNameWithoutCaseOrFolder) {
    module = platform_register_module(kAirspeed.c_str());
    ASSERT_NE(module, 0u) << platform_last_error();
    EXPECT_EQ(platform_module_handle("Orv_Airspeed_800_metric.gau"), module);
    EXPECT_EQ(platform_module_handle("ORV_AIRSPEED_800_METRIC.GAU"), module);
    EXPECT_EQ(platform_module_handle("C:\\gauges\\Orv_Airspeed_800_metric.gau"), module);
    EXPECT_EQ(platform_module_handle("/anywhere/Orv_Airspeed_800_metric.gau"), module);
    EXPECT_EQ(platform_module_handle("Other.gau"), 0u);
    EXPECT_EQ(platform_module_handle(nullptr), 0u);
}

TEST_F(Platform, BitmapResourcesAreFoundLoadedLockedAndSized) {
    module = platform_register_module(kAirspeed.c_str());
    PLATFORM_RESOURCE res = platform_find_resource(module, PLATFORM_BITMAP_TYPE, 0x1200);
    ASSERT_NE(res, 0u);
    PLATFORM_RESOURCE loaded = platform_load_resource(module, res);
    ASSERT_NE(loaded, 0u);
    const auto *bytes = static_cast<const char *>(platform_lock_resource(loaded));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "BM", 2), 0);
    uint32_t size = platform_resource_size(module, res);
    EXPECT_GT(size, 87u * 9u);  // an 87 x 9 picture at 8 bits, plus headers and palette
    EXPECT_EQ(platform_find_resource(module, PLATFORM_BITMAP_TYPE, 0x1201), 0u);
    EXPECT_EQ(platform_find_resource(module, "WAV", 0x1200), 0u);
    EXPECT_EQ(platform_find_resource(0, PLATFORM_BITMAP_TYPE, 0x1200), 0u);
    EXPECT_EQ(platform_resource_size(module + 1, res), 0u);  // a handle of another module
    EXPECT_EQ(platform_lock_resource(0), nullptr);
}

TEST_F(Platform, OverridesReplaceOrAddResourcesForLaterLoads) {
    const char wave[] = "RIFF....WAVE";
    platform_override_resource("orv_airspeed_800_metric.gau", "WAV", 0, "TUM", wave, sizeof wave);
    platform_override_resource("Orv_Airspeed_800_metric.gau", PLATFORM_BITMAP_TYPE, 0x1000, nullptr, "BMxx", 4);
    module = platform_register_module(kAirspeed.c_str());
    PLATFORM_RESOURCE tum = platform_find_resource_named(module, "WAV", "tum");
    ASSERT_NE(tum, 0u);
    EXPECT_EQ(platform_resource_size(module, tum), sizeof wave);
    EXPECT_EQ(std::memcmp(platform_lock_resource(platform_load_resource(module, tum)), wave, sizeof wave), 0);
    EXPECT_EQ(platform_resource_size(module, platform_find_resource(module, PLATFORM_BITMAP_TYPE, 0x1000)), 4u);
    EXPECT_NE(platform_find_resource(module, PLATFORM_BITMAP_TYPE, 0x1100), 0u);  // others untouched
}

TEST(PlatformFiles, NonModuleFilesAreRefusedWithTheirName) {
    EXPECT_EQ(platform_register_module("/nonexistent/X.gau"), 0u);
    EXPECT_NE(std::string(platform_last_error()).find("/nonexistent/X.gau"), std::string::npos);
    EXPECT_EQ(platform_register_module("/etc/hostname"), 0u);
    EXPECT_NE(std::string(platform_last_error()).find("/etc/hostname: not a gauge module"), std::string::npos);
}

// Module files damaged so that their section table points outside the file (found by fuzzing):
// refused with a message, never read past the end.
TEST(PlatformFiles, DamagedSectionTablesAreRefused) {
    struct Case { const char *file, *message; } cases[] = {
        {"resource_section_past_the_file.gau", "damaged module file (its section table lies outside it"},
        {"resource_section_without_bytes.gau", "the resource section holds no bytes"},
    };
    for (const Case &c : cases) {
        const std::string path = std::string(DAMAGED_MODULES_DIR) + "/" + c.file;
        EXPECT_EQ(platform_register_module(path.c_str()), 0u) << c.file;
        EXPECT_NE(std::string(platform_last_error()).find(c.message), std::string::npos) << platform_last_error();
    }
}

TEST(PlatformExecutable, NameCanBeOverriddenAndIsTruncatedSafely) {
    char name[16];
    platform_set_executable_file_name("C:\\FS2000\\FS2000.EXE");
    EXPECT_EQ(platform_executable_file_name(name, sizeof name), 20u);
    EXPECT_STREQ(name, "C:\\FS2000\\FS200");
    platform_set_executable_file_name(nullptr);
    char real[4096];
    EXPECT_GT(platform_executable_file_name(real, sizeof real), 0u);
    EXPECT_NE(std::string(real).find("platform_tests"), std::string::npos);
}

TEST(PlatformWindows, LookupByClassTitleOrBoth) {
    PLATFORM_WINDOW main = platform_register_window("FS98MAIN", "Main");
    PLATFORM_WINDOW other = platform_register_window("MSCFSMAIN", "Other");
    EXPECT_EQ(platform_find_window("FS98MAIN", nullptr), main);
    EXPECT_EQ(platform_find_window(nullptr, "Other"), other);
    EXPECT_EQ(platform_find_window("MSCFSMAIN", "Main"), 0u);
    platform_unregister_window(main);
    EXPECT_EQ(platform_find_window("FS98MAIN", nullptr), 0u);
    platform_unregister_window(other);
}

}  // namespace
