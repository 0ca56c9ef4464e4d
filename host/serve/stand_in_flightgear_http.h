// stand_in_flightgear_http.h - a stand-in FlightGear web server on 127.0.0.1, for the property
// WebSocket, written from what FlightGear 2020.3 was seen to do (tests/host/sim/data has a
// recording of the real one); the link's tests and `panel-host bench --latency` use it:
//   - /PropertyListener upgrades to a WebSocket; anything else is refused;
//   - {"command":"get","nodes":[...]} answers each node it has, in order, one message a node,
//     and nothing for a node it has not; "set" sets a node it has (a bool from a number: not 0 is
//     true; an int truncated) and does nothing for one it has not; "addListener" makes the node
//     when there is none (without a value) and writes it thereafter whenever its value changed;
//   - each frame it first notes which listened values changed since the last frame, then answers
//     the requests that arrived, then writes the changes noted, but at most once in 0.05 s of its
//     own time: a change noted in a frame where that limit holds the writing back is forgotten
//     (the listener never hears of it unless the value changes again);
//   - every message {"path","name","value","type","index","ts","nChildren"}, the path with each
//     "[0]" left out, "value" a JSON number (an integer when whole) or true/false, "ts" its time.
// The server runs on a thread of its own; its user drives FlightGear's frames on one thread of
// its own with frame() (the property tree is that thread's), and sees the counts to step in
// lockstep with the panel.
#pragma once

#include "sim/property_messages.h"

