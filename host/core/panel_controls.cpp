/*
 * Turns pointer presses, drags and wheel notches over a gauge into lever movements and clicks on
 * mouse areas. A press that lever_at matches to a handle starts a drag; drag_to turns vertical
 * travel into a lever value, and release makes a press that never moved an ordinary click. Drags,
 * the wheel over a handle and joystick axes end in move_lever, which writes a host token or
 * repeats clicks through click_area. Because clicks show in the drawn handle only after the gauge
 * updates, the value they should have produced is remembered for the current frame.
 */
#include "core/panel_controls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace host {
namespace {

// The throttle quadrant's levers, topmost drawn first (a later element is drawn over an earlier).
const PanelLever kLevers[] = {
    {"Throttle", "Carburettor heat (ПОДОГРЕВ)", 9, 0, 4, 5, 0.02, 1, 2, nullptr, nullptr},
    {"Throttle", "Propeller (ВИНТ)", 7, token::kPropellerLever, -1, -1, kHostLeverStep, kHostLeverFull, 0,
     "propeller-back", "propeller-forward"},
    {"Throttle", "Throttle (ГАЗ)", 5, token::kThrottleLever, -1, -1, kHostLeverStep, kHostLeverFull, 0,
     "throttle-down", "throttle-up"},
    {"Throttle", "Mixture (СМЕСЬ)", 1, 0, 2, 3, 164, 16384, 3, nullptr, nullptr},
};

constexpr double kDragStart = 2;  // background pixels a press must move to be a drag

// "Throttle#2" gives "Throttle"; without a '#', find returns npos and the whole name is kept.
std::string base_name(const GaugeInstance &g) { return g.name.substr(0, g.name.find('#')); }

using AreaBox = MouseAreaBox;

// Pixels of handle travel per unit of lever value. Zero also marks an element that is no slider,
// so callers test for it before dividing.
double slider_scale(const ElementState &state) {
    if (state.element->kind != ELEMENT_SLIDER) return 0;
    return reinterpret_cast<const ELEMENT_SLIDER_RECORD *>(state.element)->scale_y;
}

bool is_arrow(int cursor) { return cursor == CURSOR_UPARROW || cursor == CURSOR_DOWNARROW; }

}  // namespace

// Pass these entries on by reference, not as copies: lever_value recognises the last clicked lever
// by its address.
std::span<const PanelLever> panel_levers() { return kLevers; }

// Every child record of the gauge's mouse list with its box in background pixels.
std::vector<MouseAreaBox> mouse_area_boxes(const GaugeInstance &g) {
    std::vector<AreaBox> boxes;
    if (!g.mouse_list) return boxes;
    // A parent record's box is relative to its own parent's; one of size 0 x 0 is the gauge.
    std::vector<std::pair<int, int>> origins{{0, 0}};
    // The limit ends the walk of a list that has no end record. The index counts parent and end
    // records too, so it can be used directly on mouse_list.
    for (int i = 0; i < 4096; ++i) {
        const MOUSERECT &r = g.mouse_list[i];
        if (r.kind == MOUSE_RECT_PARENT) {
            const bool whole = r.w == 0 && r.h == 0;
            // A parent at (10, 20) under the gauge's origin puts its child at (5, 5) on (15, 25).
            origins.push_back(whole ? std::pair{0, 0} : std::pair{origins.back().first + r.x, origins.back().second + r.y});
        } else if (r.kind == MOUSE_RECT_CHILD) {
            boxes.push_back({i, double(origins.back().first + r.x), double(origins.back().second + r.y), double(r.w),
                             double(r.h), r.cursor});
        } else if (r.kind == MOUSE_RECT_END_PARENT) {
            // The first origin is never popped, so back() stays valid even with surplus end
            // records.
            if (origins.size() > 1) origins.pop_back();
        } else {
            break;
        }
    }
    return boxes;
}

bool mouse_areas_beside(const MouseAreaBox &a, const MouseAreaBox &b) {
    // A gap is negative where the areas overlap on that axis. Two areas 20 wide at x = 0 and x =
    // 30 leave a gap of 10 and pair; at x = 50 the gap is 30 and they do not.
    const double gap_x = std::max(a.x, b.x) - std::min(a.x + a.w, b.x + b.w);
    const double gap_y = std::max(a.y, b.y) - std::min(a.y + a.h, b.y + b.h);
    return gap_x <= std::min(a.w, b.w) && gap_y <= std::min(a.h, b.h);
}

// The outputs are left untouched when no child record has this index.
bool mouse_area_box(const GaugeInstance &gauge, int index, double &x, double &y, double &w, double &h) {
    for (const AreaBox &b : mouse_area_boxes(gauge))
        if (b.index == index) {
            x = b.x, y = b.y, w = b.w, h = b.h;
            return true;
        }
    return false;
}

