#include "serve/web_server.h"

#include <utility>  // Boost 1.74's asio needs std::exchange declared first

#include "core/host_error.h"
#include "serve/client_message.h"
#include "serve/json_text.h"
#include "serve/page_files.h"
#include "serve/picture_tiles.h"
#include "serve/wrong_codes.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <random>
#include <thread>

namespace host {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using steady = std::chrono::steady_clock;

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

namespace {

constexpr size_t kMaxHeaderBytes = 8192;

// Compares in time that does not depend on where the strings first differ.
bool same_code(const std::string &given, const std::string &code) {
    unsigned diff = unsigned(given.size() ^ code.size());
    for (size_t i = 0; i < code.size(); ++i) diff |= unsigned(uint8_t(code[i]) ^ uint8_t(i < given.size() ? given[i] : 0));
    return diff == 0;
}

std::string lower(std::string s) {
    for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The host part of a Host header ("[::1]:8018" -> "[::1]", "localhost:80" -> "localhost").
std::string host_part(const std::string &host) {
    if (!host.empty() && host[0] == '[') return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

// A server on a loopback address answers only requests that name a loopback host, so that a
// page of another site cannot reach it through a name it points at 127.0.0.1.
bool loopback_host(const std::string &host) {
    std::string h = lower(host_part(host));
    if (h == "localhost") return true;
    if (h.size() > 2 && h.front() == '[') h = h.substr(1, h.size() - 2);
    return is_loopback_address(h);
}

// Messages a client may send at most, refilled over time.
class MessageBudget {
public:
    bool take() {
        auto now = steady::now();
        tokens_ = std::min(WebServer::kMessageBurst,
                           tokens_ + std::chrono::duration<double>(now - last_).count() * WebServer::kMessagesPerSecond);
        last_ = now;
        if (tokens_ < 1) return false;
        tokens_ -= 1;
        return true;
    }

private:
    double tokens_ = WebServer::kMessageBurst;
    steady::time_point last_ = steady::now();
};

std::string message_json(const char *type, const std::string &message) {
    return std::string("{\"type\":\"") + type + "\",\"message\":" + json_string(message) + "}";
}

}  // namespace

class WsSession;

class WebServer::Impl {
public:
    Impl(ServeHub &hub, const WebServerOptions &options) : hub(hub), options(options), acceptor(io) {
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
        thread = std::thread([this] { io.run(); });
    }

    ~Impl() {
        hub.set_waker(nullptr);
        io.stop();
        if (thread.joinable()) thread.join();
    }

    void accept();
    void wake_sessions();

    ServeHub &hub;
    WebServerOptions options;
    bool loopback_only = true;
    // Told each time a WebSocket session ends (wait_for_sessions); before the io, whose end
    // ends the sessions still open.
    std::mutex sessions_mutex;
    std::condition_variable session_ended;
    asio::io_context io;
    tcp::acceptor acceptor;
    std::thread thread;
    std::atomic<bool> wake_posted{false};
    int http_connections = 0;
    int waiting_hello = 0;  // WebSockets that have not yet said hello (with the right code)
    std::list<std::weak_ptr<WsSession>> sessions;  // those that did
    WrongCodes wrong_codes;
    // The encoded tiles of the latest publication of each window, shared by the clients in step.
    struct Encoded {
        uint64_t generation = 0;
        std::shared_ptr<const std::string> tiles;
    };
    std::map<int, Encoded> encoded;
    std::atomic<uint64_t> encodes{0}, encode_nanoseconds{0}, bytes_sent{0}, ws_sessions{0}, writes_waiting{0};
};

// ---- WebSocket ---------------------------------------------------------------------------------

class WsSession : public std::enable_shared_from_this<WsSession> {
public:
    WsSession(WebServer::Impl &server, beast::tcp_stream &&stream, std::string source)
        : server_(server), ws_(std::move(stream)), source_(std::move(source)), hello_timer_(ws_.get_executor()) {
        ++server_.ws_sessions;
        ++server_.waiting_hello;
    }
    ~WsSession() {
        leave();
        if (!greeted_) --server_.waiting_hello;
        {
            std::lock_guard lock(server_.sessions_mutex);
            --server_.ws_sessions;
        }
        server_.session_ended.notify_all();
    }

    void run(http::request<http::empty_body> request) {
        beast::get_lowest_layer(ws_).expires_never();  // the WebSocket keeps its own time from here
        websocket::stream_base::timeout timeout;
        timeout.handshake_timeout = std::chrono::seconds(10);
        timeout.idle_timeout = std::chrono::seconds(20);
        timeout.keep_alive_pings = true;
        ws_.set_option(timeout);
        ws_.read_message_max(WebServer::kMaxMessageBytes);
        ws_.auto_fragment(false);
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) { self->accepted(ec); });
    }