#include <utility>  // Boost 1.74's asio needs std::exchange declared first

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace host {

class StandInFlightGearHttp {
public:
    struct Property {
        enum Type { None, Bool, Int, Double } type = None;
        double value = 0;
    };

    StandInFlightGearHttp() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        accept();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~StandInFlightGearHttp() {
        io_.stop();
        thread_.join();
    }
    uint16_t port() const { return acceptor_.local_endpoint().port(); }

    // The property tree (test thread only), by canonical path.
    void set(const std::string &path, double value, Property::Type type = Property::Double) {
        tree_[canonical_path(path)] = {type, type == Property::Bool ? double(value != 0) : type == Property::Int ? std::trunc(value) : value};
    }
    double get(const std::string &path) const {
        auto it = tree_.find(canonical_path(path));
        return it == tree_.end() ? std::nan("") : it->second.value;
    }
    bool has(const std::string &path) const { return tree_.count(canonical_path(path)) > 0; }
    void remove(const std::string &path) { tree_.erase(canonical_path(path)); }

    // A c172p in flight at 100 knots, as FlightGear's types have it (test thread only).
    void fly_c172p() {
        const std::pair<const char *, double> flight[] = {
            {"/instrumentation/airspeed-indicator/indicated-speed-kt", 100}, {"/instrumentation/altimeter/indicated-altitude-ft", 3000},
            {"/position/altitude-agl-ft", 2990}, {"/instrumentation/vertical-speed-indicator/indicated-speed-fpm", 500},
            {"/orientation/pitch-deg", 2}, {"/orientation/roll-deg", -10}, {"/orientation/heading-magnetic-deg", 270},
            {"/instrumentation/turn-indicator/indicated-turn-rate", -1}, {"/instrumentation/slip-skid-ball/indicated-slip-skid", 0.05},
            {"/accelerations/pilot-g", 1.05}, {"/engines/engine/rpm", 2300}, {"/engines/engine/mp-osi", 24},
            {"/engines/engine/oil-temperature-degf", 180}, {"/engines/engine/oil-pressure-psi", 60},
            {"/engines/engine/cht-degf", 350}, {"/consumables/fuel/total-fuel-gals", 40}, {"/surface-positions/flap-pos-norm", 0.25},
            {"/controls/engines/engine/throttle", 0.7}, {"/controls/engines/current-engine/throttle", 0.7},
            {"/controls/engines/engine/mixture", 0.9}, {"/controls/engines/current-engine/mixture", 0.9},
            {"/controls/flight/flaps", 0.25}, {"/controls/flight/elevator-trim", 0.1}, {"/controls/flight/aileron-trim", 0},
            {"/controls/flight/rudder-trim", -0.05}, {"/controls/gear/brake-left", 0}, {"/controls/gear/brake-right", 0},
            {"/instrumentation/altimeter/setting-inhg", 30.05}};
        for (const auto &[path, value] : flight) set(path, value);
        for (const char *path : {"/controls/engines/engine/magnetos", "/controls/switches/magnetos"}) set(path, 3, Property::Int);
        for (const char *path : {"/controls/engines/engine/starter", "/controls/switches/starter", "/controls/anti-ice/engine/carb-heat",
                                 "/controls/engines/current-engine/carb-heat", "/controls/lighting/taxi-light",
                                 "/controls/lighting/nav-lights", "/controls/anti-ice/pitot-heat"})
            set(path, 0, Property::Bool);
        for (const char *path : {"/controls/lighting/landing-lights", "/controls/switches/master-bat",
                                 "/consumables/fuel/tank[0]/selected", "/consumables/fuel/tank[1]/selected"})
            set(path, 1, Property::Bool);
        set("/sim/time/elapsed-sec", 0);
        set("/sim/fdm-initialized", 1, Property::Bool);
        // (no heading bug: the c172p of FlightGear 2020.3 has none)
    }
    // What the c172p does every frame: it copies the properties it reads into the ones most
    // aircraft read.
    void copy_c172p_controls() {
        set("/controls/engines/engine/throttle", get("/controls/engines/current-engine/throttle"));
        set("/controls/engines/engine/magnetos", get("/controls/switches/magnetos"), Property::Int);
    }

    // One FlightGear frame of `dt` seconds.
    void frame(double dt = 1.0 / 30) {
        elapsed_ += dt;
        // Note the changes since the last frame.
        for (auto &[path, entry] : watched_) {
            const std::string now = text_of(path);
            if (!entry.changed && now != entry.previous) {
                entry.changed = true;
                entry.previous = now;
            }
        }
        for (const std::string &request : take_requests()) handle(request);
        if (elapsed_ - last_written_ > 0.05) {
            last_written_ = elapsed_;
            for (const auto &[path, entry] : watched_)
                if (entry.changed && listened_.count(path)) write(message(path));
        }
        for (auto &[path, entry] : watched_) entry.changed = false;
    }

    // FlightGear quits: the connection closes, its listeners are forgotten; it comes back
    // (accepting again) when `back` is set.
    void restart() {
        boost::asio::post(io_, [this] {
            if (stream_) boost::beast::get_lowest_layer(*stream_).socket().close();
            stream_.reset();
            waiting_ -= outbox_.size();
            outbox_.clear();
        });
        listened_.clear();
        watched_.clear();
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.clear();
    }
    // Writes any text, as a message of its own.
    void write(const std::string &text) {
        ++posted_;
        boost::asio::post(io_, [this, text] {
            ++processed_;
            if (!stream_) return;
            outbox_.push_back(text);
            ++waiting_;
            if (outbox_.size() == 1) write_next();
        });
    }

    // Connections accepted, and the messages received and written on the present one.
    uint64_t connections() const { return connections_; }
    // The requests arrived and not yet handled (frame() handles them), taken unhandled.
    std::vector<std::string> take_requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out(requests_.begin(), requests_.end());
        requests_.clear();
        return out;
    }
    uint64_t received() const { return received_; }
    // Every message written has gone out (none waits in this server), and how many did.
    bool all_written() const { return processed_ == posted_ && waiting_ == 0; }
    uint64_t written() const { return written_; }
    double elapsed() const { return elapsed_; }
    const std::vector<std::string> &requests_handled() const { return handled_; }
    const std::set<std::string> &listened() const { return listened_; }

private:
    using Stream = boost::beast::websocket::stream<boost::beast::tcp_stream>;
    struct Watched {
        std::string previous;
        bool changed = false;
    };

    std::string text_of(const std::string &path) const {
        auto it = tree_.find(path);
        if (it == tree_.end() || it->second.type == Property::None) return "";
        return value_json(it->second);
    }
    static std::string value_json(const Property &p) {
        if (p.type == Property::Bool) return p.value != 0 ? "true" : "false";
        char text[40];
        if (p.value == std::trunc(p.value) && std::fabs(p.value) < 1e15) std::snprintf(text, sizeof text, "%.0f", p.value);
        else std::snprintf(text, sizeof text, "%.6f", p.value);
        return text;
    }
    std::string message(const std::string &path) const {
        const Property &p = tree_.at(path);
        static const char *const kTypes[] = {"-", "bool", "int", "double"};
        const std::string name = path.substr(path.rfind('/') + 1);
        char ts[40];
        std::snprintf(ts, sizeof ts, "%.6f", elapsed_);
        return "{\"path\":\"" + path + "\",\"name\":\"" + name.substr(0, name.find('[')) + "\"" +
               (p.type == Property::None ? "" : ",\"value\":" + value_json(p)) + ",\"type\":\"" + kTypes[p.type] +
               "\",\"index\":0,\"ts\":" + ts + ",\"nChildren\":0}";
    }

    // The requests, read with the regular expressions a flat request needs.
    void handle(const std::string &request) {
        handled_.push_back(request);
        std::smatch m;
        static const std::regex command(R"re("command":"(\w+)")re");
        if (!std::regex_search(request, m, command)) return;
        const std::string verb = m[1];
        std::vector<std::string> nodes;
        static const std::regex node(R"re("node":"([^"]*)")re"), list(R"re("nodes":\[(.*)\])re"), item(R"re("([^"]*)")re");
        if (std::regex_search(request, m, node)) nodes.push_back(m[1]);
        if (std::regex_search(request, m, list)) {
            const std::string items = m[1];
            for (std::sregex_iterator i(items.begin(), items.end(), item), end; i != end; ++i) nodes.push_back((*i)[1]);
        }
        for (const std::string &n : nodes) {
            const std::string path = canonical_path(n);
            if (verb == "get") {
                if (tree_.count(path)) write(message(path));
            } else if (verb == "set") {
                static const std::regex value(R"re("value":(true|false|[-0-9.eE+]+))re");
                auto it = tree_.find(path);
                if (it == tree_.end() || !std::regex_search(request, m, value)) continue;
                const double v = m[1] == "true" ? 1 : m[1] == "false" ? 0 : std::stod(m[1]);
                Property &p = it->second;
                p.value = p.type == Property::Bool ? double(v != 0) : p.type == Property::Int ? std::trunc(v) : v;
                if (p.type == Property::None) p.type = Property::Double;
            } else if (verb == "addListener") {
                if (!tree_.count(path)) tree_[path] = {};
                listened_.insert(path);
                watched_.emplace(path, Watched{});
            }
        }
    }

    void accept() {
        acceptor_.async_accept([this](boost::beast::error_code ec, boost::asio::ip::tcp::socket socket) {
            if (ec) return;
            auto s = std::make_shared<Stream>(std::move(socket));
            auto request = std::make_shared<boost::beast::http::request<boost::beast::http::string_body>>();
            auto buffer = std::make_shared<boost::beast::flat_buffer>();
            boost::beast::http::async_read(boost::beast::get_lowest_layer(*s), *buffer, *request,
                                           [this, s, request, buffer](boost::beast::error_code ec2, size_t) {
                if (ec2 || request->target() != "/PropertyListener" || !boost::beast::websocket::is_upgrade(*request)) {
                    accept();
                    return;
                }
                s->async_accept(*request, [this, s](boost::beast::error_code ec3) {
                    if (!ec3) {
                        stream_ = s;
                        waiting_ -= outbox_.size();
                        outbox_.clear();
                        received_ = 0;
                        written_ = 0;
                        ++connections_;
                        read(s);
                    }
                    accept();
                });
            });
        });
    }
    void read(const std::shared_ptr<Stream> &s) {
        s->async_read(buffer_, [this, s](boost::beast::error_code ec, size_t) {
            if (ec || s != stream_) return;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(boost::beast::buffers_to_string(buffer_.data()));
            }
            buffer_.consume(buffer_.size());
            ++received_;
            read(s);
        });
    }
    void write_next() {
        auto s = stream_;
        s->text(true);
        s->async_write(boost::asio::buffer(outbox_.front()), [this, s](boost::beast::error_code ec, size_t) {
            if (s != stream_) return;
            if (ec) {
                waiting_ -= outbox_.size();
                outbox_.clear();
                return;
            }
            outbox_.pop_front();
            --waiting_;
            ++written_;
            if (!outbox_.empty()) write_next();
        });
    }

    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::thread thread_;
    // The socket's thread's.
    std::shared_ptr<Stream> stream_;
    boost::beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    // Shared.
    std::mutex mutex_;
    std::deque<std::string> requests_;
    std::atomic<uint64_t> connections_{0}, received_{0}, posted_{0}, processed_{0}, written_{0};
    std::atomic<int64_t> waiting_{0};
    // The test thread's.
    std::map<std::string, Property> tree_;
    std::map<std::string, Watched> watched_;
    std::set<std::string> listened_;
    std::vector<std::string> handled_;
    double elapsed_ = 0, last_written_ = -1000;
};

}  // namespace host
