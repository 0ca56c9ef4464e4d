#include "core/host.h"

#include "core/crash_report.h"
#include "core/element_engine.h"
#include "core/file_bytes.h"
#include "core/host_error.h"
#include "platform/host_only/platform_host.h"
#include "platform/host_only/sound_host.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace host {
namespace {

Host *g_active = nullptr;

// What a crash report says of a gauge callback, by the service id it was given.
const char *service_callback_name(int32_t id) {
    static const char *const names[] = {
        "gauge callback (PRE_QUERY)",      "gauge callback (POST_QUERY)",      "gauge callback (PRE_INSTALL)",
        "gauge callback (POST_INSTALL)",   "gauge callback (PRE_INITIALIZE)",  "gauge callback (POST_INITIALIZE)",
        "gauge callback (PRE_UPDATE)",     "gauge callback (POST_UPDATE)",     "gauge callback (PRE_GENERATE)",
        "gauge callback (POST_GENERATE)",  "gauge callback (PRE_DRAW)",        "gauge callback (POST_DRAW)",
        "gauge callback (PRE_KILL)",       "gauge callback (POST_KILL)",       "gauge callback (CONNECT)"};
    return id >= 0 && id < int32_t(std::size(names)) ? names[id] : "gauge callback";
}

}  // namespace

// While alive, `gauge` is the one the services act on; restores the previous one after, since a
// handler may open a window whose gauges are installed in turn.
class Host::Current {
public:
    Current(Host &host, GaugeInstance *gauge)
        : host_(host), previous_(host.current_), running_(gauge->module->name().c_str(), gauge->name.c_str(), "routines") {
        host_.current_ = gauge;
        ++host_.running_;
        set_sound_module(gauge);
    }
    ~Current() {
        host_.current_ = previous_;
        --host_.running_;
        set_sound_module(previous_);
    }

private:
    // The platform names sound calls after the module running them, even where a module's
    // call leaves no return address of its own behind (a tail call).
    static void set_sound_module(const GaugeInstance *gauge) {
        platform_sound_set_current_module(gauge ? gauge->module->resource_handle() : 0);
    }

    Host &host_;
    GaugeInstance *previous_;
    RunningCallback running_;  // for a crash's report: which module code runs
};

Host::Host(Trace &trace) : trace_(trace), aircraft_(std::make_unique<NoAircraft>()) {
    g_active = this;
    clock_.publish(tokens_);
    set_host_window(std::pair<std::string, std::string>{"FS98MAIN", "Microsoft Flight Simulator 98"});
}

void Host::set_host_window(const std::optional<std::pair<std::string, std::string>> &class_and_title) {
    if (host_window_) platform_unregister_window(host_window_);
    host_window_ = 0;
    if (class_and_title)
        host_window_ = platform_register_window(class_and_title->first.c_str(), class_and_title->second.c_str());
}

Host::~Host() {
    for (auto &[id, w] : windows_)
        if (w.open)
            for (auto &g : w.gauges)
                if (g->installed) kill_gauge(*g);
    windows_.clear();
    modules_.clear();
    extensions_.clear();
    set_host_window(std::nullopt);
    // What a run asked of the platform ends with it: a later host in the same process (a test
    // suite's next test) starts from the modules' own resources and calls that work.
    platform_clear_overrides();
    platform_sound_clear_failures();
    if (g_active == this) g_active = nullptr;
}

Host *Host::active() { return g_active; }

ModuleLibrary &Host::module(const std::string &name) {
    auto it = modules_.find(name);
    if (it != modules_.end()) return *it->second;
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        throw HostError("'" + name + "' is not a module name");
    std::string dirs = gauge_dir_.empty() ? std::string(".") : gauge_dir_, path;
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = std::min(dirs.find(':', start), dirs.size());
        std::string candidate = (end > start ? dirs.substr(start, end - start) : std::string(".")) + "/" + name + ".gau";
        if (access(candidate.c_str(), F_OK) == 0) {
            path = candidate;
            break;
        }
        start = end + 1;
    }
    if (path.empty()) throw HostError("unknown module " + name + ": no " + name + ".gau in " + dirs);
    auto lib = load_module_file(name, path);
    return *(modules_[name] = std::move(lib));
}