    void pump() {
        if (writing_ || !greeted_ || closing_) return;
        if (out_.empty()) fill();
        write_next();
    }

private:
    struct Message {
        std::shared_ptr<const std::string> bytes;
        bool binary = false;
        std::optional<websocket::close_reason> close;  // close after the message
    };

    void accepted(beast::error_code ec) {
        if (ec) return;
        // A WebSocket takes a client's place only once it has said hello (with the right code);
        // one that stays silent is closed, so that silent ones keep nobody out.
        hello_timer_.expires_after(server_.options.hello_timeout);
        hello_timer_.async_wait([weak = weak_from_this()](beast::error_code ec) {
            auto self = weak.lock();
            if (ec || !self || self->greeted_ || self->closing_) return;
            self->refuse("no hello in time", websocket::close_code::policy_error);
        });
        read();
    }

    void read() {
        ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, size_t) { self->got(ec); });
    }

    void got(beast::error_code ec) {
        if (ec) {  // gone, timed out, or a message past the size limit (closed with 1009)
            leave();
            return;
        }
        std::string text = beast::buffers_to_string(in_.data());
        in_.consume(in_.size());
        // An ack answers a picture the server sent, so acks are as many as pictures and cost
        // nothing; anything else is paid from the budget.
        bool answers_picture = unacked_ > 0 && text == "ack";
        if (!answers_picture && !budget_.take())
            return refuse("too many messages: at most 60 a second", websocket::close_code::policy_error);
        if (!ws_.got_text()) return refuse("messages are text", websocket::close_code::bad_payload);
        handle(read_client_message(text));
        if (!closing_) read();
    }

    void handle(const ClientMessage &m) {
        if (!greeted_) return hello(m);
        ClientInput input;
        input.client = client_;
        input.window = m.window;
        input.x = m.x;
        input.y = m.y;
        input.steps = m.steps;
        switch (m.kind) {
        case ClientMessage::kBad: return error(m.error);
        case ClientMessage::kHello: return error("hello was said already");
        case ClientMessage::kAck:
            if (unacked_ > 0) --unacked_;
            return pump();
        case ClientMessage::kSound:
            server_.hub.listen(client_, m.on);
            return pump();
        case ClientMessage::kRelease: input.kind = ClientInput::kRelease; return push(input);
        default: break;
        }
        if (!server_.hub.window_exists(m.window)) return error("there is no window " + std::to_string(m.window));
        switch (m.kind) {
        case ClientMessage::kWatch:
        case ClientMessage::kUnwatch:
            server_.hub.watch(client_, m.window, m.on);
            return pump();
        case ClientMessage::kToggle: input.kind = ClientInput::kToggle; break;
        case ClientMessage::kPress: input.kind = ClientInput::kPress; break;
        case ClientMessage::kHover: input.kind = ClientInput::kHover; break;
        case ClientMessage::kDrag: input.kind = ClientInput::kDrag; break;
        case ClientMessage::kWheel: input.kind = ClientInput::kWheel; break;
        default: return error("unknown message");
        }
        push(input);
    }

    // The first message: hello, with the access code when one is asked; only then does the
    // WebSocket take a client's place.
    void hello(const ClientMessage &m) {
        if (m.kind != ClientMessage::kHello) return refuse("the first message is hello", websocket::close_code::policy_error);
        if (!server_.options.access_code.empty()) {
            const auto now = steady::now();
            if (server_.wrong_codes.must_wait(source_, now))
                return refuse("too many wrong access codes: wait a minute", websocket::close_code::policy_error);
            if (!same_code(m.code, server_.options.access_code)) {
                server_.wrong_codes.add(source_, now);
                return refuse("wrong access code", websocket::close_code::policy_error);
            }
        }
        client_ = server_.hub.add_client();
        if (!client_)
            return refuse("the panel serves " + std::to_string(server_.hub.client_count()) +
                              " clients, the most it takes; close another page or try again later",
                          websocket::close_code::try_again_later);
        greeted_ = true;
        --server_.waiting_hello;
        hello_timer_.cancel();
        server_.sessions.push_back(weak_from_this());
        pump();
    }

    void push(const ClientInput &input) {
        if (!server_.hub.push_input(input)) error("the panel is busy; input dropped");
    }

    // What the hub has for this client now, as messages.
    void fill() {
        auto cached = [this](int window, uint64_t generation) {
            auto it = server_.encoded.find(window);
            return it != server_.encoded.end() && it->second.generation == generation;
        };
        ServeHub::Outgoing o = server_.hub.take(client_, unacked_ == 0, cached);
        if (!o.windows_json.empty()) queue(o.windows_json, false);
        for (const std::string &state : o.states) queue(state, false);
        if (!o.hover_json.empty()) queue(o.hover_json, false);
        for (auto &sound : o.sound) out_.push_back({std::move(sound), true, {}});
        std::string message;
        for (const WindowUpdate &u : o.updates) {
            std::shared_ptr<const std::string> tiles;
            if (u.in_step && cached(u.window, u.generation)) {
                tiles = server_.encoded[u.window].tiles;
            } else {
                auto start = steady::now();
                tiles = std::make_shared<const std::string>(encode_tiles(u));
                server_.encodes += 1;
                server_.encode_nanoseconds += uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(steady::now() - start).count());
                if (u.in_step) server_.encoded[u.window] = {u.generation, tiles};
            }
            queue(update_message(u, *tiles), true);
            ++unacked_;
        }
    }

    void queue(std::string bytes, bool binary) { out_.push_back({std::make_shared<const std::string>(std::move(bytes)), binary, {}}); }

    void write_next() {
        if (writing_ || out_.empty()) return;
        writing_ = true;
        ++server_.writes_waiting;
        // The message leaves the queue as its write begins and lives in the handler until that
        // write is done: a client that stops reading holds it half sent, and a refusal meanwhile
        // clears only what has not begun.
        Message m = std::move(out_.front());
        out_.pop_front();
        ws_.binary(m.binary);
        const asio::const_buffer bytes = asio::buffer(*m.bytes);
        ws_.async_write(bytes, [self = shared_from_this(), m = std::move(m)](beast::error_code ec, size_t n) {
            self->written(ec, n, m.close);
        });
    }

    void written(beast::error_code ec, size_t bytes, const std::optional<websocket::close_reason> &close) {
        writing_ = false;
        --server_.writes_waiting;
        server_.bytes_sent += bytes;
        if (ec) {
            leave();
            return;
        }
        if (close) {
            ws_.async_close(*close, [self = shared_from_this()](beast::error_code) {});
            return;
        }
        if (closing_) return write_next();
        pump();
    }

    void error(const std::string &why) {
        queue(message_json("error", why), false);
        write_next();
    }

    // Tells the client why, then closes; nothing more is read or sent.
    void refuse(const std::string &why, websocket::close_code code) {
        closing_ = true;
        out_.clear();
        out_.push_back({std::make_shared<const std::string>(message_json("refused", why)), false,
                        websocket::close_reason(code, why.substr(0, 120))});
        if (!writing_) write_next();
        leave();
    }

    void leave() {
        if (client_) server_.hub.remove_client(client_);
        client_ = 0;
    }

    WebServer::Impl &server_;
    websocket::stream<beast::tcp_stream> ws_;
    const std::string source_;  // where it connects from, as wrong codes are counted (wrong_codes.h)
    asio::steady_timer hello_timer_;
    beast::flat_buffer in_;
    uint64_t client_ = 0;
    bool greeted_ = false, closing_ = false, writing_ = false;
    int unacked_ = 0;  // pictures sent and not yet drawn; more are taken only at 0
    std::deque<Message> out_;
    MessageBudget budget_;
};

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

