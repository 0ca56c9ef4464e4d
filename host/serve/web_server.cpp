#include "serve/web_server.h"

#include <utility>  // Boost 1.74's asio needs std::exchange declared first

#include "core/host_error.h"
#include "serve/http_session.h"
#include "serve/web_server_impl.h"
#include "serve/ws_session.h"

#include <random>

namespace host {

bool is_loopback_address(const std::string &address) {
    boost::system::error_code ec;
    asio::ip::address a = asio::ip::make_address(address, ec);
    return !ec && a.is_loopback();
}

std::string make_access_code() {
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    for (int i = 0; i < 8; ++i) {
        if (i == 4) code += '-';
        code += char('0' + digit(random));
    }
    return code;
}

// ---- The server thread -------------------------------------------------------------------------

WebServer::Impl::Impl(ServeHub &hub, const WebServerOptions &options) : options(options), hub(hub) {
    boost::system::error_code ec;
    asio::ip::address address = asio::ip::make_address(options.address, ec);
    if (ec) throw HostError("cannot serve on '" + options.address + "': not an IP address");
    tcp::endpoint at(address, options.port);
    acceptor.open(at.protocol(), ec);
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(at, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) throw HostError("cannot serve on " + options.address + ":" + std::to_string(options.port) + ": " + ec.message());
    loopback_only = address.is_loopback();
    hub.set_waker([this] {
        if (!wake_posted.exchange(true)) asio::post(io, [this] { wake_sessions(); });
    });
    accept();
    // The only thread that runs io: every handler below runs on it, one at a time.
    thread = std::thread([this] { io.run(); });
}

WebServer::Impl::~Impl() {
    hub.set_waker(nullptr);
    io.stop();
    if (thread.joinable()) thread.join();
}

void WebServer::Impl::accept() {
    acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
        if (!acceptor.is_open()) return;
        if (!ec) {
            if (connections >= kMaxConnections) {
                boost::system::error_code ignored;
                socket.close(ignored);  // too many at once: the client may try again
            } else {
                std::make_shared<HttpSession>(*this, std::move(socket))->read();
            }
        }
        accept();
    });
}

void WebServer::Impl::wake_sessions() {
    wake_posted = false;
    for (auto it = sessions.begin(); it != sessions.end();) {
        if (auto s = it->lock()) {
            s->pump();
            ++it;
        } else {
            it = sessions.erase(it);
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
    std::unique_lock lock(impl_->sessions_mutex);
    return impl_->session_ended.wait_for(lock, wait, [&] { return impl_->ws_sessions <= sessions; });
}

WebServer::Stats WebServer::stats() const { return {impl_->encodes, impl_->encode_nanoseconds, impl_->bytes_sent, impl_->ws_sessions, impl_->writes_waiting}; }

}  // namespace host
