// The bindings file: what it changes, and that a bad line names its file and line and changes
// nothing.
#include "core/host_error.h"
#include "help/key_bindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace host;

int action(const char *name) {
    const auto &all = action_words();
    for (size_t i = 0; i < all.size(); ++i)
        if (std::string(all[i].name) == name) return int(i);
    return -1;
}

class BindingsFile : public testing::Test {
protected:
    std::string write(const std::string &text) {
        std::ofstream(path) << text;
        return path;
    }
    void TearDown() override { std::filesystem::remove(path); }
    std::string path = testing::TempDir() + "bindings-" + std::to_string(getpid());
};

TEST(KeyBindingsDefaults, AreTheViewersKeys) {
    KeyBindings keys;
    EXPECT_EQ(keys.action_for(SDLK_PAGEUP, 0), action("throttle-up"));
    EXPECT_EQ(keys.action_for(SDLK_PAGEUP, KMOD_LSHIFT), action("propeller-forward"));
    EXPECT_EQ(keys.action_for(SDLK_KP_9, KMOD_RSHIFT), action("throttle-up")) << "Shift alone falls back on the key";
    EXPECT_EQ(keys.action_for(SDLK_KP_0, 0), action("rudder-left"));
    EXPECT_EQ(keys.action_for(SDLK_KP_0, KMOD_LCTRL), action("zoom-reset"));
    EXPECT_EQ(keys.action_for(SDLK_SLASH, KMOD_LSHIFT), action("help"));
    EXPECT_EQ(keys.action_for(SDLK_PAGEUP, KMOD_LALT), -1);
    EXPECT_EQ(keys.keys_of("brakes"), "b");
    EXPECT_EQ(keys.keys_of("left-brake"), "Comma");
    EXPECT_EQ(keys.with_keys("{throttle-full} / {throttle-idle}"), "Home / End");
    EXPECT_EQ(keys.axes().at(2).control, AxisControl::Throttle);
    EXPECT_EQ(keys.buttons().at(0), action("brakes"));
    EXPECT_EQ(keys.released_by(SDLK_b), std::vector<int>{action("brakes")});
}

// An action named in the file has exactly the file's keys; a key the file takes leaves the
// action it had; axes and buttons are bound by number from 1.
TEST_F(BindingsFile, ChangesWhatItNamesAndKeepsTheRest) {
    KeyBindings keys = KeyBindings::load(write("# mine\n"
                                               "throttle-up = F5, Shift+Keypad 8\n"
                                               "pause = b\n"
                                               "brakes = space\n"
                                               "flaps-down =\n"
                                               "axis 5 = mixture reversed\n"
                                               "AXIS 3 = propeller\n"
                                               "button 2 = pause\n"
                                               "button 1 = none\n"));
    EXPECT_EQ(keys.action_for(SDLK_F5, 0), action("throttle-up"));
    EXPECT_EQ(keys.action_for(SDLK_KP_8, KMOD_SHIFT), action("throttle-up"));
    EXPECT_EQ(keys.action_for(SDLK_KP_8, 0), action("elevator-down")) << "unshifted, the default stands";
    EXPECT_EQ(keys.action_for(SDLK_PAGEUP, 0), -1) << "the file's keys replace the action's defaults";
    EXPECT_EQ(keys.action_for(SDLK_b, 0), action("pause"));
    EXPECT_EQ(keys.action_for(SDLK_p, 0), -1);
    EXPECT_EQ(keys.action_for(SDLK_SPACE, 0), action("brakes"));
    EXPECT_EQ(keys.keys_of("flaps-down"), "");
    EXPECT_EQ(keys.keys_of("throttle-down"), "PageDown, Keypad 3");
    EXPECT_EQ(keys.axes().at(4).control, AxisControl::Mixture);
    EXPECT_TRUE(keys.axes().at(4).reversed);
    EXPECT_EQ(keys.axes().at(2).control, AxisControl::Propeller);
    EXPECT_EQ(keys.buttons().count(0), 0u);
    EXPECT_EQ(keys.buttons().at(1), action("pause"));
    // The help shows what is in force.
    bool shown = false;
    for (const std::string &line : keys.help_lines()) shown = shown || line.find("F5, Shift+Keypad 8: throttle") != std::string::npos;
    EXPECT_TRUE(shown);
}