std::unique_ptr<ModuleLibrary> Host::load_module_file(const std::string &name, const std::string &path,
                                                     const std::string &bytes_from) {
    if (copy_folder_.empty()) return ModuleLibrary::open(path, services(), bytes_from);
    // A folder of its own for each copy: the copy keeps the file's name (the platform knows a
    // module by it) while an older copy may still be loaded. Once loaded, the module's mapping
    // and the resources read at load outlive the copy.
    const std::string folder = copy_folder_ + "/" + std::to_string(++copies_made_);
    const std::string copy = folder + "/" + name + ".gau";
    struct RemovedAfter {
        const std::string &folder;
        ~RemovedAfter() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } removed_after{folder};
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (!error) std::filesystem::copy_file(bytes_from.empty() ? path : bytes_from, copy, error);
    if (error) throw HostError(path + ": cannot be copied for loading (" + error.message() + ")");
    return ModuleLibrary::open(path, services(), copy);
}

// The first free name: NAME, then NAME#2, NAME#3...; a name freed by an unload is taken again
// before a new number, so two placements never share one (two modules may export one name).
std::string Host::copy_name(const std::string &gauge) const {
    auto it = placed_copies_.find(gauge);
    int copy = 1;
    if (it != placed_copies_.end()) {
        const std::set<int> &taken = it->second;
        if (*taken.rbegin() == int(taken.size())) copy = int(taken.size()) + 1;  // no gap: the next number
        else
            for (int used : taken) {
                if (used != copy) break;
                ++copy;
            }
    }
    return copy == 1 ? gauge : gauge + "#" + std::to_string(copy);
}

// The copy number a placement's name holds: 1 for the bare name, K for NAME#K.
static int copy_number(const GaugeInstance &gauge) {
    const size_t base = std::string(gauge.header->name).size();
    return gauge.name.size() == base ? 1 : std::stoi(gauge.name.substr(base + 1));
}

void Host::forget_placement(const GaugeInstance &gauge) {
    auto it = placed_copies_.find(gauge.header->name);
    if (it == placed_copies_.end()) return;
    it->second.erase(copy_number(gauge));
    if (it->second.empty()) placed_copies_.erase(it);
}

PanelWindow &Host::ensure_window(int id) {
    PanelWindow &w = windows_[id];
    w.id = id;
    return w;
}

GaugeInstance &Host::add_gauge(PanelWindow &w, ModuleLibrary &lib, GAUGEHDR *header, const Placement &where) {
    auto gauge = std::make_unique<GaugeInstance>();
    gauge->module = &lib;
    gauge->header = header;
    gauge->name = copy_name(header->name);
    placed_copies_[header->name].insert(copy_number(*gauge));
    gauge->window_id = w.id;
    gauge->x = where.x;
    gauge->y = where.y;
    gauge->width = where.width.value_or(0);
    gauge->height = where.height.value_or(0);
    w.gauges.push_back(std::move(gauge));
    return *w.gauges.back();
}

GaugeInstance &Host::place(const std::string &module_name, const std::string &gauge_name, int window_id,
                           const Placement &where) {
    ModuleLibrary &lib = module(module_name);
    GAUGEHDR *header = lib.gauge(gauge_name);
    if (!header) {
        std::string names;
        for (const GAUGEHDR *g : lib.gauges()) names += std::string(names.empty() ? "" : ", ") + g->name;
        throw HostError(lib.path() + ": the module has no gauge named '" + gauge_name + "'; its gauges: " + names);
    }
    PanelWindow &w = ensure_window(window_id);
    GaugeInstance &placed = add_gauge(w, lib, header, where);
    try {
        if (!w.open) open_window(window_id);
        else install_gauge(placed);
        apply_window_changes();
    } catch (...) {
        // Nothing half-placed stays behind.
        forget_placement(placed);
        std::erase_if(w.gauges, [&](const std::unique_ptr<GaugeInstance> &g) { return g.get() == &placed; });
        throw;
    }
    return placed;
}

