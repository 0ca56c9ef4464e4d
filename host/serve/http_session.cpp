#include "serve/http_session.h"

#include "serve/page_files.h"
#include "serve/ws_session.h"

#include <cctype>

namespace host {

namespace {

constexpr size_t kMaxHeaderBytes = 8192;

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

void common_headers(http::response<http::string_body> &r) {
    r.set(http::field::server, "panel-host");
    r.set(http::field::cache_control, "no-cache");
    r.set("X-Content-Type-Options", "nosniff");
    r.set("Content-Security-Policy", "default-src 'self'; connect-src 'self'; img-src 'self' blob:; frame-ancestors 'none'");
}

}  // namespace

HttpSession::HttpSession(ServerState &server, tcp::socket &&socket)
    : server_(server), connection_(server.connections), stream_(std::move(socket)) {}

void HttpSession::read() {
    parser_.emplace();
    parser_->header_limit(kMaxHeaderBytes);
    parser_->body_limit(0);
    stream_.expires_after(server_.options.request_timeout);
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) { self->got(ec); });
}

void HttpSession::got(beast::error_code ec) {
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
    if (websocket::is_upgrade(request)) return upgrade(std::move(request), path, host);
    keep_alive_ = request.keep_alive();
    if (request.method() != http::verb::get && request.method() != http::verb::head)
        return answer(http::status::method_not_allowed, "only GET and HEAD", keep_alive_);
    if (path == "/ws") return answer(http::status::upgrade_required, "this address is for WebSockets", keep_alive_);
    const PageFile *file = find_page_file(path);
    if (!file) return answer(http::status::not_found, "no such page", keep_alive_);
    auto response = std::make_shared<Response>(http::status::ok, request.version());
    common_headers(*response);
    response->set(http::field::content_type, std::string(file->content_type));
    if (request.method() == http::verb::get) response->body() = std::string(file->body);
    response->prepare_payload();
    if (request.method() == http::verb::head) response->content_length(file->body.size());
    response->keep_alive(keep_alive_);
    send(response);
}

// The WebSocket is /ws, opened by this server's own page; the stream goes on as a WsSession.
void HttpSession::upgrade(http::request<http::empty_body> &&request, const std::string &path, const std::string &host) {
    if (path != "/ws") return answer(http::status::not_found, "no WebSocket here; the panel's is /ws", false);
    std::string origin(request[http::field::origin]);
    // Browsers always send an Origin; it must be this server's own page.
    if (!origin.empty() && lower(origin) != "http://" + lower(host))
        return answer(http::status::forbidden, "a page of another site may not drive this panel", false);
    beast::error_code ignored;
    std::string source = guessing_source(stream_.socket().remote_endpoint(ignored).address().to_string());
    std::make_shared<WsSession>(server_, std::move(stream_), std::move(source))->run(std::move(request));
}

void HttpSession::answer(http::status status, const std::string &why, bool keep_alive) {
    auto response = std::make_shared<Response>(status, 11);
    common_headers(*response);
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

void HttpSession::send(const std::shared_ptr<Response> &response) {
    stream_.expires_after(server_.options.request_timeout);
    http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code ec, size_t) {
        if (ec || !self->keep_alive_) return self->close();
        self->read();
    });
}

void HttpSession::close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

}  // namespace host
