#include "serve/ws_session.h"

#include "serve/json_text.h"
#include "serve/picture_tiles.h"

#include <algorithm>
#include <cassert>

namespace host {

using steady = std::chrono::steady_clock;

namespace {

// Compares in time that does not depend on where the strings first differ.
bool same_code(const std::string &given, const std::string &code) {
    unsigned diff = unsigned(given.size() ^ code.size());
    for (size_t i = 0; i < code.size(); ++i) diff |= unsigned(uint8_t(code[i]) ^ uint8_t(i < given.size() ? given[i] : 0));
    return diff == 0;
}

std::string message_json(const char *type, const std::string &message) {
    return std::string("{\"type\":\"") + type + "\",\"message\":" + json_string(message) + "}";
}

using State = WsSession::State;

constexpr unsigned bit(State s) { return 1u << unsigned(s); }

// The moves a session may make: from each state (in the order of State), the states it may enter.
constexpr unsigned kMoves[] = {
    /* kConnecting    */ bit(State::kAwaitingHello) | bit(State::kGone),
    /* kAwaitingHello */ bit(State::kGreeted) | bit(State::kClosing) | bit(State::kGone),
    /* kGreeted       */ bit(State::kClosing) | bit(State::kGone),
    /* kClosing       */ bit(State::kGone),
    /* kGone          */ 0,
};
static_assert(std::size(kMoves) == unsigned(State::kGone) + 1, "a row for every state");

}  // namespace

bool MessageBudget::take() {
    auto now = steady::now();
    tokens_ = std::min(WebLimits::kMessageBurst,
                       tokens_ + std::chrono::duration<double>(now - last_).count() * WebLimits::kMessagesPerSecond);
    last_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
}

// What a session does with each kind of message a client may send, once the message has passed
// the size, rate and text checks: whether it is the greeting (the first message, and only the
// first), whether the window it names must be one of the panel's, and its handler.
struct WsSession::MessageRule {
    ClientMessage::Kind kind;
    bool greeting;
    bool names_window;
    void (WsSession::*handle)(const ClientMessage &);
};

const WsSession::MessageRule WsSession::kMessageRules[] = {
    // kind                     greeting  names_window  handler
    {ClientMessage::kHello,     true,     false,        &WsSession::hello},
    {ClientMessage::kBad,       false,    false,        &WsSession::bad},
    {ClientMessage::kAck,       false,    false,        &WsSession::ack},
    {ClientMessage::kSound,     false,    false,        &WsSession::sound},
    {ClientMessage::kWatch,     false,    true,         &WsSession::watch},
    {ClientMessage::kUnwatch,   false,    true,         &WsSession::watch},
    {ClientMessage::kToggle,    false,    true,         &WsSession::input<ClientInput::kToggle>},
    {ClientMessage::kPress,     false,    true,         &WsSession::input<ClientInput::kPress>},
    {ClientMessage::kHover,     false,    true,         &WsSession::input<ClientInput::kHover>},
    {ClientMessage::kDrag,      false,    true,         &WsSession::input<ClientInput::kDrag>},
    {ClientMessage::kWheel,     false,    true,         &WsSession::input<ClientInput::kWheel>},
    {ClientMessage::kRelease,   false,    false,        &WsSession::input<ClientInput::kRelease>},
};

WsSession::WsSession(ServerState &server, beast::tcp_stream &&stream, std::string source)
    : server_(server), connection_(server.connections), ws_(std::move(stream)), source_(std::move(source)),
      hello_timer_(ws_.get_executor()) {
    ++server_.ws_sessions;
}

WsSession::~WsSession() {
    if (state_ == State::kGreeted) leave_hub();
    {
        std::lock_guard lock(server_.sessions_mutex);
        --server_.ws_sessions;
    }
    server_.session_ended.notify_all();
}

// Every change of state passes here: what leaving one state and entering the next mean.
void WsSession::enter(State next) {
    if (next == state_) return;
    assert(kMoves[unsigned(state_)] & bit(next));
    if (!(kMoves[unsigned(state_)] & bit(next))) return;
    const State was = state_;
    state_ = next;
    if (was == State::kAwaitingHello) hello_timer_.cancel();
    if (was == State::kGreeted) leave_hub();
    if (next == State::kGreeted) {
        connection_.release();
        server_.sessions.push_back(weak_from_this());
    }
}

// The hub forgets the client, and the host hears it is gone (a held button is let go).
void WsSession::leave_hub() {
    server_.hub.remove_client(client_);
    client_ = 0;
}

void WsSession::run(http::request<http::empty_body> request) {
    beast::get_lowest_layer(ws_).expires_never();  // the WebSocket keeps its own time from here
    websocket::stream_base::timeout timeout;
    timeout.handshake_timeout = std::chrono::seconds(10);
    timeout.idle_timeout = std::chrono::seconds(20);
    timeout.keep_alive_pings = true;
    ws_.set_option(timeout);
    ws_.read_message_max(WebLimits::kMaxMessageBytes);
    ws_.auto_fragment(false);
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) { self->accepted(ec); });
}

void WsSession::pump() {
    if (writing_ || state_ != State::kGreeted) return;
    if (out_.empty()) fill();
    write_next();
}