void Host::load_panel(const PanelConfig &config) {
    std::string dir = config.path.substr(0, config.path.find_last_of('/') + 1);
    for (const WindowConfig &wc : config.windows) {
        if (windows_.count(wc.id())) throw HostError(config.path + ": window " + std::to_string(wc.id()) + " exists already");
        PanelWindow &w = ensure_window(wc.id());
        w.title = wc.title;
        w.position = wc.position;
        if (!wc.background.empty()) {
            // Only the picture's headers are read now, its size checked against the window limit;
            // the pixels are decoded when the window first opens, so a closed window costs nothing.
            std::string path = wc.background.front() == '/' ? wc.background : dir + wc.background;
            try {
                const std::vector<uint8_t> head = read_file_start(path, kBmpHeaderBytes);
                const BitmapSize size = bmp_size(head.data(), head.size(), path, kMaxWindowPixels);
                w.pixel_width = size.width;
                w.pixel_height = size.height;
            } catch (const HostError &e) {
                throw HostError(config.path + ": window " + std::to_string(w.id) + ": " + e.what());
            }
            w.background_path = path;
        }
        if (wc.size_w > 0) {
            if (w.pixel_width > 0) w.pixels_per_unit = w.pixel_width / wc.size_w;
            else {
                w.pixel_width = int(std::lround(wc.size_w));
                w.pixel_height = int(std::lround(wc.size_h));
            }
        }
        for (const GaugePlacementConfig &gc : wc.gauges) {
            std::string where = config.path + ":" + std::to_string(gc.line) + ": ";
            ModuleLibrary *lib;
            try {
                lib = &module(gc.module);
            } catch (const HostError &e) {
                throw HostError(where + e.what());
            }
            GAUGEHDR *header = lib->gauge(gc.gauge);
            if (!header) throw HostError(where + "module " + gc.module + " has no gauge named '" + gc.gauge + "'");
            double ppu = w.pixels_per_unit;
            Placement at{gc.x * ppu, gc.y * ppu};
            // No width: the default size in millimetres at the window's scale; no height: the
            // background's aspect.
            at.width = gc.width ? *gc.width * ppu : header->size_mm * ppu;
            if (gc.height) at.height = *gc.height * ppu;
            add_gauge(w, *lib, header, at);
        }
    }
    for (const WindowConfig &wc : config.windows)
        if (wc.visible) open_window(wc.id());
    note_drawing_changes();
}

void Host::unload(const std::string &module_name) {
    auto it = modules_.find(module_name);
    if (it == modules_.end()) throw HostError("module " + module_name + " is not loaded");
    ModuleLibrary *lib = it->second.get();
    for (auto &[id, w] : windows_) {
        for (auto &g : w.gauges)
            if (g->module == lib && g->installed) kill_gauge(*g);
        std::erase_if(w.gauges, [&](const std::unique_ptr<GaugeInstance> &g) {
            if (g->module != lib) return false;
            forget_placement(*g);
            return true;
        });
    }
    modules_.erase(it);
    note_drawing_changes();
}

