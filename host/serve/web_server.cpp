#include "serve/web_server.h"

#include <utility>  // Boost 1.74's asio needs std::exchange declared first

#include "core/host_error.h"
#include "serve/json_text.h"
#include "serve/page_files.h"
#include "serve/picture_tiles.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <list>
#include <random>
#include <sstream>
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

constexpr auto kRequestTimeout = std::chrono::seconds(10);
constexpr size_t kMaxHeaderBytes = 8192;
constexpr int kMostWheelSteps = 10;  // notches one wheel message may turn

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

std::vector<std::string> words_of(const std::string &text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool parse_int(const std::string &s, int &v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parse_coordinate(const std::string &s, double &v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v) && v >= 0 && v < 65536;
}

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
    // Wrong access codes in the last minute: past the limit, every attempt is refused.
    bool too_many_wrong_codes() {
        auto now = steady::now();
        while (!wrong_codes.empty() && now - wrong_codes.front() > std::chrono::minutes(1)) wrong_codes.pop_front();
        return int(wrong_codes.size()) >= kWrongCodesPerMinute;
    }

    ServeHub &hub;
    WebServerOptions options;
    bool loopback_only = true;
    asio::io_context io;
    tcp::acceptor acceptor;
    std::thread thread;
    std::atomic<bool> wake_posted{false};
    int http_connections = 0;
    std::list<std::weak_ptr<WsSession>> sessions;
    std::deque<steady::time_point> wrong_codes;
    // The encoded tiles of the latest publication of each window, shared by the clients in step.
    struct Encoded {
        uint64_t generation = 0;
        std::shared_ptr<const std::string> tiles;
    };
    std::map<int, Encoded> encoded;
    std::atomic<uint64_t> encodes{0}, encode_nanoseconds{0}, bytes_sent{0}, ws_sessions{0};
};

// ---- WebSocket ---------------------------------------------------------------------------------

class WsSession : public std::enable_shared_from_this<WsSession> {
public:
    WsSession(WebServer::Impl &server, beast::tcp_stream &&stream) : server_(server), ws_(std::move(stream)) {
        ++server_.ws_sessions;
    }
    ~WsSession() {
        leave();
        --server_.ws_sessions;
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
        client_ = server_.hub.add_client();
        if (!client_) {
            refuse("the panel serves " + std::to_string(server_.hub.client_count()) +
                       " clients, the most it takes; close another page or try again later",
                   websocket::close_code::try_again_later);
            return;
        }
        server_.sessions.push_back(weak_from_this());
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
        handle(words_of(text));
        if (!closing_) read();
    }

    void handle(const std::vector<std::string> &w) {
        if (w.empty()) return error("an empty message");
        if (!greeted_) {
            if (w[0] != "hello") return refuse("the first message is hello", websocket::close_code::policy_error);
            if (!server_.options.access_code.empty()) {
                if (server_.too_many_wrong_codes())
                    return refuse("too many wrong access codes: wait a minute", websocket::close_code::policy_error);
                if (w.size() < 2 || !same_code(w[1], server_.options.access_code)) {
                    server_.wrong_codes.push_back(steady::now());
                    return refuse("wrong access code", websocket::close_code::policy_error);
                }
            }
            greeted_ = true;
            pump();
            return;
        }
        const std::string &cmd = w[0];
        int window = 0;
        ClientInput input;
        input.client = client_;
        if (cmd == "ack" && w.size() == 1) {
            if (unacked_ > 0) --unacked_;
            return pump();
        }
        if (cmd == "sound" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
            server_.hub.listen(client_, w[1] == "on");
            return pump();
        }
        if (cmd == "release" && w.size() == 1) {
            input.kind = ClientInput::kRelease;
            return push(input);
        }
        if (w.size() < 2 || !parse_int(w[1], window)) return error("unknown message '" + cmd + "'");
        if (!server_.hub.window_exists(window)) return error("there is no window " + w[1]);
        if ((cmd == "watch" || cmd == "unwatch") && w.size() == 2) {
            server_.hub.watch(client_, window, cmd == "watch");
            return pump();
        }
        input.window = window;
        if (cmd == "toggle" && w.size() == 2) {
            input.kind = ClientInput::kToggle;
            return push(input);
        }
        if ((cmd == "press" || cmd == "hover" || cmd == "drag") && w.size() == 4) {
            if (!parse_coordinate(w[2], input.x) || !parse_coordinate(w[3], input.y)) return error("bad coordinates");
            input.kind = cmd == "press" ? ClientInput::kPress : cmd == "hover" ? ClientInput::kHover : ClientInput::kDrag;
            return push(input);
        }
        if (cmd == "wheel" && w.size() == 5) {
            if (!parse_coordinate(w[2], input.x) || !parse_coordinate(w[3], input.y)) return error("bad coordinates");
            if (!parse_int(w[4], input.steps) || input.steps == 0 || std::abs(input.steps) > kMostWheelSteps)
                return error("a wheel turns 1 to " + std::to_string(kMostWheelSteps) + " notches either way");
            input.kind = ClientInput::kWheel;
            return push(input);
        }
        error("unknown message '" + cmd + "'");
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
        Message &m = out_.front();
        ws_.binary(m.binary);
        ws_.async_write(asio::buffer(*m.bytes), [self = shared_from_this()](beast::error_code ec, size_t n) { self->written(ec, n); });
    }

    void written(beast::error_code ec, size_t bytes) {
        writing_ = false;
        server_.bytes_sent += bytes;
        if (ec) {
            leave();
            return;
        }
        std::optional<websocket::close_reason> close = out_.front().close;
        out_.pop_front();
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
        stream_.expires_after(kRequestTimeout);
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
        if (server_.loopback_only && !loopback_host(host))
            return answer(http::status::forbidden, "this panel answers only on its loopback address", false);
        if (websocket::is_upgrade(request)) {
            if (path != "/ws") return answer(http::status::not_found, "no WebSocket here; the panel's is /ws", false);
            std::string origin(request[http::field::origin]);
            // Browsers always send an Origin; it must be this server's own page.
            if (!origin.empty() && lower(origin) != "http://" + lower(host))
                return answer(http::status::forbidden, "a page of another site may not drive this panel", false);
            std::make_shared<WsSession>(server_, std::move(stream_))->run(std::move(request));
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
        stream_.expires_after(kRequestTimeout);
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
            if (http_connections >= kMaxConnections) {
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

WebServer::Stats WebServer::stats() const { return {impl_->encodes, impl_->encode_nanoseconds, impl_->bytes_sent, impl_->ws_sessions}; }

}  // namespace host
