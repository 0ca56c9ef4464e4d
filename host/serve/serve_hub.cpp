#include "serve/serve_hub.h"

#include "serve/changed_pixels.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// Past this many boxes a client's pending region is sent as fewer, larger ones.
constexpr size_t kMostBoxes = 24;

void copy_box(const uint32_t *from, int from_width, const Box &b, uint32_t *to, int to_width, int to_x, int to_y) {
    for (int y = b.y0; y < b.y1; ++y)
        std::memcpy(to + size_t(y - to_y) * size_t(to_width) + size_t(b.x0 - to_x), from + size_t(y) * size_t(from_width) + size_t(b.x0),
                    size_t(b.x1 - b.x0) * sizeof(uint32_t));
}

}  // namespace

uint64_t ServeHub::add_client() {
    std::lock_guard lock(mutex_);
    if (clients_.size() >= max_clients_) return 0;
    uint64_t id = next_client_++;
    clients_[id];
    return id;
}

void ServeHub::remove_client(uint64_t client) {
    std::lock_guard lock(mutex_);
    if (!clients_.erase(client)) return;
    // Even a full queue hears of a client that left, so that its held button is let go.
    ClientInput gone;
    gone.client = client;
    gone.kind = ClientInput::kGone;
    inputs_.push_back(gone);
}

size_t ServeHub::client_count() const {
    std::lock_guard lock(mutex_);
    return clients_.size();
}

bool ServeHub::window_exists(int window) const {
    std::lock_guard lock(mutex_);
    return existing_windows_.count(window) != 0;
}

bool ServeHub::watch(uint64_t client, int window, bool on) {
    std::lock_guard lock(mutex_);
    auto c = clients_.find(client);
    if (c == clients_.end() || !existing_windows_.count(window)) return false;
    if (!on) {
        c->second.windows.erase(window);
        return true;
    }
    ClientWindow &w = c->second.windows[window];
    w.seen = 0;
    w.pending.clear();
    if (auto p = published_.find(window); p != published_.end()) w.pending.add(Box{0, 0, p->second.width, p->second.height});
    return true;
}

bool ServeHub::push_input(const ClientInput &input) {
    std::lock_guard lock(mutex_);
    if (inputs_.size() >= kMaxQueuedInputs) return false;
    inputs_.push_back(input);
    return true;
}

ServeHub::Outgoing ServeHub::take(uint64_t client, bool pictures, const std::function<bool(int, uint64_t)> &cached) {
    Outgoing out;
    std::lock_guard lock(mutex_);
    auto c = clients_.find(client);
    if (c == clients_.end()) return out;
    take_news(c->second, out);
    if (!pictures) return out;
    for (auto &[id, w] : c->second.windows) {
        auto p = published_.find(id);
        if (p != published_.end() && !w.pending.empty()) out.updates.push_back(take_update(id, p->second, w, cached));
    }
    return out;
}

// What changed besides pictures: the window list, the states, the answer to the pointer, sound.
void ServeHub::take_news(Client &cl, Outgoing &out) {
    if (cl.windows_version != windows_version_) {
        out.windows_json = windows_json_;
        cl.windows_version = windows_version_;
    }
    for (const auto &[key, state] : states_) {
        uint64_t &seen = cl.states_seen[key];
        if (seen == state.version) continue;
        seen = state.version;
        out.states.push_back(state.json);
    }
    out.hover_json = std::move(cl.hover);
    cl.hover.clear();
    out.sound.assign(cl.sound.begin(), cl.sound.end());
    cl.sound.clear();
}

