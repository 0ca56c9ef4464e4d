#include "serve/panel_server.h"

#include "help/help_texts.h"
#include "serve/json_text.h"
#include "serve/served_checklist.h"

#include <cmath>

namespace host {
namespace {

const char *cursor_name(int cursor) {
    switch (cursor) {
    case CURSOR_UPARROW: return "up";
    case CURSOR_DOWNARROW: return "down";
    case CURSOR_HAND: return "hand";
    default: return "arrow";
    }
}

}  // namespace

PanelServer::PanelServer(Host &host, ServeOptions options) : host_(host), options_(std::move(options)), hub_(options_.max_clients) {
    // Anywhere but the loopback address a device must show it knows the code printed here.
    if ((options_.always_ask_code || !is_loopback_address(options_.web.address)) && options_.web.access_code.empty())
        options_.web.access_code = make_access_code();
    renderer_.set_plate(true);  // as the viewer shows them
    publish_windows();
    publish_targets();
    publish_checklist();
    web_ = std::make_unique<WebServer>(hub_, options_.web);
    if (options_.sound) options_.sound->add_sink(&sound_);
}

PanelServer::~PanelServer() {
    if (options_.sound) options_.sound->remove_sink(&sound_);
    web_.reset();  // the server thread ends before the hub it reads goes
}

std::string PanelServer::start_message() const {
    std::string text = "serving the panel on " + url() + "\n";
    if (!access_code().empty()) text += "access code: " + access_code() + " (a device enters it once)\n";
    return text;
}

void PanelServer::apply_inputs() {
    for (const ClientInput &input : hub_.take_inputs()) {
        apply(input);
        if (input.kind != ClientInput::kGone) ++inputs_applied_;
    }
}

void PanelServer::frame_done() {
    publish_windows();
    publish_targets();
    publish_checklist();
    for (int id : hub_.watched_windows()) {
        const PanelWindow *w = host_.window(id);
        if (!w || !w->open) {
            renderer_.forget(id);
            continue;
        }
        WindowRenderer &drawn = renderer_.window(id);
        bool first = drawn.width() == 0;
        Damage damage = renderer_.render(*w);
        hub_.publish(id, drawn.pixels(), drawn.width(), drawn.height(), damage.boxes, first);
    }
    hub_.wake();
    apply_inputs();
}

void PanelServer::apply(const ClientInput &input) {
    switch (input.kind) {
    case ClientInput::kToggle:
        if (host_.window(input.window)) host_.toggle_window(input.window);
        break;
    case ClientInput::kPress:
        press(input);
        break;
    case ClientInput::kDrag:
        // Only the hand that caught the lever moves it, in the pixels of the window it is in.
        if (GaugeInstance *g = controls_.dragged_gauge(); g && input.client == holder_ && g->window_id == input.window)
            controls_.drag_to((input.x - g->x) / g->scale_x(), (input.y - g->y) / g->scale_y());
        break;
    case ClientInput::kWheel: {
        Host::GaugePoint at = host_.gauge_at(input.window, input.x, input.y);
        if (at.gauge) controls_.wheel(*at.gauge, at.x, at.y, input.steps);
        break;
    }
    case ClientInput::kRelease:
    case ClientInput::kGone:
        // Only the client that holds the button lets it go; one that left lets go of it too.
        if (input.client == holder_) let_go();
        if (input.kind == ClientInput::kGone) hovered_.erase(input.client);
        break;
    case ClientInput::kHover: {
        std::string json = hover_json(input.window, input.x, input.y);
        std::string &last = hovered_[input.client];
        if (json != last) hub_.reply_hover(input.client, json);
        last = json;
        break;
    }
    }
}

void PanelServer::press(const ClientInput &input) {
    // A press from another hand takes over: the lever it held stays where it was put.
    controls_.cancel();
    Host::GaugePoint at = host_.gauge_at(input.window, input.x, input.y);
    if (!at.gauge) return;
    if (controls_.press(*at.gauge, at.x, at.y)) {
        host_.release();
        holder_ = input.client;
        return;
    }
    host_.press(*at.gauge, at.x, at.y);
    holder_ = host_.holding() ? input.client : 0;
}

void PanelServer::let_go() {
    if (controls_.dragging()) controls_.release();  // a press that never moved clicks there, as in the viewer
    else host_.release();
    holder_ = 0;
}

void PanelServer::modules_replaced() {
    // The reloaded gauges keep their placements and perhaps their numbers, not their pictures:
    // every window is drawn anew and each client watching it is sent the whole of it.
    controls_.cancel();
    for (int id : hub_.watched_windows()) renderer_.forget(id);
}

std::string PanelServer::hover_json(int window, double x, double y) {
    Host::GaugePoint at = host_.gauge_at(window, x, y);
    MouseHit hit = at.gauge ? host_.hit(*at.gauge, at.x, at.y) : MouseHit{};
    std::string tip = at.gauge ? tooltip_text(*at.gauge, hit) : std::string();
    if (const PanelLever *lever = at.gauge ? controls_.lever_at(*at.gauge, at.x, at.y) : nullptr) {
        hit.cursor = CURSOR_HAND;
        tip = std::string(lever->name) + ": drag it, or turn the wheel over it";
    }
    return "{\"type\":\"hover\",\"window\":" + std::to_string(window) + ",\"cursor\":\"" + cursor_name(hit.cursor) +
           "\",\"tooltip\":" + json_string(tip) + "}";
}

void PanelServer::publish_targets() {
    // The page grows each target to a fingertip where its neighbours leave room (page/panel.js);
    // a handle moves with its lever, so a window's list goes out again while one is dragged.
    for (const auto &[id, w] : host_.windows()) {
        std::vector<PanelControls::Target> now = w.open ? controls_.targets(w) : std::vector<PanelControls::Target>{};
        auto last = targets_.find(id);
        if (last != targets_.end() && last->second == now) continue;
        std::string areas, handles;
        for (const PanelControls::Target &t : now) {
            // Whole window pixels, the box grown outward to them.
            const long x0 = std::lround(std::floor(t.x)), y0 = std::lround(std::floor(t.y));
            const long x1 = std::lround(std::ceil(t.x + t.w)), y1 = std::lround(std::ceil(t.y + t.h));
            std::string &list = t.handle ? handles : areas;
            list += std::string(list.empty() ? "" : ",") + "[" + std::to_string(x0) + "," + std::to_string(y0) + "," +
                    std::to_string(x1 - x0) + "," + std::to_string(y1 - y0) + "]";
        }
        hub_.publish_state("targets " + std::to_string(id), "{\"type\":\"targets\",\"window\":" + std::to_string(id) +
                                                                 ",\"areas\":[" + areas + "],\"handles\":[" + handles + "]}");
        targets_[id] = std::move(now);
    }
}

void PanelServer::publish_checklist() {
    if (!checklist_.update() && checklist_sent_) return;
    hub_.publish_state("checklist", checklist_json(checklist_));
    checklist_sent_ = true;
}

void PanelServer::publish_windows() {
    // Called every frame: the list is written out again only when a window changed.
    bool same = listed_once_ && listed_.size() == host_.windows().size();
    size_t i = 0;
    for (auto it = host_.windows().begin(); same && it != host_.windows().end(); ++it, ++i) {
        const WindowListing &l = listed_[i];
        PIXPOINT size = window_pixel_size(it->second);
        same = l.id == it->first && l.title == it->second.title && l.size.x == size.x && l.size.y == size.y && l.open == it->second.open;
    }
    if (same) return;
    listed_.clear();
    for (const auto &[id, w] : host_.windows()) listed_.push_back({id, w.title, window_pixel_size(w), w.open});
    listed_once_ = true;
    std::string json = "{\"type\":\"windows\",\"windows\":[";
    std::set<int> ids;
    bool first = true;
    for (const auto &[id, w] : host_.windows()) {
        PIXPOINT size = window_pixel_size(w);
        json += std::string(first ? "" : ",") + "{\"id\":" + std::to_string(id) + ",\"title\":" +
                json_string(w.title.empty() ? "Panel window " + std::to_string(id) : w.title) +
                ",\"width\":" + std::to_string(size.x) + ",\"height\":" + std::to_string(size.y) +
                ",\"open\":" + (w.open ? "true" : "false") + "}";
        first = false;
        ids.insert(id);
    }
    json += "]}";
    hub_.publish_windows(json, ids);
}

}  // namespace host
