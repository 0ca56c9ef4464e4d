#include "core/first_flight.h"

#include "core/tokens.h"

#include <climits>
#include <cmath>

namespace host {
namespace {

// The step texts; {action} is replaced by the front end's way of doing that action.
const char *const kSteps[] = {
    "Main breakers АККУМ (battery) and ГЕНЕР (generator) on: the two left levers of the lower breaker row",
    "Breakers ГИК, АГК, ТОПЛ and ЭМИ on (compass, horizon, fuel, engine instruments: the next four levers of that row); "
    "the inverter switch ПО-500 up: the third of the four small levers right of the starter switch",
    "Start breaker ЗАПУСК on: the first of the four small levers right of the starter switch",
    "Magnetos ПМ-1 to 1+2: click the right half of the switch three times",
    "Fuel cock КРАН to ОБА (both tanks): click above the handle",
    "Starter switch СТАРТЕР (right of the magnetos ПМ-1): hold its left half (spin-up) about 8 s, until the starter's ammeter "
    "СТАРТ. (the right of the two А ×100 dials) falls below 100 A",
    "Then hold its right half (engage) about 3 s: the engine fires and idles near 550 rev/min",
    "Uncage the gyros: АРРЕТИР on the horizon АГК-47 (right knob) and the ГПК-48 caging knob (bottom left)",
    "Take-off: brakes off, throttle full ({throttle-full}), propeller ВИНТ forward ({propeller-forward}), "
    "a little nose up ({elevator-up}) from 110 km/h; climb past 30 m",
    "Autopilot (its own window, {window-2}): power switch ВКЛЮЧЕНО, then the button ВКЛЮЧЕНИЕ АП",
};
constexpr size_t kStepCount = sizeof kSteps / sizeof kSteps[0];

constexpr int kLeverUp = 2;           // a breaker lever's picture when on
constexpr double kSpunUpAmps = 100;   // the starter's current once the flywheel is fast
constexpr double kRunningRpm = 400;   // above the starter's cranking, below the idle
constexpr double kAirborne = 30;      // metres above the field

const GaugeInstance *gauge(Host &host, const char *name) {
    for (const auto &[id, w] : host.windows())
        for (const auto &g : w.gauges)
            if (g->installed && g->name == name) return g.get();
    return nullptr;
}

// The state an icon shows (INT_MIN when the gauge is not shown).
int icon(Host &host, const char *name, size_t index) {
    const GaugeInstance *g = gauge(host, name);
    return g && index < g->elements.size() ? g->elements[index].icon_state : INT_MIN;
}

// The value of a gauge's first needle (NaN when the gauge is not shown).
double first_needle_value(Host &host, const char *name) {
    const GaugeInstance *g = gauge(host, name);
    if (g)
        for (const ElementState &e : g->elements)
            if (e.element->kind == ELEMENT_NEEDLE && !e.values.empty()) return e.values[0];
    return NAN;
}

bool breakers_on(Host &host, std::initializer_list<int> pult) {
    for (int i : pult)
        if (icon(host, "AZS_Pult", size_t(1 + 3 * i)) != kLeverUp) return false;  // three pictures a lever
    return true;
}

}  // namespace

std::vector<bool> FirstFlightChecklist::evaluate() {
    TokenStore &t = host_.tokens();
    const int starter = icon(host_, "Starter", 1);  // 0 spin-up, 1 neutral, 2 engage
    // The starter ammeter reads 170 + 0.6 A degrees.
    const double amps = (first_needle_value(host_, "Amps_Starter") - 170) / 0.6;
    const bool running = t.get(token::kEngineRpm) > kRunningRpm && t.get(token::kEngineCutOff) == 0;
    if (starter == 0 && amps > 0 && amps < kSpunUpAmps) spun_up_ = true;
    if (starter == 2) engaging_ = true;
    else if (engaging_) {
        engaging_ = false;
        if (!running) spun_up_ = false;  // the start failed: spin up again
    }
    const double selector = first_needle_value(host_, "FuelSelector");  // 90 a position from off
    return {
        breakers_on(host_, {0, 1}),
        breakers_on(host_, {2, 3, 4, 5}) && icon(host_, "PO500_KEY", 1) == kLeverUp,
        icon(host_, "AZS_zapusk", 1) == kLeverUp,
        t.get(token::kLeftMagneto) == 1 && t.get(token::kRightMagneto) == 1,
        selector > 45,
        spun_up_ || running,
        running,
        icon(host_, "AttAGK_47", 8) == -1 && icon(host_, "GPK", 6) == -1,
        t.get(token::kHeightAboveField) > kAirborne,
        t.get(token::kAutopilotEngaged) == 1,
    };
}

bool FirstFlightChecklist::update() {
    std::vector<bool> now = evaluate();
    if (now == done_) return false;
    done_ = now;
    return true;
}

std::vector<FirstFlightChecklist::Step> FirstFlightChecklist::steps() const {
    std::vector<Step> steps;
    for (size_t i = 0; i < kStepCount; ++i) steps.push_back({kSteps[i], i < done_.size() && done_[i]});
    return steps;
}

std::vector<FirstFlightChecklist::Step> FirstFlightChecklist::steps(const std::function<std::string(const std::string &)> &way) const {
    std::vector<Step> all = steps();
    for (Step &s : all) s.text = with_ways(std::move(s.text), way);
    return all;
}

size_t FirstFlightChecklist::next_step() const {
    for (size_t i = 0; i < kStepCount; ++i)
        if (i >= done_.size() || !done_[i]) return i;
    return kStepCount;
}

const char *FirstFlightChecklist::finished_text() {
    return "All done: the autopilot holds the heading and the climb rate. Have a good flight.";
}

std::string with_ways(std::string text, const std::function<std::string(const std::string &)> &way) {
    for (size_t open = 0; (open = text.find('{', open)) != std::string::npos;) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        const std::string words = way(text.substr(open + 1, close - open - 1));
        text.replace(open, close - open + 1, words);
        open += words.size();
    }
    return text;
}

}  // namespace host