// A window's pending region as an update of its latest publication, counted as sent.
WindowUpdate ServeHub::take_update(int window, const Published &pub, ClientWindow &w, const std::function<bool(int, uint64_t)> &cached) {
    WindowUpdate u;
    u.window = window;
    u.width = pub.width;
    u.height = pub.height;
    u.generation = pub.generation;
    u.in_step = w.seen + 1 == pub.generation && w.pending == pub.last_damage;
    u.boxes = w.pending.boxes();
    // Merging costs the square of the boxes, and runs under the lock: past a few times the
    // most, the region is sent as its extents.
    if (u.boxes.size() > 4 * kMostBoxes) u.boxes = {w.pending.extents()};
    merge_boxes(u.boxes, kMostBoxes);
    if (!(u.in_step && cached && cached(window, pub.generation)))
        for (const Box &b : u.boxes) {
            TilePixels t{b, std::vector<uint32_t>(size_t(b.x1 - b.x0) * size_t(b.y1 - b.y0))};
            copy_box(pub.pixels.data(), pub.width, b, t.pixels.data(), b.x1 - b.x0, b.x0, b.y0);
            u.tiles.push_back(std::move(t));
        }
    w.pending.clear();
    w.seen = pub.generation;
    return u;
}

void ServeHub::listen(uint64_t client, bool on) {
    std::lock_guard lock(mutex_);
    auto c = clients_.find(client);
    if (c == clients_.end()) return;
    c->second.listens = on;
    if (!on) c->second.sound.clear();
}

bool ServeHub::anyone_listens() const {
    std::lock_guard lock(mutex_);
    for (const auto &[id, c] : clients_)
        if (c.listens) return true;
    return false;
}

void ServeHub::publish_sound(std::string message) {
    auto shared = std::make_shared<const std::string>(std::move(message));
    std::lock_guard lock(mutex_);
    for (auto &[id, c] : clients_) {
        if (!c.listens) continue;
        c.sound.push_back(shared);
        if (c.sound.size() > kMostSoundQueued) c.sound.pop_front();
    }
}

void ServeHub::set_waker(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

std::vector<ClientInput> ServeHub::take_inputs() {
    std::lock_guard lock(mutex_);
    std::vector<ClientInput> taken;
    taken.swap(inputs_);
    return taken;
}

std::set<int> ServeHub::watched_windows() const {
    std::lock_guard lock(mutex_);
    std::set<int> watched;
    for (const auto &[id, c] : clients_)
        for (const auto &[window, w] : c.windows) watched.insert(window);
    return watched;
}

void ServeHub::publish(int window, const uint32_t *pixels, int width, int height, const std::vector<Box> &damage, bool whole) {
    std::lock_guard lock(mutex_);
    Published &p = published_[window];
    Region changed;
    if (whole || p.width != width || p.height != height) {
        p.width = width;
        p.height = height;
        p.pixels.assign(pixels, pixels + size_t(width) * size_t(height));
        changed.add(Box{0, 0, width, height});
    } else {
        // Only pixels that differ from the last publication travel: every client's picture is
        // that publication plus what its pending region still lacks.
        differing_.clear();
        for (const Box &b : damage) append_changed_boxes(pixels, p.pixels.data(), width, b, differing_);
        if (differing_.empty()) return;
        for (const Box &b : differing_) copy_box(pixels, width, b, p.pixels.data(), width, 0, 0);
        changed.assign(differing_);
    }
    ++p.generation;
    p.last_damage = changed;
    for (auto &[id, c] : clients_)
        if (auto w = c.windows.find(window); w != c.windows.end()) w->second.pending.add(changed);
}

void ServeHub::publish_windows(const std::string &json, const std::set<int> &existing) {
    std::lock_guard lock(mutex_);
    existing_windows_ = existing;
    for (auto it = published_.begin(); it != published_.end();)
        it = existing.count(it->first) ? std::next(it) : published_.erase(it);
    if (json == windows_json_) return;
    windows_json_ = json;
    ++windows_version_;
}

void ServeHub::publish_state(const std::string &key, const std::string &json) {
    std::lock_guard lock(mutex_);
    State &state = states_[key];
    if (state.version != 0 && state.json == json) return;
    state = {json, next_state_version_++};
}

void ServeHub::reply_hover(uint64_t client, const std::string &json) {
    std::lock_guard lock(mutex_);
    if (auto c = clients_.find(client); c != clients_.end()) c->second.hover = json;
}

void ServeHub::wake() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        wake = wake_;
    }
    if (wake) wake();
}

}  // namespace host
