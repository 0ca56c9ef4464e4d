#include "help_texts.h"

#include <map>

namespace host {
namespace {

// Controls by gauge name and the index of their record in the gauge's mouse list.
const std::map<std::pair<std::string, int>, std::string> &area_names() {
    static const std::map<std::pair<std::string, int>, std::string> names = {
        {{"Wen.Kiru.Autopilot", 1}, "Level the aircraft (horizon button)"},
        {{"Wen.Kiru.Autopilot", 2}, "Autopilot engage (ВКЛЮЧЕНИЕ АП)"},
        {{"Wen.Kiru.Autopilot", 3}, "Autopilot power (ВКЛЮЧЕНО / ОТКЛЮЧЕНО)"},
        {{"Wen.Kiru.Autopilot", 4}, "Stabilisation: gyro-induction compass or turn (ГИК / РАЗВОРОТ)"},
        {{"Wen.Kiru.Autopilot", 6}, "Auto-trim (ВКЛЮЧЕНО / ОТКЛЮЧЕНО)"},
        {{"Wen.Kiru.Autopilot", 9}, "Pitch mode (ВКЛЮЧЕНО)"},
        {{"Wen.Kiru.Autopilot", 12}, "Descend: hold to descend faster (СПУСК)"},
        {{"Wen.Kiru.Autopilot", 13}, "Climb: hold to climb faster (ПОДЪЕМ)"},
        {{"Wen.Kiru.Autopilot", 16}, "Descend: hold to descend faster (СПУСК)"},
        {{"Wen.Kiru.Autopilot", 17}, "Climb: hold to climb faster (ПОДЪЕМ)"},
        {{"Wen.Kiru.Autopilot", 20}, "Turn knob: hold to turn left (РАЗВОРОТ)"},
        {{"Wen.Kiru.Autopilot", 21}, "Turn knob: hold to turn right (РАЗВОРОТ)"},
    };
    return names;
}

// What each gauge with controls is, for its areas the table above does not name.
const std::map<std::string, std::string> &gauge_names() {
    static const std::map<std::string, std::string> names = {
        {"Orv_Airspeed_800_metric", "Airspeed face: km/h, knots, mph (КМ/Ч)"},
        {"Orv_98_Altimetr_Metric", "Altimeter pressure setting (ВД-10)"},
        {"Orv_G_meter_AM10_V1.2", "G-meter peak reset (АМ-10)"},
        {"Orv_2K_RadioAlt_RVUM_V1.1", "Radio altimeter (РВ-УМ)"},
        {"Wen.Gyro_drift_set", "Compass fast slaving (БЫСТРОЕ СОГЛАС. КОМПАСА)"},
        {"Wen.Kiru.ARK", "Radio compass (АРК)"},
        {"AZS_Panel", "Circuit breakers (АЗС)"},
        {"AZS_Pult", "Circuit breakers: generator, battery, compass, horizon, fuel (АЗС)"},
        {"AZS_lights", "Light breakers (АЗС)"},
        {"AZS_zapusk", "Starter breaker (ЗАПУСК)"},
        {"AZS_glass", "Window heat breaker"},
        {"PO500_KEY", "Inverter switch (ПО-500)"},
        {"TestKey", "Lamp test"},
        {"Starter", "Starter (ЗАПУСК)"},
        {"Magneto_switch", "Magnetos: 0, 1, 2, 1+2 (ПМ-1)"},
        {"FuelIndKey", "Fuel gauge tank switch (Л / П)"},
        {"Test_Akkum_Fuel", "Fuel gauge test"},
        {"FuelSelector", "Fuel cock: left, off, right (КРАН)"},
        {"AirSpeed", "Airspeed (КМ/Ч)"},
        {"AttAGK_47", "Artificial horizon: cage and pitch trim (АРРЕТИР)"},
        {"Altimeter", "Altimeter pressure setting (ВД-10)"},
        {"GIK", "Gyro-induction compass: click the middle for the large view (ГИК-1)"},
        {"GIK_Ext", "Gyro-induction compass, large"},
        {"Sogl_GIK", "Compass slaving (СОГЛ.)"},
        {"GPK", "Directional gyro: set the course (ГПК-48)"},
        {"RV_UM", "Radio altimeter warning height (РВ-УМ)"},
        {"RV_WarnKey", "Radio altimeter on/off and warning height"},
        {"Clock", "Clock: flight timer and stopwatch (ЧАСЫ ПОЛЕТА / СЕКУНДОМЕР)"},
        {"AmperVolt", "Ammeter-voltmeter: press for volts (НАЖАТЬ)"},
        {"Cowl_key", "Cowl flaps open / close (ЖАЛЮЗИ)"},
        {"Oil_Cowl_key", "Oil cooler flap open / close (МАСЛОРАД.)"},
        {"ElevatorTrimKey", "Elevator trim"},
        {"RudderTrimKey", "Rudder trim"},
        {"AileronTrimKey", "Aileron trim"},
        {"FlapsKey", "Flaps up (ЩИТКИ УБОРКА)"},
        {"Throttle", "Engine levers: mixture, throttle, propeller, carburettor heat, fuel cock (СМЕСЬ, ГАЗ, ВИНТ, ПОДОГРЕВ, КРАН)"},
        {"LeftPanelToggle", "Open or close the left panel"},
        {"ErrorPanelToggle", "Open or close the failure panel"},
        {"RadioPanelToggle", "Open or close the radio panel"},
        {"ErrorPanel", "Failure switches"},
        {"Generator", "Generator lamp"},
        {"UFO_Lamp", "Ultraviolet lamp (УФО)"},
        {"Left_panel_n", "Left panel"},
        {"gen-starter1", "Engine 1 generator / starter (ГЕНЕР. / ЗАПУСК)"},
        {"gen-starter2", "Engine 2 generator / starter (ГЕНЕР. / ЗАПУСК)"},
        {"gen-starter3", "Engine 3 generator / starter (ГЕНЕР. / ЗАПУСК)"},
        {"gen-starter4", "Engine 4 generator / starter (ГЕНЕР. / ЗАПУСК)"},
    };
    return names;
}

}  // namespace

std::string help_text(uint32_t help_id) {
    static const std::map<uint32_t, std::string> texts = {
        {0xA000, "Radio compass"},
        {0xA037, "Turn knob"},
        {0xA402, "Autopilot"},
        {0xA42D, "Auto-trim switch"},
        {0xA441, "Descent / climb switch"},
        {0xAB65, "Starter"},
        {0xAB7F, "Generator"},
    };
    if (help_id == 0) return {};
    auto it = texts.find(help_id);
    return it != texts.end() ? it->second : "Help " + std::to_string(help_id);
}

std::string tooltip_text(const GaugeInstance &gauge, const MouseHit &hit) {
    // A second copy is addressed as NAME#2; it is the same control.
    const std::string name = gauge.name.substr(0, gauge.name.find('#'));
    if (hit.area && gauge.mouse_list) {
        auto named = area_names().find({name, int(hit.area - gauge.mouse_list)});
        if (named != area_names().end()) return named->second;
    }
    if (hit.help_id != 0) return help_text(hit.help_id);
    if (!hit.area) return {};
    auto gauge_name = gauge_names().find(name);
    return gauge_name != gauge_names().end() ? gauge_name->second : name;
}

}  // namespace host
