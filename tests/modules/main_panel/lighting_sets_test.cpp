// Every gauge of the main panel installs alone and together with all its pictures, and shows
// its day, night and luminous copies by the lighting rule in each of the three lightings.
#include "declared_bitmaps.h"
#include "core/module_library.h"

#include <set>

namespace {

struct Layers {
    const char *gauge;
    size_t elements;
    std::set<size_t> day, night, luminous;
};

const Layers kGauges[] = {
    {"Panel", 1, {}, {0}, {}},
    {"Throttle", 13, {1, 3, 5, 7, 9, 11}, {2, 4, 6, 8, 10, 12}, {}},
    {"AZS_Panel", 19, {1, 4, 7, 10, 13, 16}, {2, 5, 8, 11, 14, 17}, {3, 6, 9, 12, 15, 18}},
    {"AZS_Pult", 25, {1, 4, 7, 10, 13, 16, 19, 22}, {2, 5, 8, 11, 14, 17, 20, 23}, {3, 6, 9, 12, 15, 18, 21, 24}},
    {"AZS_lights", 10, {1, 4, 7}, {2, 5, 8}, {3, 6, 9}},
    {"UFO_Lamp", 4, {0, 2}, {1, 3}, {}},
    {"PO500_KEY", 4, {1}, {2}, {3}},
    {"AZS_zapusk", 4, {1}, {2}, {3}},
    {"AZS_glass", 4, {1}, {2}, {3}},
    {"TestKey", 4, {1}, {2}, {3}},
    {"GenerAmp", 5, {0, 3}, {1}, {2, 4}},
    {"Starter", 4, {1}, {2}, {3}},
    {"Amps_Starter", 5, {0, 3}, {1}, {2, 4}},
    {"AmperVolt", 5, {0, 3}, {1}, {2, 4}},
    {"Generator", 3, {0}, {1}, {}},
    {"Magneto_switch", 4, {0, 2}, {1, 3}, {}},
    {"OMI", 3, {0}, {1}, {}},
    {"PO_500_ErorLight", 3, {0}, {1}, {}},
    {"ErrorPanel", 8, {0}, {1}, {}},
    {"Left_panel_n", 1, {}, {0}, {}},
    {"ManPress", 6, {0, 3}, {1, 4}, {2, 5}},
    {"AirSpeed", 6, {0, 3}, {1, 4}, {2, 5}},
    {"Variometr", 6, {0, 3}, {1, 4}, {2, 5}},
    {"FlapsInd", 6, {0, 3}, {1, 4}, {2, 5}},
    {"OilFlapsInd", 6, {0, 3}, {1, 4}, {2, 5}},
    {"RV_UM", 6, {0, 3}, {1, 4}, {2, 5}},
    {"FuelSelector", 6, {0, 3}, {1, 4}, {2, 5}},
    {"FuelIndKey", 4, {1}, {2}, {3}},
    {"Cowl_key", 4, {1}, {2}, {3}},
    {"Oil_Cowl_key", 4, {1}, {2}, {3}},
    {"ElevatorTrimKey", 4, {1}, {2}, {3}},
    {"RudderTrimKey", 4, {1}, {2}, {3}},
    {"AileronTrimKey", 4, {1}, {2}, {3}},
    {"RV_WarnLamp", 3, {0}, {1}, {}},
    {"Fuel_Warning", 4, {0}, {1}, {}},
    {"TrimLamp", 5, {0}, {1}, {}},
    {"RPM", 9, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}},
    {"Test_Akkum_Fuel", 9, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}},
    {"CovlFlapsIndicator", 4, {0, 2}, {1, 3}, {}},
    {"CylTemp", 11, {0, 3, 6, 9}, {1, 4, 7, 10}, {2, 5, 8}},
    {"AmbTemp", 8, {0, 3, 6}, {1, 4, 7}, {2, 5}},
    {"CarbTemp", 8, {0, 3, 6}, {1, 4, 7}, {2, 5}},
    {"emi", 10, {0, 2, 4, 6, 8}, {1}, {3, 5, 7, 9}},
    {"FuelInd", 6, {0, 3}, {1, 4}, {2, 5}},
    {"AttAGK_47", 17, {0, 2, 4, 6, 8, 10, 12}, {1, 9, 13}, {3, 5, 7, 11, 14}},
    {"GIK", 13, {1, 4, 7, 10}, {2, 5, 8, 11}, {3, 6, 9, 12}},
    {"Sogl_GIK", 3, {0}, {1}, {2}},
    {"GIK_Ext", 8, {1, 3, 5}, {6}, {2, 4, 7}},
    {"Altimeter", 17, {0, 2, 4, 7, 9, 11, 14}, {1, 3, 5, 12, 15}, {6, 8, 10, 13, 16}},
    {"Clock", 20, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}, {1, 5}, {3, 7, 9, 11, 13, 15, 17, 19}},
    {"RV_WarnKey", 6, {0, 3}, {1, 4}, {2, 5}},
    {"FlapsKey", 3, {1}, {2}, {}},
    {"RadioPanelToggle", 1, {}, {}, {}},
    {"LeftPanelToggle", 1, {}, {}, {}},
    {"ErrorPanelToggle", 1, {}, {}, {}},
};