std::string Host::replace_module(std::unique_ptr<ModuleLibrary> fresh) {
    auto it = modules_.find(fresh->name());
    if (it == modules_.end()) throw HostError("module " + fresh->name() + " is not loaded");
    ModuleLibrary *old = it->second.get();
    for (auto &[id, w] : windows_)
        for (auto &g : w.gauges)
            if (g->module == old) {
                GAUGEHDR *header = fresh->gauge(g->header->name);
                if (!header)
                    throw HostError(fresh->path() + ": the module has no gauge named '" + g->header->name +
                                    "', which the panel places");
                if (std::string fault = declaration_fault(*fresh, header); !fault.empty()) throw HostError(fault);
            }
    for (auto &[id, w] : windows_)
        for (auto &g : w.gauges)
            if (g->module == old && g->installed) kill_gauge(*g);
    // The placements stay where they are (the viewer and the frame order know them); only what
    // came from the old module goes.
    for (auto &[id, w] : windows_)
        for (auto &g : w.gauges) {
            if (g->module != old) continue;
            GaugeInstance &placed = *g;
            placed.module = fresh.get();
            placed.header = fresh->gauge(placed.header->name);
            placed.install_error.clear();
            placed.mouse_list = nullptr;
            placed.mouse_size = {0, 0};
            placed.mouse_registered = false;
        }
    std::unique_ptr<ModuleLibrary> previous = std::move(it->second);
    it->second = std::move(fresh);
    previous.reset();  // unloaded before the new gauges install, so that its name is the new one's
    tell_observers([](HostObserver &o) { o.modules_replaced(); });
    std::string failed;
    for (auto &[id, w] : windows_) {
        if (!w.open) continue;
        for (auto &g : w.gauges) {
            if (g->module != it->second.get()) continue;
            try {
                install_gauge(*g);
            } catch (const HostError &e) {
                failed += std::string(failed.empty() ? "" : "; ") + e.what();
            }
        }
    }
    apply_window_changes();
    return failed;
}

void Host::abandon_crashed_module(const std::string &module) {
    auto it = modules_.find(module);
    if (it == modules_.end()) return;
    current_ = nullptr;
    running_ = 0;
    platform_sound_set_current_module(0);
    if (held_ && held_->gauge->module == it->second.get()) held_.reset();
    for (auto &[id, w] : windows_)
        for (auto &g : w.gauges) {
            if (g->module != it->second.get() || !g->installed) continue;
            if (g->elements_installed) engine_.kill(*g);
            g->mouse_registered = false;
            g->installed = false;
        }
    note_drawing_changes();
    tell_observers([](HostObserver &o) { o.modules_replaced(); });
}

// ---- Life of a gauge -------------------------------------------------------------------------

void Host::send(GaugeInstance &gauge, int32_t id, uint32_t datum) {
    if (!gauge.is_700() || !gauge.header->gauge_callback) return;
    RunningCallback::now(service_callback_name(id));
    gauge.header->gauge_callback(gauge.header, id, datum);
}

void Host::install_gauge(GaugeInstance &gauge) {
    Current current(*this, &gauge);
    GAUGEHDR *h = gauge.header;
    gauge.install_error.clear();
    send(gauge, PANEL_SERVICE_PRE_QUERY);
    if (h->query) {
        RunningCallback::now("query routine");
        h->query();
    }
    send(gauge, PANEL_SERVICE_POST_QUERY);
    send(gauge, PANEL_SERVICE_PRE_INSTALL, gauge.module->resource_handle());
    if (h->install) {
        RunningCallback::now("install routine");
        h->install(0);
    }
    if (!gauge.elements_installed) engine_.install(gauge);  // a module that left it to the host
    if (!gauge.install_error.empty()) {
        if (h->kill) {
            RunningCallback::now("kill routine");
            h->kill();
        }
        engine_.kill(gauge);
        gauge.mouse_registered = false;
        throw HostError(gauge.install_error);
    }
    if (gauge.is_700()) {
        gauge.mouse_list = h->mouse_list;
        gauge.mouse_size = gauge.background_size();
        gauge.mouse_registered = h->mouse_list != nullptr;
    }
    send(gauge, PANEL_SERVICE_POST_INSTALL);
    send(gauge, PANEL_SERVICE_PRE_INITIALIZE);
    if (h->initialize) {
        RunningCallback::now("initialize routine");
        h->initialize();
    }
    send(gauge, PANEL_SERVICE_POST_INITIALIZE);
    send(gauge, PANEL_SERVICE_PRE_GENERATE);
    if (h->generate) {
        RunningCallback::now("generate routine");
        h->generate(0);
    }
    send(gauge, PANEL_SERVICE_POST_GENERATE);
    gauge.installed = true;
    gauge.connected = false;
    gauge.last_update_frame = UINT64_MAX;
}