// ---- Reading -----------------------------------------------------------------------------------

void WsSession::accepted(beast::error_code ec) {
    if (ec) return enter(State::kGone);
    enter(State::kAwaitingHello);
    // A WebSocket takes a client's place only once it has said hello (with the right code);
    // one that stays silent is closed, so that silent ones keep nobody out.
    hello_timer_.expires_after(server_.options.hello_timeout);
    hello_timer_.async_wait([weak = weak_from_this()](beast::error_code ec) {
        auto self = weak.lock();
        if (ec || !self || self->state_ != State::kAwaitingHello) return;
        self->refuse("no hello in time", websocket::close_code::policy_error);
    });
    read();
}

void WsSession::read() {
    ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, size_t) { self->got(ec); });
}

void WsSession::got(beast::error_code ec) {
    if (ec) return enter(State::kGone);  // gone, timed out, or a message past the size limit (closed with 1009)
    if (state_ != State::kAwaitingHello && state_ != State::kGreeted) return;  // refused: nothing more is read
    std::string text = beast::buffers_to_string(in_.data());
    in_.consume(in_.size());
    // An ack answers a picture the server sent, so acks are as many as pictures and cost
    // nothing; anything else is paid from the budget.
    bool answers_picture = unacked_ > 0 && text == "ack";
    if (!answers_picture && !budget_.take())
        return refuse("too many messages: at most 60 a second", websocket::close_code::policy_error);
    if (!ws_.got_text()) return refuse("messages are text", websocket::close_code::bad_payload);
    handle(read_client_message(text));
    ++server_.messages_read;  // after it has acted: a watch taken, an input queued for the host
    if (state_ == State::kAwaitingHello || state_ == State::kGreeted) read();
}

void WsSession::handle(const ClientMessage &m) {
    const MessageRule *rule = std::find_if(std::begin(kMessageRules), std::end(kMessageRules),
                                           [&](const MessageRule &r) { return r.kind == m.kind; });
    if (rule == std::end(kMessageRules)) return error("unknown message");
    if (state_ == State::kAwaitingHello && !rule->greeting)
        return refuse("the first message is hello", websocket::close_code::policy_error);
    if (state_ == State::kGreeted && rule->greeting) return error("hello was said already");
    if (rule->names_window && !server_.hub.window_exists(m.window)) return error("there is no window " + std::to_string(m.window));
    (this->*rule->handle)(m);
}

// ---- The message kinds' handlers ---------------------------------------------------------------

// The first message: hello, with the access code when one is asked; only then does the
// WebSocket take a client's place.
void WsSession::hello(const ClientMessage &m) {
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
    enter(State::kGreeted);
    pump();
}

void WsSession::bad(const ClientMessage &m) { error(m.error); }

void WsSession::ack(const ClientMessage &) {
    if (unacked_ > 0) --unacked_;
    pump();
}

void WsSession::sound(const ClientMessage &m) {
    server_.hub.listen(client_, m.on);
    pump();
}

void WsSession::watch(const ClientMessage &m) {
    server_.hub.watch(client_, m.window, m.on);
    pump();
}

template <ClientInput::Kind kKind>
void WsSession::input(const ClientMessage &m) {
    const ClientInput input{client_, kKind, m.window, m.x, m.y, m.steps};
    if (!server_.hub.push_input(input)) error("the panel is busy; input dropped");
}

// ---- Writing -----------------------------------------------------------------------------------

// What the hub has for this client now, as messages.
void WsSession::fill() {
    auto cached = [this](int window, uint64_t generation) {
        auto it = server_.encoded.find(window);
        return it != server_.encoded.end() && it->second.generation == generation;
    };
    ServeHub::Outgoing o = server_.hub.take(client_, unacked_ == 0, cached);
    if (!o.windows_json.empty()) queue(o.windows_json, false);
    for (const std::string &state : o.states) queue(state, false);
    if (!o.hover_json.empty()) queue(o.hover_json, false);
    for (auto &sound : o.sound) out_.push_back({std::move(sound), true, {}});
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

void WsSession::queue(std::string bytes, bool binary) { out_.push_back({std::make_shared<const std::string>(std::move(bytes)), binary, {}}); }

void WsSession::write_next() {
    if (writing_ || out_.empty() || state_ == State::kGone) return;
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

void WsSession::written(beast::error_code ec, size_t bytes, const std::optional<websocket::close_reason> &close) {
    writing_ = false;
    --server_.writes_waiting;
    server_.bytes_sent += bytes;
    if (ec) return enter(State::kGone);
    if (close) {
        ws_.async_close(*close, [self = shared_from_this()](beast::error_code) {});
        return;
    }
    if (state_ == State::kClosing) return write_next();
    pump();
}

void WsSession::error(const std::string &why) {
    queue(message_json("error", why), false);
    write_next();
}

// Tells the client why, then closes; nothing more is read or sent.
void WsSession::refuse(const std::string &why, websocket::close_code code) {
    enter(State::kClosing);
    out_.clear();
    out_.push_back({std::make_shared<const std::string>(message_json("refused", why)), false,
                    websocket::close_reason(code, why.substr(0, 120))});
    write_next();
}

}  // namespace host
