// The module lists its 56 gauges in their fixed order, each with its default size; every one is
// a version-700 gauge whose shared routines are the same.
#include "host_fixture.h"
#include "core/module_library.h"

#include <cstring>

namespace {

struct Listed {
    const char *name;
    uint32_t size_mm;
};

const Listed kGaugeList[] = {
    {"Panel", 1024},           {"Throttle", 288},      {"AZS_Panel", 166},      {"AZS_Pult", 240},
    {"AZS_lights", 16},        {"UFO_Lamp", 60},       {"ManPress", 100},       {"GIK", 125},
    {"Sogl_GIK", 45},          {"Altimeter", 100},     {"AirSpeed", 100},       {"Variometr", 100},
    {"FlapsInd", 83},          {"OilFlapsInd", 83},    {"PO500_KEY", 28},       {"FuelIndKey", 34},
    {"FuelInd", 100},          {"AZS_zapusk", 28},     {"AZS_glass", 28},       {"RV_UM", 100},
    {"TestKey", 28},           {"RPM", 83},            {"CylTemp", 100},        {"AmbTemp", 83},
    {"CarbTemp", 83},          {"GPK", 105},           {"GenerAmp", 50},        {"RV_WarnKey", 75},
    {"RV_WarnLamp", 30},       {"Test_Akkum_Fuel", 83}, {"Starter", 34},        {"Amps_Starter", 75},
    {"AttAGK_47", 125},        {"AmperVolt", 80},      {"Clock", 110},          {"Generator", 30},
    {"Magneto_switch", 100},   {"emi", 100},           {"Fuel_Warning", 88},    {"Cowl_key", 28},
    {"Oil_Cowl_key", 28},      {"ElevatorTrimKey", 28}, {"RudderTrimKey", 28},  {"AileronTrimKey", 28},
    {"TrimLamp", 20},          {"OMI", 34},            {"PO_500_ErorLight", 34}, {"ErrorPanel", 307},
    {"GIK_Ext", 200},          {"CovlFlapsIndicator", 42}, {"FlapsKey", 26},    {"Left_panel_n", 100},
    {"FuelSelector", 70},      {"RadioPanelToggle", 45}, {"LeftPanelToggle", 45}, {"ErrorPanelToggle", 45},
};

class MainPanelLinkage : public HostFixture {};

TEST_F(MainPanelLinkage, ListsEveryGaugeInOrderWithItsDefaultSize) {
    const std::vector<GAUGEHDR *> &gauges = host.module("Orv_Zefa_V1_0").gauges();
    ASSERT_EQ(gauges.size(), std::size(kGaugeList));
    for (size_t i = 0; i < gauges.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i + 1));
        EXPECT_STREQ(gauges[i]->name, kGaugeList[i].name);
        EXPECT_EQ(gauges[i]->size_mm, kGaugeList[i].size_mm);
        EXPECT_EQ(gauges[i]->version, GAUGE_HEADER_VERSION_700);
        // One set of standard routines serves the whole module.
        EXPECT_EQ(gauges[i]->update, gauges[0]->update);
        EXPECT_EQ(gauges[i]->install, gauges[0]->install);
    }
}

}  // namespace
