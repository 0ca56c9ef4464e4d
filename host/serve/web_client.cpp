#include "serve/web_client.h"

#include <utility>  // Boost 1.74's asio needs std::exchange declared first

#include "core/host_error.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace host {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class PanelClient::Impl {
public:
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws{io};
    beast::flat_buffer buffer;
    bool reading = false, got = false, closed = false;
    beast::error_code error;

    // Runs the io until `done` or the time is up.
    template <class Done>
    void run_until(Done done, std::chrono::milliseconds wait) {
        auto end = std::chrono::steady_clock::now() + wait;
        while (!done() && std::chrono::steady_clock::now() < end) {
            io.restart();
            io.run_one_for(end - std::chrono::steady_clock::now());
        }
    }
};

PanelClient::PanelClient(unsigned short port, const std::string &origin) : PanelClient(port, Options{origin, "", 0}) {}

PanelClient::PanelClient(unsigned short port, const Options &options) : impl_(std::make_unique<Impl>()) {
    beast::error_code ec;
    beast::get_lowest_layer(impl_->ws).expires_after(std::chrono::seconds(5));
    tcp::socket &socket = beast::get_lowest_layer(impl_->ws).socket();
    socket.open(tcp::v4(), ec);
    // Set before connecting, so that the window offered to the server is this small from the start.
    if (!ec && options.receive_buffer > 0) socket.set_option(asio::socket_base::receive_buffer_size(options.receive_buffer), ec);
    if (!ec && !options.source.empty()) {
        asio::ip::address source = asio::ip::make_address(options.source, ec);
        if (!ec) socket.bind(tcp::endpoint(source, 0), ec);
    }
    if (!ec) socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
    if (ec) throw HostError("cannot connect to port " + std::to_string(port) + ": " + ec.message());
    impl_->ws.set_option(websocket::stream_base::decorator([origin = options.origin](websocket::request_type &r) {
        if (!origin.empty()) r.set(beast::http::field::origin, origin);
    }));
    websocket::response_type response;
    impl_->ws.handshake(response, "127.0.0.1:" + std::to_string(port), "/ws", ec);
    if (ec) throw HostError("WebSocket refused (HTTP " + std::to_string(response.result_int()) + "): " + ec.message());
    beast::get_lowest_layer(impl_->ws).expires_never();
}

PanelClient::~PanelClient() = default;

void PanelClient::send(const std::string &text) {
    beast::error_code ec;
    impl_->ws.text(true);
    impl_->ws.write(asio::buffer(text), ec);
    if (ec) impl_->closed = true;
}

void PanelClient::send_binary(const std::string &bytes) {
    beast::error_code ec;
    impl_->ws.binary(true);
    impl_->ws.write(asio::buffer(bytes), ec);
    if (ec) impl_->closed = true;
}

std::optional<PanelClient::Message> PanelClient::read(std::chrono::milliseconds wait) {
    Impl &c = *impl_;
    if (c.closed) return std::nullopt;
    if (!c.reading) {
        c.reading = true;
        c.got = false;
        c.ws.async_read(c.buffer, [&c](beast::error_code ec, size_t) {
            c.reading = false;
            c.got = true;
            c.error = ec;
        });
    }
    c.run_until([&] { return c.got; }, wait);
    if (!c.got) return std::nullopt;
    c.got = false;
    if (c.error) {
        c.closed = true;
        return std::nullopt;
    }
    Message m{c.ws.got_binary(), beast::buffers_to_string(c.buffer.data())};
    c.buffer.consume(c.buffer.size());
    return m;
}

bool PanelClient::open() const { return !impl_->closed; }

std::string PanelClient::close_reason() const {
    return std::to_string(impl_->ws.reason().code) + " " + std::string(impl_->ws.reason().reason.c_str());
}

void PanelClient::vanish() {
    beast::error_code ignored;
    beast::get_lowest_layer(impl_->ws).socket().close(ignored);
    impl_->closed = true;
}

}  // namespace host
