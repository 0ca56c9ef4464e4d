// web_server_impl.h - what the web server's sessions share: the server's own state, for
// web_server.cpp, http_session.cpp and ws_session.cpp only.
//
// One thread runs the io_context (the server thread), so nothing the server thread alone touches
// needs a lock or a strand. The host thread reaches the server only through the hub (its own lock)
// and the counters and the session count below, which say so.
#pragma once

#include <utility>  // Boost 1.74's asio needs std::exchange declared first

#include "serve/web_server.h"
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
#include <thread>

namespace host {

// The names the server's files use.
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class WsSession;

// One of the connections the server takes at once (WebServer::kMaxConnections), held from its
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

class WebServer::Impl {
public:
    // Listens (throws HostError when it cannot) and starts the server thread.
    Impl(ServeHub &hub, const WebServerOptions &options);
    // Stops the server thread; the sessions still open end with the io_context.
    ~Impl();

    // ---- Server thread
    void accept();
    // Sends every greeted session what the hub has for it (posted by the hub's waker).
    void wake_sessions();

    const WebServerOptions options;
    bool loopback_only = true;
    // HTTP connections and WebSockets yet to say hello (WebServer::kMaxConnections at once).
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
    std::atomic<bool> wake_posted{false};
    // What stats() reports, counted on the server thread.
    std::atomic<uint64_t> encodes{0}, encode_nanoseconds{0}, bytes_sent{0}, writes_waiting{0};
    // The WebSocket sessions alive, told each time one ends (wait_for_sessions).
    std::mutex sessions_mutex;
    std::condition_variable session_ended;
    std::atomic<uint64_t> ws_sessions{0};

    // Last, so that the sessions its end destroys find everything above still there.
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
};

}  // namespace host
