#include "view/first_flight.h"

#include "core/tokens.h"

#include <climits>
#include <cmath>

namespace host {
namespace {

// The step texts; {action} is replaced by that action's keys.
const char *const kSteps[] = {
    "Main breakers АККУМ (battery) and ГЕНЕР (generator) on: the two left levers of the lower breaker row",
    "Breakers ГИК, АГК, ТОПЛ and ЭМИ on (compass, horizon, fuel, engine instruments); inverter switch ПО-500 up",
    "Start breaker ЗАПУСК on: the small lever right of the starter switch",
    "Magnetos ПМ-1 to 1+2: click the right half of the switch three times",
    "Fuel cock КРАН to ОБА (both tanks): click above the handle",
    "Starter ЗАПУСК: hold its left half (spin-up) about 8 s, until the starter ammeter falls below 100 A",
    "Then hold its right half (engage) about 3 s: the engine fires and idles near 550 rev/min",
    "Uncage the gyros: АРРЕТИР on the horizon АГК-47 (right knob) and the ГПК-48 caging knob (bottom left)",
    "Take-off: brakes off, throttle full ({throttle-full}), propeller ВИНТ forward ({propeller-forward}), "
    "a little nose up ({elevator-up}) from 110 km/h; climb past 30 m",
    "Autopilot (its own window, key {window-2}): power switch ВКЛЮЧЕНО, then the button ВКЛЮЧЕНИЕ АП",
};
constexpr size_t kStepCount = sizeof kSteps / sizeof kSteps[0];

constexpr int kLeverUp = 2;           // a breaker lever's picture when on
constexpr double kSpunUpAmps = 100;   // the starter's current once the flywheel is fast
constexpr double kRunningRpm = 400;   // above the starter's cranking, below the idle
constexpr double kAirborne = 30;      // metres above the field

constexpr size_t kWrapAt = 64;       // letters a line

std::vector<std::string> words(const std::string &text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t space = text.find(' ', at);
        if (space == std::string::npos) space = text.size();
        if (space > at) out.push_back(text.substr(at, space - at));
        at = space + 1;
    }
    return out;
}

// Letters, not bytes: Cyrillic takes two bytes a letter.
size_t letters(const std::string &word) {
    size_t n = 0;
    for (unsigned char c : word) n += (c & 0xC0) != 0x80;
    return n;
}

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

std::vector<FirstFlightChecklist::Step> FirstFlightChecklist::steps(const KeyBindings &keys) const {
    std::vector<Step> steps;
    for (size_t i = 0; i < kStepCount; ++i) steps.push_back({keys.with_keys(kSteps[i]), i < done_.size() && done_[i]});
    return steps;
}

size_t FirstFlightChecklist::next_step() const {
    for (size_t i = 0; i < kStepCount; ++i)
        if (i >= done_.size() || !done_[i]) return i;
    return kStepCount;
}

std::vector<std::string> FirstFlightChecklist::lines(const KeyBindings &keys) const { return lines_for(keys, done_); }

std::vector<std::string> FirstFlightChecklist::finished_lines(const KeyBindings &keys) const {
    return lines_for(keys, std::vector<bool>(kStepCount, true));
}

std::vector<std::string> FirstFlightChecklist::lines_for(const KeyBindings &keys, const std::vector<bool> &done) const {
    std::vector<std::string> lines = {
        keys.with_keys("First flight: each step is ticked when the panel shows it done ({checklist}: hide)")};
    std::vector<Step> all;
    size_t next = kStepCount;
    for (size_t i = 0; i < kStepCount; ++i) {
        all.push_back({keys.with_keys(kSteps[i]), i < done.size() && done[i]});
        if (!all.back().done && next == kStepCount) next = i;
    }
    for (size_t i = 0; i < all.size(); ++i) {
        // Long steps go on over indented lines, so that the window stays narrow enough to
        // stand beside the panel.
        std::string line = std::string(all[i].done ? "✔ " : i == next ? "▶ " : "   ") + std::to_string(i + 1) + ". ";
        size_t width = 0;
        for (const std::string &word : words(all[i].text)) {
            const size_t n = letters(word);
            if (width > 0 && width + n + 1 > kWrapAt) {
                lines.push_back(line);
                line = "        ";
                width = 0;
            }
            line += (width > 0 ? " " : "") + word;
            width += n + (width > 0 ? 1 : 0);
        }
        lines.push_back(line);
    }
    if (next == all.size()) lines.push_back("All done: the autopilot holds the heading and the climb rate. Have a good flight.");
    return lines;
}

}  // namespace host
