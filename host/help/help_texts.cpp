#include "help/help_texts.h"

#include <map>
#include <vector>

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

// Gauges whose mouse list is one parent and its children: each child's name, in list order.
const std::map<std::string, std::vector<std::string>> &child_names() {
    static const std::map<std::string, std::vector<std::string>> names = {
        {"AZS_Panel", {"Pitot heat breaker (ПВД)", "Ultraviolet lamps breaker (УФО)", "VHF radio breaker (УКВ)",
                       "Radio compass breaker (АРК)", "Marker receiver breaker (МРП)", "Radio altimeter breaker (РВ)"}},
        {"AZS_Pult", {"Generator breaker (ГЕНЕР)", "Battery breaker (АККУМ)", "Gyro-induction compass breaker (ГИК)",
                      "Artificial horizon breaker (АГК)", "Fuel gauge breaker (ТОПЛ)",
                      "Engine instruments breaker (ЭМИ)", "Flaps breaker (ЗАКР)", "Outside temperature breaker (ТЕМП.)"}},
        {"AZS_lights", {"Landing light breaker", "Taxi light breaker", "Navigation lights breaker"}},
        {"Altimeter", {"Pressure setting down (ВД-10)", "Pressure setting up (ВД-10)"}},
        {"Clock", {"Flight timer: start, stop, reset (ЧАСЫ ПОЛЕТА)", "Stopwatch: start, stop, reset (СЕКУНДОМЕР)"}},
        {"AttAGK_47", {"Cage or uncage the horizon (АРРЕТИР)", "Aircraft symbol down", "Aircraft symbol up"}},
        {"GIK", {"Open the large gyro-induction compass (ГИК-1)", "Course pointer left", "Course pointer right"}},
        {"GPK", {"Cage the directional gyro (ГПК-48)", "Scale: northern or southern latitudes",
                 "Set the card left", "Set the card right"}},
        {"Starter", {"Starter: spin up the flywheel (СТАРТЕР)", "Starter: engage (СТАРТЕР)"}},
        {"Magneto_switch", {"Magnetos one position down (ПМ-1: 0, 1, 2, 1+2)", "Magnetos one position up (ПМ-1)"}},
        {"Cowl_key", {"Cowl flaps open (ОТКР)", "Cowl flaps close (ЗАКР)"}},
        {"Oil_Cowl_key", {"Oil cooler flap open (ОТКР)", "Oil cooler flap close (ЗАКР)"}},
        {"ElevatorTrimKey", {"Elevator trim up", "Elevator trim down"}},
        {"RudderTrimKey", {"Rudder trim right", "Rudder trim left"}},
        {"AileronTrimKey", {"Aileron trim right", "Aileron trim left"}},
        {"TrimLamp", {"Elevator trim to neutral (ТРИМ.)"}},
        {"FlapsKey", {"Flaps up, held (ЩИТКИ УБОРКА); keys: {flaps-down} lowers, {flaps-up} raises them a notch"}},
        {"FuelIndKey", {"Fuel gauge: left tanks (Л)", "Fuel gauge: both tanks", "Fuel gauge: right tanks (П)"}},
        {"FuelSelector", {"Fuel selector off (ВЫКЛ)", "Fuel selector: left tanks (Л)", "Fuel selector: both tanks (ОБА)",
                          "Fuel selector: right tanks (П)"}},
        {"RV_WarnKey", {"Radio altimeter warning height down", "Radio altimeter warning height up"}},
        {"Throttle", {"Fuel stop cock (КРАН)", "Mixture leaner (СМЕСЬ); or drag the blue knob, or the wheel",
                      "Mixture richer (СМЕСЬ); or drag the blue knob, or the wheel",
                      "Carburettor heat less (ПОДОГРЕВ); or drag the green knob, or the wheel",
                      "Carburettor heat more (ПОДОГРЕВ); or drag the green knob, or the wheel"}},
        {"ErrorPanel", {"Fail or mend the generator (ГЕНЕРАТОР)", "Fail or mend the battery (АККУМУЛЯТОР)",
                        "Fail or mend the inverter (ПО-500)", "Fail or mend the PT-125 inverter (ПТ-125)",
                        "Fail or mend the PAG-1 (ПАГ-1)", "Fail or mend the radio compass (АРК-9)"}},
        {"AmperVolt", {"Hold for volts (НАЖАТЬ)"}},
        {"Sogl_GIK", {"Compass slaving, held (СОГЛ.)"}},
        {"PO500_KEY", {"Inverter switch (ПО-500)"}},
        {"OMI", {"Marker tone on or off (МАРКЕР)"}},
    };
    return names;
}

