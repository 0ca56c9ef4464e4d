#include "sim/property_socket.h"

#include <utility>  // Boost 1.74's asio needs std::exchange declared first

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace host {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(5);
constexpr auto kRetryAfter = std::chrono::seconds(1);

}  // namespace

// Everything below but the constructor, take(), send() and the counts runs on the socket's
// thread. Each connection's stream is held by its handlers, so a stream given up is freed only
// once its last handler has run.
struct PropertySocket::Worker {
    using Stream = websocket::stream<beast::tcp_stream>;

    Worker(std::string host_name, uint16_t port_number, std::string url_path)
        : host(std::move(host_name)), port(std::to_string(port_number)), path(std::move(url_path)),
          address(host + ":" + port) {}

    const std::string host, port, path, address;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    tcp::resolver resolver{io};
    asio::steady_timer retry{io};
    std::shared_ptr<Stream> stream;
    beast::flat_buffer buffer;
    uint64_t attempt = 0;  // the connection the handlers belong to
    bool writing = false;
    std::string last_failure;

    std::mutex mutex;  // guards the three below
    std::vector<Event> events;
    std::deque<std::string> outbox;
    bool open = false;

    std::atomic<uint64_t> queued{0}, received{0}, dropped{0}, connections{0};
    std::thread thread;

    void post_event(Event e) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::move(e));
    }

    void connect() {
        const uint64_t me = ++attempt;
        stream = std::make_shared<Stream>(io);
        stream->read_message_max(kLargestMessage);
        resolver.async_resolve(host, port, [this, me, s = stream](beast::error_code ec, tcp::resolver::results_type found) {
            if (me != attempt) return;
            if (ec) return failed(me, "cannot find " + host + ": " + ec.message());
            beast::get_lowest_layer(*s).expires_after(kConnectTimeout);
            beast::get_lowest_layer(*s).async_connect(found, [this, me, s](beast::error_code ec2, const tcp::endpoint &) {
                if (me != attempt) return;
                if (ec2) return failed(me, "cannot connect to " + address + ": " + ec2.message());
                beast::get_lowest_layer(*s).expires_never();
                websocket::stream_base::timeout timeouts{};
                timeouts.handshake_timeout = kConnectTimeout;
                timeouts.idle_timeout = websocket::stream_base::none();
                timeouts.keep_alive_pings = false;  // FlightGear does not answer pings
                s->set_option(timeouts);
                s->async_handshake(address, path, [this, me, s](beast::error_code ec3) {
                    if (me != attempt) return;
                    if (ec3) return failed(me, "no WebSocket at " + address + path + ": " + ec3.message());
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        outbox.clear();
                        open = true;
                        events.push_back({Event::Connected, address});
                        queued = 0;
                        received = 0;
                        ++connections;
                    }
                    last_failure.clear();
                    buffer.consume(buffer.size());
                    read(me, s);
                    write_next();
                });
            });
        });
    }

    void read(uint64_t me, const std::shared_ptr<Stream> &s) {
        s->async_read(buffer, [this, me, s](beast::error_code ec, size_t) {
            if (me != attempt) return;
            if (ec) return failed(me, "the connection to " + address + " closed: " + ec.message());
            post_event({Event::Message, beast::buffers_to_string(buffer.data())});
            buffer.consume(buffer.size());
            ++received;
            read(me, s);
        });
    }

    void write_next() {
        if (writing || !stream) return;
        auto text = std::make_shared<std::string>();
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!open || outbox.empty()) return;
            *text = std::move(outbox.front());
            outbox.pop_front();
        }
        writing = true;
        const uint64_t me = attempt;
        stream->text(true);
        stream->async_write(asio::buffer(*text), [this, me, text, s = stream](beast::error_code ec, size_t) {
            if (me != attempt) return;
            writing = false;
            if (ec) return failed(me, "writing to " + address + ": " + ec.message());
            write_next();
        });
    }

    // The connection `me` failed: it is given up, and made again in a second. A failure is
    // told once until a connection is made (no event a second while FlightGear is not there).
    void failed(uint64_t me, const std::string &why) {
        if (me != attempt) return;
        ++attempt;  // what is still pending of this one is ignored when it completes
        bool was_open;
        {
            std::lock_guard<std::mutex> lock(mutex);
            was_open = open;
            open = false;
            dropped += outbox.size();
            outbox.clear();
        }
        if (was_open || why != last_failure) post_event({Event::Closed, why});
        last_failure = why;
        writing = false;
        beast::error_code ignored;
        beast::get_lowest_layer(*stream).socket().close(ignored);
        retry.expires_after(kRetryAfter);
        retry.async_wait([this](beast::error_code ec) {
            if (!ec) connect();
        });
    }
};

PropertySocket::PropertySocket(std::string host, uint16_t port, std::string path)
    : worker_(std::make_unique<Worker>(std::move(host), port, std::move(path))) {
    Worker *w = worker_.get();
    asio::post(w->io, [w] { w->connect(); });
    w->thread = std::thread([w] { w->io.run(); });
}

PropertySocket::~PropertySocket() {
    worker_->io.stop();
    worker_->thread.join();
}

std::vector<PropertySocket::Event> PropertySocket::take() {
    std::vector<Event> out;
    std::lock_guard<std::mutex> lock(worker_->mutex);
    out.swap(worker_->events);
    return out;
}

void PropertySocket::send(std::string text) {
    Worker *w = worker_.get();
    bool was_empty;
    {
        std::lock_guard<std::mutex> lock(w->mutex);
        if (!w->open || w->outbox.size() >= kMostQueued) {
            ++w->dropped;
            return;
        }
        was_empty = w->outbox.empty();
        w->outbox.push_back(std::move(text));
        ++w->queued;
    }
    if (was_empty) asio::post(w->io, [w] { w->write_next(); });
}

uint64_t PropertySocket::queued() const { return worker_->queued; }
uint64_t PropertySocket::received() const { return worker_->received; }
uint64_t PropertySocket::dropped() const { return worker_->dropped; }
uint64_t PropertySocket::connections() const { return worker_->connections; }
const std::string &PropertySocket::address() const { return worker_->address; }

}  // namespace host
