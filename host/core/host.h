// host.h - the panel host: modules, panel windows and their gauges, the frame loop.
//
// Data flows one way: tokens -> callbacks -> element state -> pictures. The host calls every
// module on one thread; while it runs a gauge's routine or callback that gauge is "current",
// and the element-list and mouse-list services act on the current gauge (a version-700
// module's shared routines always name its first gauge, so the argument cannot be trusted).
#pragma once

#include "core/aircraft.h"
#include "core/daylight.h"
#include "core/element_engine.h"
#include "core/failures.h"
#include "core/gauge_instance.h"
#include "core/module_library.h"
#include "core/mouse_areas.h"
#include "core/panel_config.h"
#include "core/sim_clock.h"
#include "core/tokens.h"
#include "core/trace.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace host {

// The largest panel window, in pixels each way.
inline constexpr int kMaxWindowPixels = 8192;

struct PanelWindow {
    int id = 0;
    std::string title;
    bool open = false;
    int position = 0;
    double pixels_per_unit = 1.0;
    int pixel_width = 0, pixel_height = 0;   // 0: as large as its gauges need
    std::string background_path;               // its picture's file; empty: none
    std::shared_ptr<const Bitmap> background;  // decoded when the window first opens
    std::vector<std::unique_ptr<GaugeInstance>> gauges;
    PanelLighting lighting;  // the light it is seen in, as of the last frame
    // When how it draws last changed: a gauge's drawing (its drawing_changed) or the window's
    // layout (gauges placed, removed, installed, moved; opened, closed; its background). A drawing
    // stamp (gauge_instance.h); the host brings it up to date at the end of each of its calls.
    uint64_t drawing_changed = 0;
    uint64_t layout_changed = 0;  // the last change of the layout alone
    struct NotedLayout {
        std::vector<const GaugeInstance *> gauges;
        const Bitmap *background = nullptr;
        bool open = false;
        int pixel_width = 0, pixel_height = 0;
        bool operator==(const NotedLayout &) const = default;
    } noted;
};

// A part of the host that another room provides (the audio room's mixer and sound trace). The
// host owns it, tells it when each frame is done, and destroys it after its last gauge is killed,
// so that what the modules do at their end still reaches it.
class HostExtension {
public:
    virtual ~HostExtension() = default;
    virtual void frame_done() {}
};

// Told by the host, on its thread, as the panel changes (the frame driver observes it and tells
// the front ends, frame_driver.h).
class HostObserver {
public:
    virtual ~HostObserver() = default;
    virtual void window_opened(int id) { (void)id; }
    virtual void window_closed(int id) { (void)id; }
    // replace_module put a module in another's place, or abandon_crashed_module put a module's
    // gauges away: the same placements with other pictures and areas (their numbers may be the
    // old ones'), so whoever draws the windows draws them afresh.
    virtual void modules_replaced() {}
};

struct Placement {
    double x = 0, y = 0;                  // window pixels
    std::optional<double> width, height;  // window pixels; none: background size
};

// The element-list services of the PANELS table, in table order.
enum ElementListOperation { kListQuery, kListInstall, kListInitialize, kListUpdate, kListGenerate, kListPlot, kListErase, kListKill };

class Host {
public:
    explicit Host(Trace &trace);
    ~Host();
    Host(const Host &) = delete;
    Host &operator=(const Host &) = delete;

    // The host whose services the modules reach; the service table has no room for a context.
    static Host *active();

    // ---- Set-up
    // Where module files are found: one folder, or several separated by ':' (searched in order).
    void set_gauge_dir(const std::string &dirs) { gauge_dir_ = dirs; }
    const std::string &gauge_dir() const { return gauge_dir_; }
    ModuleLibrary &module(const std::string &name);  // loads it on first use
    // Modules are loaded from private copies made in `folder` (none: from their files): a file
    // written over in place while its module runs would change the running code under it.
    void set_copy_folder(const std::string &folder) { copy_folder_ = folder; }
    // The module file at `path` loaded as module `name` (from a private copy, with a copy folder),
    // not yet in use. Throws HostError naming the file when it does not load. With `bytes_from`,
    // the bytes loaded are that file's (an earlier version kept aside), the module still `path`.
    std::unique_ptr<ModuleLibrary> load_module_file(const std::string &name, const std::string &path,
                                                    const std::string &bytes_from = {});
    GaugeInstance &place(const std::string &module, const std::string &gauge, int window, const Placement &where);
    void load_panel(const PanelConfig &config);
    void unload(const std::string &module);
    // Puts a freshly loaded module in the place of the loaded one of its name, as a rebuilt file
    // is taken into a running panel: every placement of the old module's gauges keeps its
    // window, place, size, drawing order and name, and shows the new module's gauge of that name,
    // installed afresh where its window is open (the module's own state starts anew). Throws
    // HostError, with the old module kept, when the new one lacks a gauge the panel places or
    // one of those gauges' declarations cannot install (declaration_fault). A gauge of the new
    // module that still fails to install stays placed, not installed; the answer says what failed
    // (empty when every gauge installed).
    std::string replace_module(std::unique_ptr<ModuleLibrary> fresh);
    // After a crash in `module`'s code was jumped out of (crash_report.h, the author's loop): the
    // host's marks of work in progress are cleared and the module's gauges put away, placed but
    // not installed, without running any of its code again. replace_module may follow.
    void abandon_crashed_module(const std::string &module);
    // Who is told of windows opening and closing and modules replaced, in the order they came.
    void add_observer(HostObserver &observer) { observers_.push_back(&observer); }
    void remove_observer(HostObserver &observer) { std::erase(observers_, &observer); }
    const std::map<std::string, std::unique_ptr<ModuleLibrary>> &modules() const { return modules_; }
    void set_aircraft(std::unique_ptr<AircraftModel> model) { aircraft_ = std::move(model); }
    AircraftModel &aircraft() { return *aircraft_; }
    template <class Extension>
    Extension &attach(std::unique_ptr<Extension> extension) {
        Extension &attached = *extension;
        extensions_.push_back(std::move(extension));
        return attached;
    }
    // The host main window modules look up (class, title); none removes it.
    void set_host_window(const std::optional<std::pair<std::string, std::string>> &class_and_title);

