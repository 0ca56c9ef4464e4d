#include "serve/web_server.h"

#include <utility>  // Boost 1.74's asio needs std::exchange declared first

#include "core/host_error.h"
#include "serve/http_session.h"
#include "serve/server_state.h"
#include "serve/ws_session.h"

#include <thread>

namespace host {

// ---- The server thread -------------------------------------------------------------------------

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

    ServerState state;
    std::atomic<bool> wake_posted{false};
    // After the state, so that the sessions its end destroys find the state still there.
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
};

WebServer::Impl::Impl(ServeHub &hub, const WebServerOptions &options) : state(hub, options) {
    boost::system::error_code ec;
    asio::ip::address address = asio::ip::make_address(options.address, ec);
    if (ec) throw HostError("cannot serve on '" + options.address + "': not an IP address");
    tcp::endpoint at(address, options.port);
    acceptor.open(at.protocol(), ec);
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(at, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) throw HostError("cannot serve on " + options.address + ":" + std::to_string(options.port) + ": " + ec.message());
    state.loopback_only = address.is_loopback();
    hub.set_waker([this] {
        if (!wake_posted.exchange(true)) asio::post(io, [this] { wake_sessions(); });
    });
    accept();
    // The only thread that runs io: every handler of the server runs on it, one at a time.
    thread = std::thread([this] { io.run(); });
}

WebServer::Impl::~Impl() {
    state.hub.set_waker(nullptr);
    io.stop();
    if (thread.joinable()) thread.join();
}

void WebServer::Impl::accept() {
    acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
        if (!acceptor.is_open()) return;
        if (!ec) {
            if (state.connections >= kMaxConnections) {
                boost::system::error_code ignored;
                socket.close(ignored);  // too many at once: the client may try again
            } else {
                std::make_shared<HttpSession>(state, std::move(socket))->read();
            }
        }
        accept();
    });
}

void WebServer::Impl::wake_sessions() {
    wake_posted = false;
    for (auto it = state.sessions.begin(); it != state.sessions.end();) {
        if (auto s = it->lock()) {
            s->pump();
            ++it;
        } else {
            it = state.sessions.erase(it);
        }
    }
}

// ---- WebServer ---------------------------------------------------------------------------------

WebServer::WebServer(ServeHub &hub, const WebServerOptions &options) : impl_(std::make_unique<Impl>(hub, options)) {
    std::string address = options.address.find(':') != std::string::npos ? "[" + options.address + "]" : options.address;
    url_ = "http://" + address + ":" + std::to_string(port()) + "/";
}

WebServer::~WebServer() = default;

unsigned short WebServer::port() const { return impl_->acceptor.local_endpoint().port(); }

bool WebServer::wait_for_sessions(uint64_t sessions, std::chrono::milliseconds wait) const {
    ServerState &s = impl_->state;
    std::unique_lock lock(s.sessions_mutex);
    return s.session_ended.wait_for(lock, wait, [&] { return s.ws_sessions <= sessions; });
}

WebServer::Stats WebServer::stats() const {
    const ServerState &s = impl_->state;
    return {s.encodes, s.encode_nanoseconds, s.bytes_sent, s.ws_sessions, s.writes_waiting, s.messages_read};
}

}  // namespace host
