// http_session.h - one HTTP connection of the web server: the page's files, every check of a
// request (web_server.h lists the answers), and the upgrade of /ws, handed to a WsSession.
//
// Lives on the server thread for as long as a read or a write of its own is under way, and holds
// one of the server's connections meanwhile.
#pragma once

#include "serve/server_state.h"

#include <memory>
#include <optional>
#include <string>

namespace host {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(ServerState &server, tcp::socket &&socket);
    // Reads the next request (each within the request timeout) and answers it.
    void read();

private:
    using Response = http::response<http::string_body>;
    void got(beast::error_code ec);
    void upgrade(http::request<http::empty_body> &&request, const std::string &path,
                 const std::string &host);
    void answer(http::status status, const std::string &why, bool keep_alive);
    void send(const std::shared_ptr<Response> &response);
    void close();

    ServerState &server_;
    ConnectionSlot connection_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    bool keep_alive_ = false;
};

}  // namespace host