    // ---- State
    TokenStore &tokens() { return tokens_; }
    SimClock &clock() { return clock_; }
    FailureTable &failures() { return failures_; }
    Trace &trace() { return trace_; }
    uint64_t frame_number() const { return frame_; }
    // The light the panels are seen in now: the daylight at the aircraft (the sun's height at
    // the latitude of token 71, on the clock's date and time) and the host's panel lamps.
    PanelLighting lighting() const;
    bool panel_lamps_on() const { return panel_lamps_; }
    // Gives every window the lighting of now (each frame does so at its end; a script that sets
    // the clock calls it so that a snapshot taken at once shows the new time's light).
    void refresh_lighting();

    // ---- Running
    void frame();
    void press(GaugeInstance &gauge, double x, double y);  // background pixels of the gauge
    void release();
    bool holding() const { return held_.has_value(); }
    // The mouse area held now (a press that repeats, until release), or nullptr.
    const MOUSERECT *held_area() const { return held_ ? held_->area : nullptr; }
    void open_window(int id);
    void close_window(int id);
    void toggle_window(int id);
    void call_gauge_service(GaugeInstance &gauge, int32_t id, uint32_t datum);
    // Brings the windows' and gauges' drawing stamps up to date: an element shown or hidden, a
    // gauge placed, moved or installed. Every host call that runs module code ends with it; code
    // that changes element state itself (a bench, a test) calls it after (with element_changed
    // for what only the engine would note: angles, offsets, icon states).
    void note_drawing_changes();
    void element_changed(GaugeInstance &gauge);

    // ---- Looking
    GaugeInstance *find_gauge(const std::string &name);
    PanelWindow *window(int id);
    const std::map<int, PanelWindow> &windows() const { return windows_; }
    MouseHit hit(const GaugeInstance &gauge, double x, double y) const;

    // The topmost installed gauge of a window under a window-pixel point, and that point in the
    // gauge's background pixels (gauges are scaled to their placed size).
    struct GaugePoint {
        GaugeInstance *gauge = nullptr;
        double x = 0, y = 0;
    };
    GaugePoint gauge_at(int window, double x, double y);

    // ---- Services, called by the modules through the PANELS table
    PANELS *services();
    void service_element_list(ELEMENT_HEADER *first, int operation, uint32_t argument);
    void service_mouse_install(MOUSERECT *list, PIXPOINT size);
    void service_mouse_register(MOUSERECT *list, bool registered);
    int32_t service_window_toggle(uint32_t id);
    void service_key_event(uint32_t event, uint32_t argument);
    void service_lookup(MODULE_VAR *var, bool initialize);

private:
    class Current;  // marks the gauge being run, for the services

    void install_gauge(GaugeInstance &gauge);
    void kill_gauge(GaugeInstance &gauge);
    void update_gauge(GaugeInstance &gauge);
    void send(GaugeInstance &gauge, int32_t id, uint32_t datum = 0);
    void fire(GaugeInstance &gauge, const MOUSERECT &area, double x, double y);
    void apply_window_changes();
    PanelWindow &ensure_window(int id);
    std::string copy_name(const std::string &gauge) const;
    void decode_background(PanelWindow &w);
    void forget_placement(const GaugeInstance &gauge);
    // A new, not yet installed placement at the end of the window's gauges.
    GaugeInstance &add_gauge(PanelWindow &w, ModuleLibrary &lib, GAUGEHDR *header, const Placement &where);

    Trace &trace_;
    std::vector<std::unique_ptr<HostExtension>> extensions_;
    TokenStore tokens_;
    SimClock clock_;
    FailureTable failures_;
    ElementEngine engine_{tokens_, failures_};
    std::unique_ptr<AircraftModel> aircraft_;
    std::string gauge_dir_;
    std::string copy_folder_;
    unsigned copies_made_ = 0;
    std::map<std::string, std::unique_ptr<ModuleLibrary>> modules_;
    std::map<int, PanelWindow> windows_;
    std::map<std::string, std::weak_ptr<const Bitmap>> backgrounds_;  // decoded once for every window naming it
    std::map<std::string, std::set<int>> placed_copies_;  // copy numbers in use for each gauge name (1: NAME)
    std::vector<int> pending_toggles_;
    GaugeInstance *current_ = nullptr;
    uint32_t host_window_ = 0;
    uint64_t frame_ = 0;
    bool panel_lamps_ = false;  // key events 66056 and 66057, the host's panel lighting
    std::vector<HostObserver *> observers_;
    template <class Tell>
    void tell_observers(Tell &&tell) {
        for (HostObserver *o : std::vector<HostObserver *>(observers_))  // one told may remove another
            if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) tell(*o);
    }
    int running_ = 0;  // depth of host work in progress; window changes wait until it is 0

    struct Held {
        GaugeInstance *gauge;
        const MOUSERECT *area;
        double x, y;
    };
    std::optional<Held> held_;
};

}  // namespace host