const PanelLever *PanelControls::lever_at(const GaugeInstance &gauge, double x, double y) const {
    if (!gauge.installed) return nullptr;
    const std::string name = base_name(gauge);
    for (const PanelLever &lever : kLevers) {
        if (name != lever.gauge || size_t(lever.handle) >= gauge.elements.size()) continue;
        const ElementState &s = gauge.elements[size_t(lever.handle)];
        if (s.images.empty() || !s.images[0] || slider_scale(s) == 0) continue;
        const Bitmap &pic = *s.images[0];
        // The handle's picture where it is drawn now: seen there only where it is not see-through.
        const int px = int(std::floor(x - s.element->position.x - s.offset_x));
        // Floor rather than a plain cast: -0.5 must become -1 and be rejected, not turn into row
        // 0.
        const int py = int(std::floor(y - s.element->position.y - s.offset_y));
        if (px < 0 || py < 0 || px >= pic.width || py >= pic.height) continue;
        // The top byte is the alpha. A see-through pixel lets the search go on to the levers drawn
        // beneath.
        if ((pic.pixels[size_t(py) * size_t(pic.width) + size_t(px)] >> 24) != 0) return &lever;
    }
    return nullptr;
}

std::vector<PanelControls::Target> PanelControls::targets(const PanelWindow &window) const {
    std::vector<Target> out;
    for (const auto &gauge : window.gauges) {
        const GaugeInstance &g = *gauge;
        if (!g.installed) continue;
        const PIXPOINT size = g.background_size();
        const double sx = g.scale_x(), sy = g.scale_y();
        // A box of background pixels, clipped to the gauge, in window pixels.
        auto add = [&](double x, double y, double w, double h, bool handle) {
            // Clipping comes before scaling: x = -5 with width 20 leaves 0..15, which is 30 window
            // pixels at a scale of 2.
            const double x0 = std::max(x, 0.0), y0 = std::max(y, 0.0);
            const double x1 = std::min(x + w, double(size.x)), y1 = std::min(y + h, double(size.y));
            if (x1 > x0 && y1 > y0) out.push_back({g.x + x0 * sx, g.y + y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy, handle});
        };
        for (const AreaBox &b : mouse_area_boxes(g)) {
            const MOUSERECT &r = g.mouse_list[b.index];
            if (r.event != 0 || r.handler) add(b.x, b.y, b.w, b.h, false);
        }
        const std::string name = base_name(g);
        for (const PanelLever &lever : kLevers) {
            if (name != lever.gauge || size_t(lever.handle) >= g.elements.size()) continue;
            const ElementState &s = g.elements[size_t(lever.handle)];
            if (s.images.empty() || !s.images[0] || slider_scale(s) == 0) continue;
            // The handle's full rectangle, including see-through corners where lever_at finds
            // nothing.
            add(s.element->position.x + s.offset_x, s.element->position.y + s.offset_y, s.images[0]->width, s.images[0]->height, true);
        }
    }
    return out;
}

// For a module lever the handle's element must exist and be a slider with a non-zero scale, as
// lever_at checks.
double PanelControls::lever_value(const GaugeInstance &gauge, const PanelLever &lever) const {
    if (lever.token) return host_.tokens().get(lever.token);
    // Within the same frame the drawn offset still shows the position before the clicks; counting
    // from it would repeat clicks already made.
    if (clicked_lever_ == &lever && clicked_gauge_ == &gauge && clicked_frame_ == host_.frame_number())
        return clicked_value_;  // the gauge has not been updated since our clicks
    const ElementState &s = gauge.elements[size_t(lever.handle)];
    return s.offset_y / slider_scale(s);
}

void PanelControls::move_lever(GaugeInstance &gauge, const PanelLever &lever, double to) {
    to = std::clamp(to, 0.0, lever.full);
    // A host lever takes the exact value at once, so it needs neither rounding to clicks nor the
    // remembered value.
    if (lever.token) {
        host_.tokens().update(lever.token, to);
        return;
    }
    double value = lever_value(gauge, lever);
    // Mixture from 0 to 8192 is 8192 / 164 = 49.95, so 50 clicks, leaving the value at 8200.
    long clicks = std::lround((to - value) / lever.per_click);
    // Bounds the loop to about one full travel, 100 clicks for the mixture, however far outside
    // the range the drawn value lies.
    clicks = std::clamp(clicks, -long(lever.full / lever.per_click) - 1, long(lever.full / lever.per_click) + 1);
    for (long i = 0; i < std::labs(clicks); ++i) {
        // Stops at the first click that does not land, so value counts only those that did.
        if (!click_area(gauge, clicks > 0 ? lever.more_area : lever.less_area)) break;
        value = std::clamp(value + (clicks > 0 ? lever.per_click : -lever.per_click), 0.0, lever.full);
    }
    clicked_lever_ = &lever;
    clicked_gauge_ = &gauge;
    clicked_frame_ = host_.frame_number();
    clicked_value_ = value;
}