TEST_F(BindingsFile, ABadLineIsNamedAndNothingIsApplied) {
    const struct {
        const char *text;
        const char *error;
    } cases[] = {
        {"pause = F6\nthrottle-up PageUp\n", ":2: expected NAME = VALUE, got 'throttle-up PageUp'"},
        {"pause = F6\nfly = F7\n", ":2: no action or control 'fly'"},
        {"pause = F6\nFly = F7\n", ":2: a control's name is lower-case letters"},
        {"pause = F6\nbrakes = Shift+Nowhere\n", ":2: no key named 'Nowhere'"},
        {"pause = F6\n\nbrakes = F6\n", ":3: the key F6 is already bound to pause at line 1"},
        {"pause = F6\npause = F7\n", ":2: 'pause' is already bound at line 1"},
        {"pause = F6\naxis 0 = throttle\n", ":2: a joystick axis is numbered 1 to 32"},
        {"pause = F6\naxis 2 = flaps sideways\n", ":2: an axis moves one of aileron"},
        {"pause = F6\nbutton 3 = jump\n", ":2: no action or control 'jump'"},
        {"toggle 3 = battery-breaker\nbutton 3 = pause\n", ":2: 'button 3' is already bound at line 1"},
        {"toggle 3 = pressure-setting\n", ":1: pressure-setting is a knob: bind it to two buttons"},
        {"buttons 4 = pressure-setting\n", ":1: expected buttons N M = CONTROL"},
        {"buttons 4 5 = battery-breaker\n", ":1: battery-breaker is a toggle, not a knob or lever"},
        {"axis 2 = battery-breaker\n", ":1: battery-breaker is a toggle: an axis moves a lever"},
        {"pressure-setting = F9\n", ":1: pressure-setting is a knob: give two keys"},
        {"battery-breaker = F9, F10\n", ":1: battery-breaker is a toggle: give it one key"},
        {"battery-breaker = F9\npause = F9\n", ":2: the key F9 is already bound at line 1"},
        {"pause = F6\nbattery-breaker = F6\n", ":2: the key F6 is already bound at line 1"},
    };
    // The panel's controls, as the viewer resolves the file's control lines against them.
    const std::map<std::string, std::string> kinds = {
        {"battery-breaker", "toggle"}, {"pressure-setting", "knob"}, {"throttle", "lever"}, {"starter", "held"}};
    for (const auto &c : cases) {
        write(c.text);
        try {
            KeyBindings::load(path).resolve_controls(kinds);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const HostError &e) {
            EXPECT_NE(std::string(e.what()).find(path + c.error), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(KeyBindings::load(path + "-missing"), HostError);
    const char nul[] = "pause = F6\nbad\0line = F7\n";
    std::ofstream(path, std::ios::binary) << std::string(nul, sizeof nul - 1);
    try {
        KeyBindings::load(path);
        ADD_FAILURE() << "a NUL accepted";
    } catch (const HostError &e) {
        EXPECT_NE(std::string(e.what()).find(path + ":2: a NUL byte"), std::string::npos) << e.what();
    }
}

// The panel's controls: keys, buttons, a toggle switch, an encoder's two buttons and an axis.
TEST_F(BindingsFile, BindsThePanelsControls) {
    KeyBindings keys = KeyBindings::load(write("battery-breaker = Ctrl+b\n"
                                               "pressure-setting = Ctrl+Comma, Ctrl+Period\n"
                                               "button 1 = starter\n"
                                               "toggle 2 = battery-breaker\n"
                                               "buttons 5 6 = pressure-setting\n"
                                               "axis 3 = carburettor-heat reversed\n"));
    keys.resolve_controls({{"battery-breaker", "toggle"}, {"pressure-setting", "knob"}, {"carburettor-heat", "lever"}, {"starter", "held"}});
    ASSERT_EQ(keys.control_lines().size(), 6u);
    int which = -1;
    EXPECT_EQ(keys.control_key(',', KMOD_LCTRL, which), 1);
    EXPECT_EQ(which, 0);
    EXPECT_EQ(keys.control_key('.', KMOD_LCTRL, which), 1);
    EXPECT_EQ(which, 1);
    EXPECT_EQ(keys.control_key('b', 0, which), -1) << "the brakes keep b; Ctrl+b is the breaker's";
    EXPECT_EQ(keys.action_for('b', 0), action("brakes"));
    EXPECT_EQ(keys.buttons().count(0), 0u) << "button 1 left the brakes for the starter";
    EXPECT_EQ(keys.axes().count(2), 0u) << "axis 3 left the throttle action for the panel's lever";
    EXPECT_TRUE(keys.control_lines()[5].reversed);
    EXPECT_EQ(keys.control_lines()[4].inputs, (std::vector<int>{4, 5}));
    bool shown = false;
    for (const std::string &line : keys.help_lines()) shown = shown || line.find("toggle 2: the panel's battery-breaker") != std::string::npos;
    EXPECT_TRUE(shown);
}

// The bindings file is read as the host's other files are: a folder, a FIFO or a device is
// refused before it is read (a FIFO would block the viewer, /dev/zero never end).
TEST_F(BindingsFile, OnlyARegularFileOfBoundedSizeIsRead) {
    const std::string fifo = path + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &bad : {testing::TempDir(), fifo, std::string("/dev/zero")})
        EXPECT_THROW(KeyBindings::load(bad), HostError) << bad;
    std::filesystem::remove(fifo);
    std::ofstream(path) << std::string((1u << 20) + 1, '#');
    EXPECT_THROW(KeyBindings::load(path), HostError) << "past a megabyte";
}

}  // namespace
