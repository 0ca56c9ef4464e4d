// panel_server.h - a running panel served to browsers: the host-thread side.
//
// It listens to the frame driver that runs the host (frame_driver.h; panel-host serve, and the
// viewer with --serve): before each frame it applies what clients asked for (window toggles,
// presses, lever drags, releases, pointer questions); after it, it draws the windows clients
// watch into a renderer of its own and publishes the changed pixels for the server thread to
// send; told that modules were replaced, it draws every watched window anew. It never waits for
// a client. A loop of its own (a bench) calls apply_inputs() and frame_done() itself.
#pragma once

#include "core/first_flight.h"
#include "core/frame_driver.h"
#include "core/host.h"
#include "core/panel_controls.h"
#include "render/renderer.h"
#include "serve/serve_hub.h"
#include "serve/served_sound.h"
#include "serve/web_server.h"

#include <map>
#include <memory>
#include <functional>
#include <string>

namespace host {

struct ServeOptions {
    WebServerOptions web;
    Mixer *sound = nullptr;        // the mix pages may listen to (none: the page has no sound)
    size_t max_clients = 16;
    bool always_ask_code = false;  // an access code on the loopback address too
};

class PanelServer : public FrameListener {
public:
    // Listens at once; an address that is not a loopback address gets a fresh access code.
    PanelServer(Host &host, ServeOptions options);
    ~PanelServer() override;

    // After a host frame: publishes what it drew, then takes what clients asked for since, so
    // that it acts in the next frame.
    void frame_done();
    // Takes what clients asked for now; a loop that sleeps between frames calls it just before
    // each frame, so that a tap shows at the end of the very next frame.
    void apply_inputs();

    const std::string &url() const { return web_->url(); }
    unsigned short port() const { return web_->port(); }
    const std::string &access_code() const { return options_.web.access_code; }
    // The lines to print at start: where to point a browser, and the access code if any.
    std::string start_message() const;
    size_t client_count() const { return hub_.client_count(); }
    // The inputs clients sent (presses, drags, releases, wheels, toggles, pointer questions)
    // that the host has taken so far, not counting the goodbyes of clients that left: a caller
    // that counts what it sent knows when all of it has acted.
    uint64_t inputs_applied() const { return inputs_applied_; }
    WebServer::Stats web_stats() const { return web_->stats(); }
    bool wait_for_sessions(uint64_t sessions, std::chrono::milliseconds wait) const { return web_->wait_for_sessions(sessions, wait); }
    Renderer &renderer() { return renderer_; }

    // ---- What the frame driver tells it
    void before_frame() override { apply_inputs(); }
    void after_frame(bool) override { frame_done(); }
    void modules_replaced() override;

private:
    void apply(const ClientInput &input);
    void press(const ClientInput &input);
    void let_go();
    void publish_windows();
    void publish_targets();
    void publish_checklist();
    std::string hover_json(int window, double x, double y);

    Host &host_;
    ServeOptions options_;
    ServeHub hub_;
    Renderer renderer_;
    std::unique_ptr<WebServer> web_;
    ServedSound sound_{hub_};
    PanelControls controls_{host_};            // levers dragged as in the viewer
    uint64_t holder_ = 0;                      // the client whose press (or drag) the host holds
    uint64_t inputs_applied_ = 0;
    std::map<uint64_t, std::string> hovered_;  // the last answer each client got to its pointer
    // The windows as last listed to clients.
    struct WindowListing {
        int id = 0;
        std::string title;
        PIXPOINT size{};
        bool open = false;
    };
    std::vector<WindowListing> listed_;
    bool listed_once_ = false;
    std::map<int, std::vector<PanelControls::Target>> targets_;  // each window's, as last sent
    FirstFlightChecklist checklist_{host_};
    bool checklist_sent_ = false;
};

}  // namespace host