void Host::kill_gauge(GaugeInstance &gauge) {
    Current current(*this, &gauge);
    if (held_ && held_->gauge == &gauge) held_.reset();
    send(gauge, PANEL_SERVICE_PRE_KILL);
    if (gauge.header->kill) {
        RunningCallback::now("kill routine");
        gauge.header->kill();
    }
    gauge.mouse_registered = false;
    if (gauge.elements_installed) engine_.kill(gauge);
    send(gauge, PANEL_SERVICE_POST_KILL);
    gauge.installed = false;
}

void Host::update_gauge(GaugeInstance &gauge) {
    Current current(*this, &gauge);
    if (!gauge.connected) {
        send(gauge, PANEL_SERVICE_CONNECT);
        gauge.connected = true;
    }
    send(gauge, PANEL_SERVICE_PRE_UPDATE);
    if (gauge.header->update) {
        RunningCallback::now("update routine");
        gauge.header->update();
    } else {
        service_element_list(nullptr, kListUpdate, 0);
    }
    send(gauge, PANEL_SERVICE_POST_UPDATE);
    send(gauge, PANEL_SERVICE_PRE_DRAW);
    if (gauge.header->draw) {
        RunningCallback::now("draw routine");
        gauge.header->draw();
    }
    send(gauge, PANEL_SERVICE_POST_DRAW);
}

void Host::call_gauge_service(GaugeInstance &gauge, int32_t id, uint32_t datum) {
    if (!gauge.is_700()) throw HostError(gauge.name + " is a version-610 gauge: it has no gauge callback");
    {
        Current current(*this, &gauge);
        send(gauge, id, datum);
    }
    apply_window_changes();
}

// ---- Frames, windows, mouse ------------------------------------------------------------------

// One frame, in order:
//   1. the frame number and the clock advance (tick counter, time of day: SimClock);
//   2. the aircraft model steps and writes its tokens (pinned tokens keep their values);
//   3. every open window in ascending id, every installed gauge in placement order:
//      CONNECT once, PRE_UPDATE, the update routine (the element engine refreshes each element's
//      source token and calls its value callback, once a frame however often it is asked),
//      POST_UPDATE, PRE_DRAW, the draw routine, POST_DRAW; a click handler or gauge callback may
//      ask for window changes, which wait;
//   4. a held mouse button on a repeating area fires again;
//   5. the window changes asked for are made (opening installs and initialises, closing kills);
//   6. the extensions' frame_done: the mixer mixes the frame's sound;
//   7. every window takes the frame's lighting (refresh_lighting).
// Pictures are not drawn here: whoever shows them (the renderer in a script's snapshot, the
// viewer, a headless run) draws the open windows after the frame from the element states.
void Host::frame() {
    ++frame_;
    clock_.advance_frame(tokens_);
    aircraft_->step(tokens_);
    for (auto &[id, w] : windows_) {
        if (!w.open) continue;
        for (auto &g : w.gauges)
            if (g->installed) update_gauge(*g);
    }
    if (held_ && (held_->area->mouse_flags & MOUSE_REPEAT)) fire(*held_->gauge, *held_->area, held_->x, held_->y);
    apply_window_changes();  // and notes what changed in the windows' drawings
    for (auto &extension : extensions_) extension->frame_done();
    refresh_lighting();
    trace_.frame_done(double(frame_) / SimClock::kFramesPerSecond);  // a readable trace times its lines
}

PanelLighting Host::lighting() const {
    // Token 71 holds metres north of the equator, at the mean length of a degree of latitude.
    constexpr double kMetresPerDegreeOfLatitude = 111320;
    double latitude = tokens_.get(token::kLatitude) / kMetresPerDegreeOfLatitude;
    if (!std::isfinite(latitude)) latitude = 0;
    PanelLighting l;
    l.ambient = cockpit_daylight(sun_elevation_degrees(latitude, clock_.day_of_year(), clock_.time_of_day()));
    l.panel_lamps = panel_lamps_;
    return l;
}

void Host::refresh_lighting() {
    PanelLighting now = lighting();
    for (auto &[id, w] : windows_) w.lighting = now;
}

