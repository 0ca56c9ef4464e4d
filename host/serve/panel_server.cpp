#include "panel_server.h"

#include "help_texts.h"
#include "json_text.h"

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
    web_ = std::make_unique<WebServer>(hub_, options_.web);
}

PanelServer::~PanelServer() {
    web_.reset();  // the server thread ends before the hub it reads goes
}

std::string PanelServer::start_message() const {
    std::string text = "serving the panel on " + url() + "\n";
    if (!access_code().empty()) text += "access code: " + access_code() + " (a device enters it once)\n";
    return text;
}

void PanelServer::apply_inputs() {
    for (const ClientInput &input : hub_.take_inputs()) apply(input);
}

void PanelServer::frame_done() {
    publish_windows();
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
    case ClientInput::kPress: {
        Host::GaugePoint at = host_.gauge_at(input.window, input.x, input.y);
        if (at.gauge) {
            host_.press(*at.gauge, at.x, at.y);
            holder_ = host_.holding() ? input.client : 0;
        }
        break;
    }
    case ClientInput::kRelease:
    case ClientInput::kGone:
        // Only the client that holds the button lets it go; one that left lets go of it too.
        if (input.client == holder_) {
            host_.release();
            holder_ = 0;
        }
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

std::string PanelServer::hover_json(int window, double x, double y) {
    Host::GaugePoint at = host_.gauge_at(window, x, y);
    MouseHit hit = at.gauge ? host_.hit(*at.gauge, at.x, at.y) : MouseHit{};
    std::string tip = at.gauge ? tooltip_text(*at.gauge, hit) : std::string();
    return "{\"type\":\"hover\",\"window\":" + std::to_string(window) + ",\"cursor\":\"" + cursor_name(hit.cursor) +
           "\",\"tooltip\":" + json_string(tip) + "}";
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
