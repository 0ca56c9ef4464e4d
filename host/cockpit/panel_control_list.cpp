/*
 * Builds the list of the panel's controls, each with a name made from its tooltip, that mapping
 * files and the driver refer to. Closed windows are opened for the walk, and each gauge with mouse
 * areas adds its areas, then its knobs, then its levers. Names that repeat are numbered at the
 * end, so the order of the walk decides who gets which number, and changing it would rename
 * controls that mapping files may mention.
 */
#include "cockpit/panel_control_list.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace host {
namespace {

// Gauges whose areas are breaker levers: three pictures, 0 down (off), 1 end-on, 2 up (on).
const std::set<std::string> kBreakerGauges = {"AZS_Panel", "AZS_Pult", "AZS_lights", "AZS_zapusk", "AZS_glass", "PO500_KEY"};
constexpr int kLeverUp = 2;

// "Gauge#2" gives "Gauge". Without a '#', find returns npos and the whole name is kept.
std::string base_name(const std::string &placement) { return placement.substr(0, placement.find('#')); }

// The words a name is made of: the tooltip's up to a parenthesis or semicolon, in ASCII.
std::vector<std::string> name_words(const std::string &text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == '(' || c == ';') break;
        // The cast is needed because isalnum is undefined for negative char values. Bytes from
        // 0x80 up end a word just as spaces and punctuation do, so text wholly outside ASCII gives
        // no words and the callers fall back to the gauge's name.
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
            word += char(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    // The loop can stop with a word still being built, at the end of the text or at a parenthesis.
    if (!word.empty()) words.push_back(word);
    // A caging knob's tooltip says what a click does now; its name is the same either way.
    if (!words.empty() && words[0] == "uncage") words[0] = "cage";
    return words;
}

std::string joined(const std::vector<std::string> &words) {
    std::string name;
    // "pressure" and "setting" become "pressure-setting"; an empty list gives an empty name.
    for (const std::string &w : words) name += (name.empty() ? "" : "-") + w;
    return name;
}

// The words two tooltips share from the start ("pressure setting" of "Pressure setting down"
// and "Pressure setting up").
std::vector<std::string> shared_words(const std::string &a, const std::string &b) {
    std::vector<std::string> x = name_words(a), y = name_words(b), out;
    // Whole words are compared and the first difference ends it, so "Dial up" and "Dial upper"
    // share only "dial".
    for (size_t i = 0; i < std::min(x.size(), y.size()) && x[i] == y[i]; ++i) out.push_back(x[i]);
    return out;
}

// The icon drawn under background point (x, y), or -1.
int icon_under(const GaugeInstance &g, double x, double y) {
    for (size_t i = 0; i < g.elements.size(); ++i) {
        const ElementState &s = g.elements[i];
        // An icon without a first picture has no size to test, since picture 0 gives the box
        // whatever state is showing.
        if (s.element->kind != ELEMENT_ICON || s.images.empty() || !s.images[0]) continue;
        const double ex = s.element->position.x, ey = s.element->position.y;
        // Left and top edges belong to the icon, right and bottom do not: at x 10 with width 20 it
        // covers 10 up to but not including 30. Where icons overlap, the first in element order
        // wins.
        if (x >= ex && y >= ey && x < ex + s.images[0]->width && y < ey + s.images[0]->height) return int(i);
    }
    return -1;
}

std::string lever_name(const PanelLever &lever) { return joined(name_words(lever.name)); }

// The gauge must have a mouse list, which list_panel_controls checks. Areas that end up in a knob
// or belong to a lever keep their own entries as well, so one arrow can still be mapped as a plain
// click.
void controls_of(const Host &host, const GaugeInstance &g, int window, const AreaTooltip &area_tooltip,
                 std::vector<PanelControl> &out) {
    const std::string base = base_name(g.name);
    const std::vector<MouseAreaBox> boxes = mouse_area_boxes(g);
    // What the tooltip says over the middle of the area (with its parent's help id).
    auto tooltip = [&](const GaugeInstance &gauge, int index) {
        for (const MouseAreaBox &b : boxes)
            if (b.index == index) {
                MouseHit hit = host.hit(gauge, b.x + b.w / 2, b.y + b.h / 2);
                // Another area may lie over the middle, so the hit is pointed back at the one
                // asked for; its other fields stay as the host filled them.
                hit.area = &gauge.mouse_list[index];
                return area_tooltip(gauge, hit);
            }
        return std::string();
    };
    for (const MouseAreaBox &b : boxes) {
        PanelControl c;
        c.gauge = g.name;
        c.window = window;
        c.area = b.index;
        c.does = tooltip(g, b.index);
        const bool repeats = (g.mouse_list[b.index].mouse_flags & MOUSE_REPEAT) != 0;
        // A repeating area acts for as long as it is pressed, so it has to be held and not just
        // clicked.
        c.kind = repeats ? ControlKind::Held : ControlKind::Click;
        c.states = repeats ? std::vector<std::string>{"released", "held"} : std::vector<std::string>{"click"};
        if (kBreakerGauges.count(base)) {
            // Only an area with an icon under its middle becomes a toggle, since the driver needs
            // that icon to read the state. Others on these gauges stay clicks or holds.
            const int icon = icon_under(g, b.x + b.w / 2, b.y + b.h / 2);
            if (icon >= 0) {
                c.kind = ControlKind::Toggle;
                c.state_element = icon;
                c.states = {"off", "on"};
            }
        }
        std::vector<std::string> words = name_words(c.does);
        // Without usable words the gauge and the area index make the name: area 3 of AZS_Panel
        // becomes "azs-panel-3".
        c.name = words.empty() ? joined(name_words(base)) + "-" + std::to_string(b.index) : joined(words);
        out.push_back(std::move(c));
    }
    // Knobs: each down arrow paired with the nearest up arrow beside it.
    std::set<int> paired;
    for (const MouseAreaBox &down : boxes) {
        if (down.cursor != CURSOR_DOWNARROW) continue;
        const MouseAreaBox *best = nullptr;
        double best_d = 1e18;
        for (const MouseAreaBox &up : boxes) {
            // An up arrow already taken is passed over, so it serves one knob at most.
            if (up.cursor != CURSOR_UPARROW || paired.count(up.index) || !mouse_areas_beside(down, up)) continue;
            const double dx = (up.x + up.w / 2) - (down.x + down.w / 2), dy = (up.y + up.h / 2) - (down.y + down.h / 2);
            // Squared distance between the middles is enough for comparing: 3 across and 4 down
            // gives 25. On a tie the first one found stays.
            if (dx * dx + dy * dy < best_d) best_d = dx * dx + dy * dy, best = &up;
        }
        if (!best) continue;
        // A quadrant lever's two areas are the lever itself.
        const bool lever_areas = std::any_of(panel_levers().begin(), panel_levers().end(), [&](const PanelLever &l) {
            return base == l.gauge && l.less_area == down.index && l.more_area == best->index;
        });
        // Skipped before the up arrow is marked as taken; the lever gets its own entry in the last
        // loop.
        if (lever_areas) continue;
        paired.insert(best->index);
        PanelControl k;
        k.kind = ControlKind::Knob;
        k.gauge = g.name;
        k.window = window;
        k.less_area = down.index;
        k.more_area = best->index;
        const std::string less = tooltip(g, down.index), more = tooltip(g, best->index);
        // Only the common start names the knob, since the tooltips usually part at the direction.
        // If they share nothing, the gauge's name with "-knob" is used.
        std::vector<std::string> words = shared_words(less, more);
        k.name = words.empty() ? joined(name_words(base)) + "-knob" : joined(words);
        k.does = less + " / " + more;
        k.states = {"down", "up"};
        out.push_back(std::move(k));
    }
    for (const PanelLever &lever : panel_levers()) {
        if (base != lever.gauge) continue;
        PanelControl l;
        l.kind = ControlKind::Lever;
        l.gauge = g.name;
        l.window = window;
        // Points into the list behind panel_levers() and is no copy, so that list must outlive the
        // controls.
        l.lever = &lever;
        l.name = lever_name(lever);
        l.does = lever.name;
        l.states = {"0", "1"};
        out.push_back(std::move(l));
    }
}

}  // namespace