MouseHit Host::hit(const GaugeInstance &gauge, double x, double y) const {
    if (!gauge.installed || !gauge.mouse_registered) return {};
    PIXPOINT size = gauge.mouse_size.x > 0 ? gauge.mouse_size : gauge.background_size();
    return hit_test(gauge.mouse_list, size, x, y);
}

Host::GaugePoint Host::gauge_at(int window_id, double x, double y) {
    PanelWindow *w = window(window_id);
    if (!w || !w->open) return {};
    // Later gauges are drawn over earlier ones, so the last one under the point is on top.
    for (auto it = w->gauges.rbegin(); it != w->gauges.rend(); ++it) {
        GaugeInstance &g = **it;
        if (!g.installed) continue;
        PIXPOINT bg = g.background_size();
        double gx = (x - g.x) / g.scale_x(), gy = (y - g.y) / g.scale_y();
        if (gx >= 0 && gy >= 0 && gx < bg.x && gy < bg.y) return {&g, gx, gy};
    }
    return {};
}

void Host::fire(GaugeInstance &gauge, const MOUSERECT &area, double x, double y) {
    if (area.event != 0) {
        service_key_event(area.event, 0);
    } else if (area.handler) {
        Current current(*this, &gauge);
        PIXPOINT point{int32_t(std::floor(x)), int32_t(std::floor(y))};
        RunningCallback::now("mouse handler");
        area.handler(&point, MOUSE_LEFTSINGLE);
    }
}

void Host::press(GaugeInstance &gauge, double x, double y) {
    release();
    MouseHit h = hit(gauge, x, y);
    if (h.area) {
        fire(gauge, *h.area, x, y);
        if (gauge.installed) held_ = Held{&gauge, h.area, x, y};
    }
    apply_window_changes();
}

void Host::release() { held_.reset(); }

