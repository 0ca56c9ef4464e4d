// Every control of the default panel has a name, a kind and its states; the driver moves them as
// the bindings file and boards ask.
#include "cockpit_fixture.h"

#include <set>

namespace {

using namespace host;

TEST_F(CockpitFixture, EveryClickableAreaIsAControlWithAUniqueName) {
    std::set<std::string> names;
    size_t areas = 0;
    for (const PanelControl &c : driver->controls()) {
        EXPECT_TRUE(names.insert(c.name).second) << "two controls named " << c.name;
        EXPECT_FALSE(c.states.empty()) << c.name;
        EXPECT_FALSE(c.does.empty()) << c.name;
        for (char ch : c.name) EXPECT_TRUE(std::islower(ch) || std::isdigit(ch) || ch == '-') << c.name;
        if (c.area >= 0) ++areas;
    }
    // Each child record of each placed gauge's mouse list, in every window.
    size_t records = 0;
    for (const auto &[id, w] : host.windows()) {
        if (!w.open) host.open_window(id);
        for (const auto &g : w.gauges) records += mouse_area_boxes(*g).size();
    }
    EXPECT_EQ(areas, records);
    struct Expected {
        const char *name;
        ControlKind kind;
        const char *gauge;
    };
    for (const Expected &e : {Expected{"battery-breaker", ControlKind::Toggle, "AZS_Pult"},
                              Expected{"starter-spin-up-the-flywheel", ControlKind::Held, "Starter"},
                              Expected{"pressure-setting", ControlKind::Knob, "Altimeter"},
                              Expected{"magnetos-one-position", ControlKind::Knob, "Magneto_switch"},
                              Expected{"fuel-selector-both-tanks", ControlKind::Click, "FuelSelector"},
                              Expected{"throttle", ControlKind::Lever, "Throttle"},
                              Expected{"mixture", ControlKind::Lever, "Throttle"},
                              Expected{"cage-the-horizon", ControlKind::Click, "AttAGK_47"},
                              Expected{"autopilot-power", ControlKind::Click, "Wen.Kiru.Autopilot"},
                              Expected{"landing-light-breaker", ControlKind::Toggle, "AZS_lights"}}) {
        const PanelControl *c = driver->find(e.name);
        ASSERT_TRUE(c) << e.name;
        EXPECT_EQ(c->kind, e.kind) << e.name;
        EXPECT_EQ(c->gauge, e.gauge) << e.name;
    }
    EXPECT_EQ(describe_control(control("battery-breaker")),
              "battery-breaker  toggle (off, on)  Battery breaker (АККУМ)  [AZS_Pult, window 0]");
}

TEST_F(CockpitFixture, ASwitchBringsItsToggleToItsPositionWhateverItWas) {
    const PanelControl &battery = control("battery-breaker");
    for (bool on : {true, true, false, true}) {
        driver->set_switch(1, battery, on);
        for (int i = 0; i < 4; ++i) {
            host.frame();
            driver->frame();
        }
        EXPECT_EQ(driver->toggle_on(battery), on);
    }
    // A click of the mouse meanwhile is the user's: the switch asks again only when it moves.
    driver->press(2, battery, true);
    host.frame();
    driver->frame();
    EXPECT_FALSE(driver->toggle_on(battery));
}

TEST_F(CockpitFixture, AToggleInAClosedWindowIsSetWhenTheWindowOpens) {
    const PanelControl &landing = control("landing-light-breaker");
    ASSERT_FALSE(host.window(landing.window)->open);
    driver->set_switch(1, landing, true);
    for (int i = 0; i < 3; ++i) {
        host.frame();
        driver->frame();
    }
    host.open_window(landing.window);
    for (int i = 0; i < 3; ++i) {
        host.frame();
        driver->frame();
    }
    EXPECT_TRUE(driver->toggle_on(landing));
}

TEST_F(CockpitFixture, AHeldControlIsHeldUntilItsOwnerLetsGo) {
    const PanelControl &spin = control("starter-spin-up-the-flywheel");
    driver->press(1, spin, true);
    host.frame();
    EXPECT_TRUE(host.holding());
    driver->press(2, spin, false);  // another input's release
    EXPECT_TRUE(host.holding());
    driver->release_all(1);
    EXPECT_FALSE(host.holding());
    // What the mouse pressed meanwhile is the mouse's: the driver lets go of its own hold only.
    driver->press(1, spin, true);
    const PanelControl &up = control("pressure-setting-up");
    GaugeInstance &altimeter = *host.find_gauge(up.gauge);
    for (const MouseAreaBox &b : mouse_area_boxes(altimeter))
        if (b.index == up.area) host.press(altimeter, b.x + b.w / 2, b.y + b.h / 2);  // the mouse
    const MOUSERECT *mouse = host.held_area();
    ASSERT_EQ(mouse, &altimeter.mouse_list[up.area]);
    driver->press(1, spin, false);
    EXPECT_EQ(host.held_area(), mouse);
}

TEST_F(CockpitFixture, ALeverIsSetAndTurned) {
    const PanelControl &throttle = control("throttle"), &mixture = control("mixture");
    driver->set_lever(throttle, 0.25);
    EXPECT_DOUBLE_EQ(host.tokens().get(128), 4096);
    driver->turn(throttle, 2);  // an encoder on a lever: a key press a step
    EXPECT_DOUBLE_EQ(host.tokens().get(128), 4096 + 2 * kHostLeverStep);
    driver->set_lever(mixture, 0.5);
    host.frame();
    PanelControls levers(host);
    EXPECT_NEAR(levers.lever_fraction(*host.find_gauge("Throttle"), *mixture.lever), 0.5, 0.02);
}

}  // namespace
