// panel_controls.h - the mouse on the panel's levers and knobs, beyond plain clicks.
//
// Dragging a lever of the throttle quadrant moves it with the pointer; the wheel moves a lever
// or turns a knob. Nothing new reaches the modules: the host's own throttle and propeller
// levers (tokens 128, 129) are set as the lever keys set them, and the module's own levers and
// knobs get what a click on their areas sends: the wheel turned up clicks the area with the up
// arrow, turned down the one with the down arrow beside it.
#pragma once

#include "core/host.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

// The host's own levers (tokens 128, 129): their travel, and what a key press moves them.
constexpr double kHostLeverFull = 16384;
constexpr double kHostLeverStep = kHostLeverFull / 32;

// A lever of a gauge: the element whose picture is its handle (a vertical slider), and how it
// moves: a host lever token, or a pair of areas whose clicks move the module's own value.
struct PanelLever {
    const char *gauge;
    const char *name;           // for tooltips: "Throttle (ГАЗ)"
    int handle;                 // element index of the handle (its day picture)
    uint32_t token;             // host lever token, or 0
    int less_area, more_area;   // mouse-list indices (module levers)
    double per_click, full;     // what one click (a key, for host levers) moves, and the travel (from 0)
    int wheel_clicks;           // clicks a notch of the wheel makes (module levers)
    const char *less_action, *more_action;  // the keys' actions (host levers), for the tooltip
};

// The throttle quadrant's levers, for whoever names the panel's controls.
std::span<const PanelLever> panel_levers();

// A child record of a gauge's mouse list: its index in the list, its box in background pixels
// and its cursor.
struct MouseAreaBox {
    int index;
    double x, y, w, h;
    int cursor;
};
std::vector<MouseAreaBox> mouse_area_boxes(const GaugeInstance &gauge);
// Two areas side by side that make one knob or switch (no further apart than the smaller is
// wide or high), so that a knob's two halves pair and far-off areas of one gauge do not.
bool mouse_areas_beside(const MouseAreaBox &a, const MouseAreaBox &b);

class PanelControls {
public:
    explicit PanelControls(Host &host) : host_(host) {}

    // The lever whose handle is drawn under background point (x, y) of the gauge, or nullptr.
    const PanelLever *lever_at(const GaugeInstance &gauge, double x, double y) const;

    // A press at background (x, y): true when it caught a lever's handle (nothing is clicked
    // then; a press released where it was, without dragging, clicks as it always did).
    bool press(GaugeInstance &gauge, double x, double y);
    void drag_to(double x, double y);  // background pixels of the pressed gauge
    void release();
    // Lets go of a lever without the click a press that never moved makes (another hand took over).
    void cancel() { drag_.reset(); }
    bool dragging() const { return drag_.has_value(); }
    GaugeInstance *dragged_gauge() const { return drag_ ? drag_->gauge : nullptr; }

    // The wheel turned `steps` notches (up positive) over background (x, y): true when a lever
    // or a pair of arrow areas took it.
    bool wheel(GaugeInstance &gauge, double x, double y, int steps);

    // The quadrant's mixture lever to `fraction` of its travel (a joystick axis); false when
    // no quadrant is shown.
    bool set_mixture(double fraction);

    // A lever of `gauge` to `fraction` of its travel (a board's lever, a joystick axis).
    void set_lever(GaugeInstance &gauge, const PanelLever &lever, double fraction) { move_lever(gauge, lever, fraction * lever.full); }
    // Where a lever of `gauge` stands, as a fraction of its travel.
    double lever_fraction(const GaugeInstance &gauge, const PanelLever &lever) const { return lever_value(gauge, lever) / lever.full; }
    // A click on the middle of mouse-list record `index`, where that record is what a click there
    // reaches; false otherwise.
    bool click(GaugeInstance &gauge, int index) { return click_area(gauge, index); }

    // What a pointer can take in a window, in window pixels: every area that takes a click, and
    // the levers' handles where they are drawn now (a press on one drags it). Areas are clipped
    // to their gauge; a gauge not installed has none.
    struct Target {
        double x = 0, y = 0, w = 0, h = 0;
        bool handle = false;
        bool operator==(const Target &) const = default;
    };
    std::vector<Target> targets(const PanelWindow &window) const;

    // Forgets the gauges of a window that is closing.
    void forget_window(int window_id);

private:
    struct Drag {
        GaugeInstance *gauge;
        const PanelLever *lever;
        double start_x, start_y, start_value;
        bool moved = false;
    };
    double lever_value(const GaugeInstance &gauge, const PanelLever &lever) const;
    void move_lever(GaugeInstance &gauge, const PanelLever &lever, double to);
    bool click_area(GaugeInstance &gauge, int index);

    Host &host_;
    std::optional<Drag> drag_;
    // A module lever's value as our clicks have left it, until the gauge's next update shows it.
    const PanelLever *clicked_lever_ = nullptr;
    const GaugeInstance *clicked_gauge_ = nullptr;
    uint64_t clicked_frame_ = 0;
    double clicked_value_ = 0;
};

// The box of a gauge's mouse-list record `index`, in background pixels; false when there is none.
bool mouse_area_box(const GaugeInstance &gauge, int index, double &x, double &y, double &w, double &h);

}  // namespace host