PanelWindow *Host::window(int id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

void Host::open_window(int id) {
    PanelWindow *w = window(id);
    if (!w) throw HostError("there is no panel window " + std::to_string(id));
    if (w->open) return;
    decode_background(*w);
    w->open = true;
    w->lighting = lighting();
    trace_.line("window " + std::to_string(id) + " open");
    tell_observers([id](HostObserver &o) { o.window_opened(id); });
    for (size_t i = 0; i < w->gauges.size(); ++i) install_gauge(*w->gauges[i]);
    apply_window_changes();  // toggles a gauge asked for while it was installed
}

void Host::decode_background(PanelWindow &w) {
    if (w.background || w.background_path.empty()) return;
    std::shared_ptr<const Bitmap> picture = backgrounds_[w.background_path].lock();
    if (!picture) {
        const std::vector<uint8_t> bytes = read_file_bytes(w.background_path);
        picture = decode_bmp(bytes.data(), bytes.size(), w.background_path, kMaxWindowPixels);
        backgrounds_[w.background_path] = picture;
    }
    // The window was laid out by the size its picture's headers gave when the panel loaded.
    if (picture->width != w.pixel_width || picture->height != w.pixel_height)
        throw HostError(w.background_path + ": the picture changed size since its panel was loaded");
    w.background = std::move(picture);
}

void Host::close_window(int id) {
    PanelWindow *w = window(id);
    if (!w) throw HostError("there is no panel window " + std::to_string(id));
    if (!w->open) return;
    for (auto &g : w->gauges)
        if (g->installed) kill_gauge(*g);
    w->open = false;
    trace_.line("window " + std::to_string(id) + " closed");
    tell_observers([id](HostObserver &o) { o.window_closed(id); });
    apply_window_changes();  // toggles a gauge asked for while it was killed
}

void Host::toggle_window(int id) {
    PanelWindow *w = window(id);
    if (!w) throw HostError("there is no panel window " + std::to_string(id));
    if (w->open) close_window(id);
    else open_window(id);
}

void Host::apply_window_changes() {
    if (running_ > 0) return;
    while (!pending_toggles_.empty()) {
        int id = pending_toggles_.front();
        pending_toggles_.erase(pending_toggles_.begin());
        toggle_window(id);
    }
    note_drawing_changes();
}

void Host::note_drawing_changes() {
    for (auto &[id, w] : windows_) {
        bool layout = w.noted.gauges.size() != w.gauges.size() || w.noted.background != w.background.get() ||
                      w.noted.open != w.open || w.noted.pixel_width != w.pixel_width || w.noted.pixel_height != w.pixel_height;
        uint64_t latest = w.drawing_changed;
        for (size_t i = 0; i < w.gauges.size(); ++i) {
            GaugeInstance &gauge = *w.gauges[i];
            layout |= i >= w.noted.gauges.size() || w.noted.gauges[i] != &gauge;
            // A module sets and clears its elements' hidden flags in its own code, at any time.
            bool shown_or_hidden = false;
            for (ElementState &e : gauge.elements) {
                const bool hidden = e.hidden();
                if (hidden != e.noted_hidden) {  // stored only when it changed: most frames change none
                    shown_or_hidden = true;
                    e.noted_hidden = hidden;
                }
            }
            const GaugeInstance::NotedPlacement placed{gauge.x, gauge.y, gauge.width, gauge.height, gauge.header,
                                                       gauge.elements.size(), gauge.installed, gauge.elements_installed};
            if (!(placed == gauge.noted)) {
                gauge.noted = placed;
                layout = true;
                shown_or_hidden = true;
            }
            if (shown_or_hidden) gauge.drawing_changes();
            latest = std::max(latest, gauge.drawing_changed);
        }
        if (layout) {
            w.noted = {{}, w.background.get(), w.open, w.pixel_width, w.pixel_height};
            for (const auto &g : w.gauges) w.noted.gauges.push_back(g.get());
            latest = w.layout_changed = next_drawing_stamp();
        }
        w.drawing_changed = latest;
    }
}

void Host::element_changed(GaugeInstance &gauge) {
    gauge.drawing_changes();
    if (PanelWindow *w = window(gauge.window_id)) w->drawing_changed = gauge.drawing_changed;
}

GaugeInstance *Host::find_gauge(const std::string &name) {
    for (auto &[id, w] : windows_)
        for (auto &g : w.gauges)
            if (g->name == name) return g.get();
    return nullptr;
}

// ---- Services --------------------------------------------------------------------------------

void Host::service_element_list(ELEMENT_HEADER *, int operation, uint32_t) {
    GaugeInstance *g = current_;
    if (!g) return;  // called outside any gauge's routine: nothing to act on
    switch (operation) {
    case kListInstall:
        if (!g->elements_installed) engine_.install(*g);
        break;
    case kListUpdate:
        // One update per gauge and frame, however many routines ask for it.
        if (g->elements_installed && g->last_update_frame != frame_) {
            g->last_update_frame = frame_;
            engine_.update(*g);
        }
        break;
    case kListKill:
        if (g->elements_installed) engine_.kill(*g);
        break;
    default:
        break;  // query, initialize, generate, plot and erase need nothing beyond the above
    }
}

void Host::service_mouse_install(MOUSERECT *list, PIXPOINT size) {
    if (!current_) return;
    current_->mouse_list = list;
    current_->mouse_size = size;
}

void Host::service_mouse_register(MOUSERECT *list, bool registered) {
    if (!current_) return;
    if (registered && list) current_->mouse_list = list;
    current_->mouse_registered = registered && current_->mouse_list;
}

int32_t Host::service_window_toggle(uint32_t id) {
    if (!window(int(id))) return 0;
    pending_toggles_.push_back(int(id));
    apply_window_changes();
    return 1;
}

void Host::service_key_event(uint32_t event, uint32_t argument) {
    trace_.key_event(event, argument);
    // The host's own panel lighting; the aircraft model hears the events too.
    if (event == gauge::key::kPanelLightsOn) panel_lamps_ = true;
    if (event == gauge::key::kPanelLightsOff) panel_lamps_ = false;
    aircraft_->key_event(tokens_, event, argument);
}

void Host::service_lookup(MODULE_VAR *var, bool initialize) {
    if (!var) return;
    if (initialize) var->bound = 1;
    var->value = tokens_.get(var->token);
}

}  // namespace host
