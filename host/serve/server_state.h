// server_state.h - what the web server's sessions share (web_server.cpp, http_session.cpp and
// ws_session.cpp only).
//
// One thread runs the server's io_context (the server thread), so nothing the server thread
// alone touches needs a lock or a strand. The host thread reaches the server only through the
// hub (its own lock), and the counters and the session count below, which say so.
#pragma once

#include <utility>  // Boost 1.74's asio needs std::exchange declared first

#include "serve/serve_hub.h"
#include "serve/web_options.h"
#include "serve/wrong_codes.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <condition_variable>
#include <list>
#include <map>
#include <memory>
#include <mutex>

namespace host {

// The names the server's files use.
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class WsSession;

// One of the connections the server takes at once (WebLimits::kMaxConnections), held from its
// construction until released or destroyed.
class ConnectionSlot {
public:
    explicit ConnectionSlot(int &count) : count_(&count) { ++*count_; }
    ~ConnectionSlot() { release(); }
    ConnectionSlot(const ConnectionSlot &) = delete;
    ConnectionSlot &operator=(const ConnectionSlot &) = delete;
    void release() {
        if (count_) --*count_;
        count_ = nullptr;
    }

private:
    int *count_;
};

// What the web server's sessions share.
struct ServerState {
    ServerState(ServeHub &hub, const WebServerOptions &options) : options(options), hub(hub) {}

    // ---- Server thread
    const WebServerOptions options;
    bool loopback_only = true;
    // HTTP connections and WebSockets yet to say hello (WebLimits::kMaxConnections at once).
    int connections = 0;
    std::list<std::weak_ptr<WsSession>> sessions;  // the WebSockets that said hello
    WrongCodes wrong_codes;
    // The encoded tiles of the latest publication of each window, shared by the clients in step.
    struct Encoded {
        uint64_t generation = 0;
        std::shared_ptr<const std::string> tiles;
    };
    std::map<int, Encoded> encoded;

    // ---- Any thread
    ServeHub &hub;  // behind its own lock
    // What WebServer::stats() reports, counted on the server thread.
    std::atomic<uint64_t> encodes{0}, encode_nanoseconds{0}, bytes_sent{0}, writes_waiting{0}, messages_read{0};
    // The WebSocket sessions alive, told each time one ends (wait_for_sessions).
    std::mutex sessions_mutex;
    std::condition_variable session_ended;
    std::atomic<uint64_t> ws_sessions{0};
};

}  // namespace host