bool PanelControls::click_area(GaugeInstance &gauge, int index) {
    double x, y, w, h;
    if (!mouse_area_box(gauge, index, x, y, w, h)) return false;
    const double cx = x + w / 2, cy = y + h / 2;
    // Only where that area is the one a click there reaches.
    if (host_.hit(gauge, cx, cy).area != &gauge.mouse_list[index]) return false;
    // Goes straight to the host, not through PanelControls::press, so a handle lying over the area
    // cannot catch the click and start a drag.
    host_.press(gauge, cx, cy);
    host_.release();
    return true;
}

bool PanelControls::press(GaugeInstance &gauge, double x, double y) {
    const PanelLever *lever = lever_at(gauge, x, y);
    if (!lever) return false;
    // Keeps the value at the moment of the press, from which the whole drag is measured.
    drag_ = Drag{&gauge, lever, x, y, lever_value(gauge, *lever)};
    return true;
}

void PanelControls::drag_to(double x, double y) {
    if (!drag_) return;
    (void)x;
    if (!drag_->gauge->installed) {  // its window closed under the pointer: nothing left to move
        drag_.reset();
        return;
    }
    // Only vertical travel counts. Once past the threshold the drag stays one, so the lever can be
    // brought back to its starting point.
    if (!drag_->moved && std::fabs(y - drag_->start_y) < kDragStart) return;
    drag_->moved = true;
    const ElementState &s = drag_->gauge->elements[size_t(drag_->lever->handle)];
    // Measured from the press, not the previous call, so rounding to whole clicks does not add up.
    // At 0.5 pixels per unit, 10 pixels down add 20 units.
    move_lever(*drag_->gauge, *drag_->lever, drag_->start_value + (y - drag_->start_y) / slider_scale(s));
}

void PanelControls::release() {
    if (!drag_) return;
    // Copied and cleared first, so dragging() is already false while the host handles the click.
    Drag d = *drag_;
    drag_.reset();
    if (!d.moved && d.gauge->installed) {  // a click, as the areas under the handle (if any) always took it
        host_.press(*d.gauge, d.start_x, d.start_y);
        host_.release();
    }
}

bool PanelControls::wheel(GaugeInstance &gauge, double x, double y, int steps) {
    if (steps == 0 || !gauge.installed) return false;
    if (const PanelLever *lever = lever_at(gauge, x, y)) {
        // A notch moves a host lever by 16384 / 32 = 512, and the mixture by 3 clicks of 164, that
        // is 492.
        const double by = lever->token ? lever->per_click : lever->per_click * lever->wheel_clicks;
        move_lever(gauge, *lever, lever_value(gauge, *lever) + steps * by);
        return true;
    }
    const MouseHit hit = host_.hit(gauge, x, y);
    if (!hit.area) return false;
    const std::vector<AreaBox> boxes = mouse_area_boxes(gauge);
    const int index = int(hit.area - gauge.mouse_list);
    auto under = std::find_if(boxes.begin(), boxes.end(), [&](const AreaBox &b) { return b.index == index; });
    // Areas without an arrow cursor leave the wheel unused, and the caller is told so.
    if (under == boxes.end() || !is_arrow(under->cursor)) return false;
    const int wanted = steps > 0 ? CURSOR_UPARROW : CURSOR_DOWNARROW;
    int target = under->cursor == wanted ? index : -1;
    if (target < 0) {  // the nearest area beside it with the other arrow
        double best = 1e18;
        for (const AreaBox &b : boxes) {
            // Candidates must lie beside the area under the pointer; the closest centre then wins,
            // compared by squared distance.
            if (b.cursor != wanted || !mouse_areas_beside(*under, b)) continue;
            const double dx = (b.x + b.w / 2) - (under->x + under->w / 2), dy = (b.y + b.h / 2) - (under->y + under->h / 2);
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                target = b.index;
            }
        }
    }
    if (target < 0) return false;
    // The wheel counts as taken even if a click fails to land and ends the loop early.
    for (int i = 0; i < std::abs(steps); ++i)
        if (!click_area(gauge, target)) break;
    return true;
}

bool PanelControls::set_mixture(double fraction) {
    // Index 3 is the mixture's row in kLevers; reordering that table means changing this too.
    const PanelLever &mixture = kLevers[3];
    for (const auto &[id, w] : host_.windows()) {
        if (!w.open) continue;
        for (const auto &g : w.gauges)
            if (g->installed && base_name(*g) == mixture.gauge) {
                // The first installed quadrant in an open window is moved; move_lever clamps
                // fractions outside 0..1.
                move_lever(*g, mixture, fraction * mixture.full);
                return true;
            }
    }
    return false;
}

// Call this while the window's gauges still exist, since it reads window_id through the stored
// pointers. Clearing clicked_gauge_ alone is enough, because lever_value needs both the gauge and
// the lever to match.
void PanelControls::forget_window(int window_id) {
    if (drag_ && drag_->gauge->window_id == window_id) drag_.reset();
    if (clicked_gauge_ && clicked_gauge_->window_id == window_id) clicked_gauge_ = nullptr;
}

}  // namespace host