// What each gauge with controls is, for its areas the tables above do not name.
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
        {"AZS_glass", "Window heat breaker (ОБОГР. СТЕКОЛ)"},
        {"PO500_KEY", "Inverter switch (ПО-500)"},
        {"TestKey", "Lamp test (ПРОВ. ЛАМП): a click fails the inverter, so its lamp lights; another mends it"},
        {"Starter", "Starter (СТАРТЕР)"},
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
        {"FlapsKey", "Flaps up (ЩИТКИ УБОРКА); keys: {flaps-down} lowers, {flaps-up} raises them a notch"},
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

// Gauges that take no clicks but show what only keys move: said wherever the pointer rests.
const std::map<std::string, std::string> &keys_only_names() {
    static const std::map<std::string, std::string> names = {
        {"FlapsInd", "Flaps (ЩИТКИ): keys {flaps-down} lower, {flaps-up} raise them a notch; the button ЩИТКИ УБОРКА raises them"},
    };
    return names;
}

// Caging knobs: what a click does now, from the caged flag the gauge shows (element index).
struct CagingKnob {
    const char *gauge;
    int area, flag;
    const char *cage, *uncage;
};
const CagingKnob kCagingKnobs[] = {
    {"AttAGK_47", 1, 8, "Cage the horizon (АРРЕТИР): it runs now", "Uncage the horizon (АРРЕТИР): it is caged"},
    {"GPK", 1, 6, "Cage the directional gyro (ГПК-48): it runs now",
     "Uncage the directional gyro (ГПК-48): it is caged, the knob sets the card"},
};

}  // namespace

std::string lever_tooltip(const PanelLever &lever, const KeyBindings &keys) {
    std::string text = std::string(lever.name) + ": drag it, or turn the wheel over it";
    if (lever.more_action && lever.less_action)
        text += keys.with_keys(std::string("; keys {") + lever.more_action + "} up, {" + lever.less_action + "} down");
    if (lever.token == token::kThrottleLever) text += keys.with_keys(", {throttle-full} full, {throttle-idle} idle");
    return text;
}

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

namespace {

std::string area_text(const GaugeInstance &gauge, const std::string &name, const MouseHit &hit) {
    if (hit.area && gauge.mouse_list) {
        int index = int(hit.area - gauge.mouse_list);
        for (const CagingKnob &knob : kCagingKnobs)
            if (name == knob.gauge && index == knob.area && size_t(knob.flag) < gauge.elements.size())
                return gauge.elements[size_t(knob.flag)].icon_state == -1 ? knob.cage : knob.uncage;
        auto named = area_names().find({name, index});
        if (named != area_names().end()) return named->second;
        auto children = child_names().find(name);
        if (children != child_names().end() && index >= 1 && size_t(index) <= children->second.size())
            return children->second[size_t(index - 1)];
    }
    if (hit.help_id != 0) return help_text(hit.help_id);
    auto keys_only = keys_only_names().find(name);
    if (keys_only != keys_only_names().end()) return keys_only->second;
    if (!hit.area) return {};
    auto gauge_name = gauge_names().find(name);
    return gauge_name != gauge_names().end() ? gauge_name->second : name;
}

}  // namespace

std::string tooltip_text(const GaugeInstance &gauge, const MouseHit &hit, const KeyBindings *keys) {
    // A second copy is addressed as NAME#2; it is the same control.
    const std::string name = gauge.name.substr(0, gauge.name.find('#'));
    std::string text = area_text(gauge, name, hit);
    if (text.find('{') == std::string::npos) return text;
    return keys ? keys->with_keys(text) : KeyBindings().with_keys(text);
}

}  // namespace host
