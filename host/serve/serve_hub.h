// serve_hub.h - where the host's thread and the web server's thread meet.
//
// The host thread owns the panel: it takes what clients asked for (inputs), draws the windows
// clients watch and publishes the changed pixels here. The server thread takes, for each
// client, what changed since that client's last picture: a region per window, never a queue
// of frames, so a slow client simply gets the latest pixels of a larger region. Everything
// here is behind one mutex, held only for copies of changed pixels.
#pragma once

#include "render/region.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace host {

// What a client asked the panel to do, applied on the host thread at its next frame.
struct ClientInput {
    enum Kind { kToggle, kPress, kRelease, kHover, kGone, kDrag, kWheel };  // kDrag: a held press moved
    uint64_t client = 0;
    Kind kind = kRelease;
    int window = 0;
    double x = 0, y = 0;  // window pixels
    int steps = 0;        // kWheel: notches, up positive
};

// Pixels of one box of a window, rows from the top.
struct TilePixels {
    Box box;
    std::vector<uint32_t> pixels;
};

// What changed in one window since a client's last picture of it.
struct WindowUpdate {
    int window = 0;
    int width = 0, height = 0;
    // The publication the picture is brought up to. `in_step`: the client had the one before,
    // so its update is exactly that publication's damage, the same for every client in step
    // (the server encodes it once).
    uint64_t generation = 0;
    bool in_step = false;
    std::vector<Box> boxes;
    std::vector<TilePixels> tiles;  // empty when the caller said it holds this update already
};

class ServeHub {
public:
    explicit ServeHub(size_t max_clients) : max_clients_(max_clients) {}

    // ---- Server thread
    // A new client's number, or 0 when max_clients are connected.
    uint64_t add_client();
    // The client is gone: forgotten here, and the host hears of it (a held button is let go).
    void remove_client(uint64_t client);
    size_t client_count() const;
    // Starts or stops sending a window to a client; its first update is the whole picture.
    // False when the panel has no such window.
    bool watch(uint64_t client, int window, bool on);
    bool window_exists(int window) const;
    // Queues an input for the host; false when the queue is full (a flood, dropped).
    bool push_input(const ClientInput &input);
    // What a client should be sent now: the window list when it changed since it was last
    // taken, the latest answer to its pointer, and (with `pictures`) each watched window's
    // changed pixels, which are then counted as sent. `cached(window, generation)` says whether
    // the caller holds an in-step update already, so that its pixels need not be copied.
    struct Outgoing {
        std::string windows_json;
        std::vector<std::string> states;  // publish_state's messages that changed, in key order
        std::string hover_json;
        std::vector<WindowUpdate> updates;
        std::vector<std::shared_ptr<const std::string>> sound;  // served_sound.h messages, oldest first
        bool empty() const {
            return windows_json.empty() && states.empty() && hover_json.empty() && updates.empty() && sound.empty();
        }
    };
    Outgoing take(uint64_t client, bool pictures, const std::function<bool(int, uint64_t)> &cached);
    // Starts or stops sending the panel's sound to a client.
    void listen(uint64_t client, bool on);
    // Called (on the host thread, outside the lock) after each publication; the server posts
    // itself a wake-up from it.
    void set_waker(std::function<void()> wake);

    // ---- Host thread
    std::vector<ClientInput> take_inputs();
    std::set<int> watched_windows() const;
    // A window's framebuffer after a render that changed `damage` (all of it when `whole`).
    void publish(int window, const uint32_t *pixels, int width, int height, const std::vector<Box> &damage, bool whole);
    void publish_windows(const std::string &json, const std::set<int> &existing);
    // The latest of a piece of the panel's state every client is sent once it changes (the
    // targets of a window, the checklist), named by `key`.
    void publish_state(const std::string &key, const std::string &json);
    void reply_hover(uint64_t client, const std::string &json);
    bool anyone_listens() const;
    // A host frame's sound for every client that listens; a client that falls behind keeps
    // only the latest kMostSoundQueued of them.
    void publish_sound(std::string message);
    void wake();

    static constexpr size_t kMaxQueuedInputs = 1024;
    static constexpr size_t kMostSoundQueued = 9;  // half a second of host frames

private:
    struct Published {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        uint64_t generation = 0;
        Region last_damage;
    };
    struct ClientWindow {
        Region pending;
        uint64_t seen = 0;  // the generation the client's picture matches
    };
    struct Client {
        std::map<int, ClientWindow> windows;
        uint64_t windows_version = 0;
        std::map<std::string, uint64_t> states_seen;  // key -> the version it was last sent
        std::string hover;
        bool listens = false;
        std::deque<std::shared_ptr<const std::string>> sound;
    };

    // take's two parts, under the lock.
    void take_news(Client &client, Outgoing &out);
    WindowUpdate take_update(int window, const Published &pub, ClientWindow &w, const std::function<bool(int, uint64_t)> &cached);

    // Either thread, always under mutex_: every field below it.
    mutable std::mutex mutex_;
    size_t max_clients_;
    uint64_t next_client_ = 1;
    std::map<uint64_t, Client> clients_;
    std::vector<ClientInput> inputs_;
    std::map<int, Published> published_;
    std::string windows_json_;
    std::set<int> existing_windows_;
    uint64_t windows_version_ = 0;
    struct State {
        std::string json;
        uint64_t version = 0;
    };
    std::map<std::string, State> states_;
    uint64_t next_state_version_ = 1;
    std::function<void()> wake_;
    std::vector<Box> differing_;  // publish's scratch, kept to spare an allocation a frame
};

}  // namespace host
