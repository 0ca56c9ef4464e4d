#include "sim/flightgear_link.h"

#include "core/host_error.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

constexpr size_t kMaxDatagram = 1024;   // bytes: a feed line is some 400
constexpr int kMaxPerReceive = 2000;    // datagrams read in one frame, so a flood cannot stall it

}  // namespace

const char *fault_name(DatagramFault f) {
    switch (f) {
    case DatagramFault::NotText: return "not a line of text";
    case DatagramFault::TooLong: return "too long";
    case DatagramFault::FieldCount: return "the wrong number of fields";
    case DatagramFault::NotANumber: return "a field that is not a finite number";
    case DatagramFault::OutOfOrder: return "older than the last one";
    case DatagramFault::FarAhead: return "far ahead of the last one in time";
    case DatagramFault::kCount: break;
    }
    return "?";
}

std::optional<FlightGearFeed> parse_feed(const char *data, size_t size, std::optional<double> last_t,
                                         DatagramFault &fault) {
    if (size > kMaxDatagram) {
        fault = DatagramFault::TooLong;
        return std::nullopt;
    }
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    for (unsigned char c : line)
        if (c < 0x20 || c > 0x7E) {
            fault = DatagramFault::NotText;
            return std::nullopt;
        }
    double values[kFeedFields + kControlFields];
    size_t count = 0;
    size_t at = 0;
    while (at <= line.size()) {
        size_t comma = line.find(',', at);
        if (comma == std::string::npos) comma = line.size();
        if (count == kFeedFields + kControlFields) {
            fault = DatagramFault::FieldCount;
            return std::nullopt;
        }
        const std::string field = line.substr(at, comma - at);
        char *end = nullptr;
        const double v = std::strtod(field.c_str(), &end);
        if (field.empty() || end != field.c_str() + field.size() || !std::isfinite(v)) {
            fault = DatagramFault::NotANumber;
            return std::nullopt;
        }
        values[count++] = v;
        at = comma + 1;
    }
    if (count != kFeedFields && count != kFeedFields + kEarlierControlFields && count != kFeedFields + kControlFields) {
        fault = DatagramFault::FieldCount;
        return std::nullopt;
    }
    FlightGearFeed feed;
    std::memcpy(static_cast<void *>(&feed), values, kFeedFields * sizeof(double));  // the leading doubles
    feed.has_controls = count > kFeedFields;
    feed.control_fields = count - kFeedFields;
    std::memcpy(static_cast<void *>(&feed.controls), values + kFeedFields, feed.control_fields * sizeof(double));
    // FlightGear restarted counts from 0 again; anything else earlier is a late datagram.
    if (last_t && feed.t < *last_t && feed.t > 1.0) {
        fault = DatagramFault::OutOfOrder;
        return std::nullopt;
    }
    if (last_t && feed.t > *last_t + kMaxFeedJumpSeconds) {
        fault = DatagramFault::FarAhead;
        return std::nullopt;
    }
    return feed;
}

FlightGearLink::FlightGearLink(const std::string &address, uint16_t port, std::optional<sockaddr_in> source,
                               double replace_after, std::function<void(const std::string &)> warn)
    : port_(port), warn_(std::move(warn)), source_("flightgear", source, replace_after, warn_) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
        throw HostError("flightgear: '" + address + "' is not an IPv4 address");
    socket_.reset(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket_) throw HostError(std::string("flightgear: no socket: ") + std::strerror(errno));
    if (::bind(socket_.get(), reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
        const std::string why = std::strerror(errno);
        throw HostError("flightgear: cannot listen on " + address + ":" + std::to_string(port) + ": " + why);
    }
    peer_ = local;
    if (source) peer_.sin_addr = source->sin_addr;
    peer_.sin_port = htons(uint16_t(port + 1));
}

uint64_t FlightGearLink::dropped_total() const {
    uint64_t n = 0;
    for (uint64_t d : dropped_) n += d;
    return n;
}

std::optional<FlightGearFeed> FlightGearLink::receive(double now) {
    std::optional<FlightGearFeed> newest;
    char buffer[kMaxDatagram + 1];
    for (int n = 0; n < kMaxPerReceive; ++n) {
        sockaddr_in from{};
        socklen_t from_size = sizeof from;
        const ssize_t got = ::recvfrom(socket_.get(), buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &from_size);
        if (got < 0) break;  // nothing more (or an error the next frame will see again)
        if (!source_.may_take(from, now)) continue;
        // Another sender taking over a silent source starts its own timeline.
        const bool another = source_.source() && !source_.is_source(from);
        DatagramFault fault{};
        auto feed = parse_feed(buffer, size_t(got), another ? std::nullopt : last_t_, fault);
        if (!feed && (fault == DatagramFault::OutOfOrder || fault == DatagramFault::FarAhead))
            feed = resynchronised(buffer, size_t(got));
        if (!feed) {
            if (dropped_[size_t(fault)]++ == 0)
                warn_(std::string("flightgear: dropped a datagram that is ") + fault_name(fault) +
                      " (further ones of this kind are counted, not reported)");
            continue;
        }
        if (source_.taken(from, now)) newest.reset();  // nothing of the silent source's is newer
        last_t_ = feed->t;
        resync_t_.reset();
        resync_count_ = 0;
        ++accepted_;
        peer_.sin_addr = from.sin_addr;  // answer the source
        newest = feed;
        newest_line_.assign(buffer, size_t(got));
    }
    return newest;
}

// A datagram refused for its time alone: counted towards a run of consistent datagrams (each in
// order and close to the one before), and taken when the run is long enough.
std::optional<FlightGearFeed> FlightGearLink::resynchronised(const char *data, size_t size) {
    DatagramFault ignored{};
    auto feed = parse_feed(data, size, std::nullopt, ignored);
    if (!feed) return std::nullopt;
    const bool continues = resync_t_ && feed->t >= *resync_t_ && feed->t <= *resync_t_ + kMaxFeedJumpSeconds;
    resync_count_ = continues ? resync_count_ + 1 : 1;
    resync_t_ = feed->t;
    if (resync_count_ < kResyncDatagrams) return std::nullopt;
    return feed;
}

void FlightGearLink::send(const std::string &line) {
    ::sendto(socket_.get(), line.data(), line.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr *>(&peer_), sizeof peer_);
}

}  // namespace host