class MainPanelLighting : public HostFixture {
protected:
    void SetUp() override {
        std::string lines;
        for (const Layers &g : kGauges) lines += std::string("place Orv_Zefa_V1_0!") + g.gauge + " 0 0\n";
        run(lines + "frame\n");
    }

    // Each element's hidden flag as the rule wants it; elements of no set keep their declared
    // visibility (only the two night backgrounds are declared hidden, and both are in a set).
    void expect_lighting(bool night, bool luminous, const std::string &when) {
        for (const Layers &g : kGauges) {
            host::GaugeInstance *gauge = host.find_gauge(g.gauge);
            ASSERT_NE(gauge, nullptr) << g.gauge;
            ASSERT_EQ(gauge->elements.size(), g.elements) << g.gauge;
            for (size_t i = 0; i < g.elements; ++i) {
                bool shown = true;
                if (g.day.count(i)) shown = !night;
                if (g.night.count(i)) shown = night;
                if (g.luminous.count(i)) shown = luminous;
                EXPECT_EQ(gauge->elements[i].hidden(), !shown) << when << ": " << g.gauge << " element " << i;
            }
        }
    }
};

TEST_F(MainPanelLighting, EveryGaugeInstallsWithEveryPicture) {
    for (const Layers &g : kGauges) {
        host::GaugeInstance *gauge = host.find_gauge(g.gauge);
        ASSERT_NE(gauge, nullptr) << g.gauge;
        EXPECT_EQ(gauge->install_error, "") << g.gauge;
        for (const host::ElementState &e : gauge->elements) {
            const uint32_t states = e.element->kind == ELEMENT_ICON
                                        ? reinterpret_cast<const ELEMENT_ICON_RECORD *>(e.element)->state_count
                                        : 1;
            EXPECT_EQ(e.images.size(), states) << g.gauge << " bitmap " << e.element->resource_id;
            for (const auto &image : e.images) EXPECT_TRUE(image && has_visible_pixels(*image))
                << g.gauge << " bitmap " << e.element->resource_id;
        }
    }
}

// Dead bus; the УФО lamps powered with the lamp switch off; and the lamp switch on.
TEST_F(MainPanelLighting, LayersFollowTheBusTheUvBreakerAndTheLampSwitch) {
    expect_lighting(false, false, "dead bus");
    run("click UFO_Lamp 20 20\nframe 2\n");
    expect_lighting(false, false, "lamp switch on, breaker off");
    run("click UFO_Lamp 20 20\nclick AZS_Pult 45 10\nclick AZS_Panel 38 10\nframe 3\n");
    expect_lighting(false, true, "ultraviolet lamps on, switch off");
    run("click UFO_Lamp 20 20\nframe 2\n");
    expect_lighting(true, true, "night lighting");
}

}  // namespace