const char *control_kind_name(ControlKind kind) {
    switch (kind) {
    case ControlKind::Click: return "click";
    case ControlKind::Held: return "held";
    case ControlKind::Toggle: return "toggle";
    case ControlKind::Knob: return "knob";
    case ControlKind::Lever: return "lever";
    }
    return "?";
}

std::vector<PanelControl> list_panel_controls(Host &host, const AreaTooltip &tooltip) {
    // The ids are gathered first so that no window is opened while the window list is being
    // walked, and so that exactly these are closed again afterwards.
    std::vector<int> opened;
    for (const auto &[id, w] : host.windows())
        if (!w.open) opened.push_back(id);
    for (int id : opened) host.open_window(id);
    std::vector<PanelControl> out;
    for (const auto &[id, w] : host.windows())
        for (const auto &g : w.gauges)
            if (g->installed && g->mouse_list) controls_of(host, *g, id, tooltip, out);
    // The entries hold gauge names and area numbers, not gauge pointers, so they stay usable once
    // the windows are closed.
    for (int id : opened) host.close_window(id);
    // A name met again gets its number in panel order.
    std::map<std::string, int> seen;
    // The first holder keeps the plain name and the next ones become "name-2" and "name-3".
    // Counting goes by the name before the number is added.
    for (PanelControl &c : out)
        if (int n = ++seen[c.name]; n > 1) {
            c.name += '-';
            c.name += std::to_string(n);
        }
    return out;
}

std::string describe_control(const PanelControl &c) {
    std::ostringstream line;
    std::string states;
    for (const std::string &s : c.states) states += (states.empty() ? "" : ", ") + s;
    line << c.name << "  " << control_kind_name(c.kind) << " (" << states << ")  " << c.does << "  [" << c.gauge
         << ", window " << c.window << "]";
    return line.str();
}

// The match is exact, case included. The pointer leads into the given vector and is good only
// while that vector stays unchanged.
const PanelControl *find_control(const std::vector<PanelControl> &controls, const std::string &name) {
    for (const PanelControl &c : controls)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace host