// ---- HTTP --------------------------------------------------------------------------------------

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(WebServer::Impl &server, tcp::socket &&socket) : server_(server), stream_(std::move(socket)) {
        ++server_.http_connections;
    }
    ~HttpSession() { --server_.http_connections; }

    void read() {
        parser_.emplace();
        parser_->header_limit(kMaxHeaderBytes);
        parser_->body_limit(0);
        stream_.expires_after(server_.options.request_timeout);
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) { self->got(ec); });
    }

private:
    void got(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted || ec == beast::error::timeout ||
            ec == asio::error::connection_reset || ec == asio::error::eof)
            return close();
        if (ec == http::error::header_limit) return answer(http::status::request_header_fields_too_large, "headers too large", false);
        if (ec == http::error::body_limit) return answer(http::status::payload_too_large, "requests carry no body here", false);
        if (ec) return answer(http::status::bad_request, "bad request", false);
        http::request<http::empty_body> request = parser_->release();
        std::string target(request.target());
        std::string path = target.substr(0, target.find('?'));
        std::string host(request[http::field::host]);
        if (host.empty()) return answer(http::status::bad_request, "no Host header", false);
        // Only one Host is checked, so only one may be given.
        if (request.count(http::field::host) > 1) return answer(http::status::bad_request, "more than one Host header", false);
        if (server_.loopback_only && !loopback_host(host))
            return answer(http::status::forbidden, "this panel answers only on its loopback address", false);
        if (websocket::is_upgrade(request)) {
            if (path != "/ws") return answer(http::status::not_found, "no WebSocket here; the panel's is /ws", false);
            std::string origin(request[http::field::origin]);
            // Browsers always send an Origin; it must be this server's own page.
            if (!origin.empty() && lower(origin) != "http://" + lower(host))
                return answer(http::status::forbidden, "a page of another site may not drive this panel", false);
            beast::error_code ignored;
            std::string source = guessing_source(stream_.socket().remote_endpoint(ignored).address().to_string());
            std::make_shared<WsSession>(server_, std::move(stream_), std::move(source))->run(std::move(request));
            return;
        }
        keep_alive_ = request.keep_alive();
        if (request.method() != http::verb::get && request.method() != http::verb::head)
            return answer(http::status::method_not_allowed, "only GET and HEAD", keep_alive_);
        if (path == "/ws") return answer(http::status::upgrade_required, "this address is for WebSockets", keep_alive_);
        const PageFile *file = find_page_file(path);
        if (!file) return answer(http::status::not_found, "no such page", keep_alive_);
        auto response = std::make_shared<http::response<http::string_body>>(http::status::ok, request.version());
        headers(*response);
        response->set(http::field::content_type, std::string(file->content_type));
        if (request.method() == http::verb::get) response->body() = std::string(file->body);
        response->prepare_payload();
        if (request.method() == http::verb::head) response->content_length(file->body.size());
        response->keep_alive(keep_alive_);
        send(response);
    }

    static void headers(http::response<http::string_body> &r) {
        r.set(http::field::server, "panel-host");
        r.set(http::field::cache_control, "no-cache");
        r.set("X-Content-Type-Options", "nosniff");
        r.set("Content-Security-Policy", "default-src 'self'; connect-src 'self'; img-src 'self' blob:; frame-ancestors 'none'");
    }

    void answer(http::status status, const std::string &why, bool keep_alive) {
        auto response = std::make_shared<http::response<http::string_body>>(status, 11);
        headers(*response);
        response->set(http::field::content_type, "text/plain; charset=utf-8");
        if (status == http::status::method_not_allowed) response->set(http::field::allow, "GET, HEAD");
        if (status == http::status::upgrade_required) {
            response->set(http::field::upgrade, "websocket");
            response->set(http::field::connection, "Upgrade");
        }
        response->body() = why + "\n";
        response->prepare_payload();
        response->keep_alive(keep_alive);
        keep_alive_ = keep_alive;
        send(response);
    }

    void send(const std::shared_ptr<http::response<http::string_body>> &response) {
        stream_.expires_after(server_.options.request_timeout);
        http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code ec, size_t) {
            if (ec || !self->keep_alive_) return self->close();
            self->read();
        });
    }

    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    WebServer::Impl &server_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    bool keep_alive_ = false;
};

void WebServer::Impl::accept() {
    acceptor.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
        if (!acceptor.is_open()) return;
        if (!ec) {
            // A WebSocket that has not said hello yet is a connection like an HTTP request's.
            if (http_connections + waiting_hello >= kMaxConnections) {
                beast::error_code ignored;
                socket.close(ignored);  // too many at once: the client may try again
            } else {
                std::make_shared<HttpSession>(*this, std::move(socket))->read();
            }
        }
        accept();
    });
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
