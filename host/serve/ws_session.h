// ws_session.h - one WebSocket of the served panel, from its handshake to its close
// (web_server.h says what travels on it).
//
// A session lives on the server thread for as long as a read, a write or a close of its own is
// under way. Its life is a state that only moves forward (State; enter() holds the moves allowed
// and what each does), and what it does with a message is a table of the message kinds
// (kMessageRules in ws_session.cpp).
#pragma once

#include "serve/client_message.h"
#include "serve/server_state.h"

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace host {

// Messages a client may send at most, refilled over time.
class MessageBudget {
public:
    bool take();

private:
    using steady = std::chrono::steady_clock;
    double tokens_ = WebLimits::kMessageBurst;
    steady::time_point last_ = steady::now();
};

class WsSession : public std::enable_shared_from_this<WsSession> {
public:
    enum class State {
        kConnecting,     // the WebSocket handshake under way; counted as a connection
        kAwaitingHello,  // open, still counted as a connection; the first message must be hello
        kGreeted,        // a client of the hub: its messages are handled and its pictures sent
        kClosing,        // refused: the write under way ends, then why, then the close; nothing is read
        kGone,           // its connection failed: nothing more is read or written
    };

    // `stream` has just carried the upgrade request; `source` is where it connects from, as
    // wrong codes are counted (wrong_codes.h).
    WsSession(ServerState &server, beast::tcp_stream &&stream, std::string source);
    ~WsSession();
    WsSession(const WsSession &) = delete;
    WsSession &operator=(const WsSession &) = delete;

    // Answers the upgrade request; the session goes on by itself from there.
    void run(http::request<http::empty_body> request);
    // Sends what the hub has for this client, once nothing is being written and the client has
    // drawn its pictures (greeted sessions only).
    void pump();

private:
    struct MessageRule;
    static const MessageRule kMessageRules[];
    struct Message {
        std::shared_ptr<const std::string> bytes;
        bool binary = false;
        std::optional<websocket::close_reason> close;  // close after the message
    };

    void enter(State next);
    void leave_hub();

    // ---- Reading
    void accepted(beast::error_code ec);
    void read();
    void got(beast::error_code ec);
    void handle(const ClientMessage &m);

    // ---- The message kinds' handlers (kMessageRules)
    void hello(const ClientMessage &m);
    void bad(const ClientMessage &m);
    void ack(const ClientMessage &m);
    void sound(const ClientMessage &m);
    void watch(const ClientMessage &m);
    template <ClientInput::Kind kKind>
    void input(const ClientMessage &m);

    // ---- Writing
    void fill();
    void queue(std::string bytes, bool binary);
    void write_next();
    void written(beast::error_code ec, size_t bytes, const std::optional<websocket::close_reason> &close);
    void error(const std::string &why);
    void refuse(const std::string &why, websocket::close_code code);

    ServerState &server_;
    State state_ = State::kConnecting;
    ConnectionSlot connection_;  // released once greeted: a client is no longer a connection
    websocket::stream<beast::tcp_stream> ws_;
    const std::string source_;
    asio::steady_timer hello_timer_;
    beast::flat_buffer in_;
    uint64_t client_ = 0;  // the hub's number for it, while greeted
    MessageBudget budget_;
    // One write at a time, in any state; what waits for it is out_.
    bool writing_ = false;
    std::deque<Message> out_;
    int unacked_ = 0;  // pictures sent and not yet drawn; more are taken only at 0
};

}  // namespace host
