// flightgear_link.h - the UDP link with FlightGear's generic protocol: the feed it sends
// (flightgear/panelfeed.xml) in, the panel's commands (flightgear/panelcontrols.xml) out.
//
// A datagram is one line of comma-separated numbers. One that is not text, is too long, has the
// wrong number of fields, a field that is not a finite number, or a time earlier than the last
// one or far ahead of it, is counted by kind and dropped; the first of each kind is reported
// once. A few datagrams in a row that agree with each other but not with the last one taken
// (FlightGear's time really jumped, or the last one taken was the bad one) are followed.
#pragma once

#include <netinet/in.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

// One line of the feed, in FlightGear's units (the field names of panelfeed.xml).
struct FlightGearFeed {
    double t, ias_kt, alt_ft, agl_ft, vs_fpm, pitch_deg, roll_deg, hdg_mag_deg, turn_rate, slip, g, rpm, mp_inhg,
        oil_temp_degf, oil_press_psi, cht_degf, fuel_gal, throttle, flaps, inhg;
};
inline constexpr size_t kFeedFields = sizeof(FlightGearFeed) / sizeof(double);

enum class DatagramFault { NotText, TooLong, FieldCount, NotANumber, OutOfOrder, FarAhead, kCount };

// A feed's time may run at most this far ahead of the last datagram taken; one that jumps
// further (t = 1e9, say) is dropped, so that one bad datagram cannot make every later genuine one
// look old. A timeline that really moved on is taken up after a few consistent datagrams.
inline constexpr double kMaxFeedJumpSeconds = 60;
inline constexpr int kResyncDatagrams = 3;
const char *fault_name(DatagramFault fault);

// Parses one datagram; the fault when it is refused. `last_t` is the time of the last one taken.
std::optional<FlightGearFeed> parse_feed(const char *data, size_t size, std::optional<double> last_t,
                                         DatagramFault &fault);

class FlightGearLink {
public:
    // Listens on `address:port` (an IPv4 address; refused with a message when it cannot).
    FlightGearLink(const std::string &address, uint16_t port, std::function<void(const std::string &)> warn);
    ~FlightGearLink();
    FlightGearLink(const FlightGearLink &) = delete;
    FlightGearLink &operator=(const FlightGearLink &) = delete;

    // Reads what has arrived (at most a bounded number a call); the newest good line, if any.
    std::optional<FlightGearFeed> receive();
    // Sends one line of commands to FlightGear: to the feed's sender, port + 1 (before any feed,
    // to the listening address).
    void send(const std::string &line);

    uint64_t accepted() const { return accepted_; }
    uint64_t dropped(DatagramFault f) const { return dropped_[size_t(f)]; }
    uint64_t dropped_total() const;

private:
    int socket_ = -1;
    uint16_t port_;
    sockaddr_in peer_{};
    std::function<void(const std::string &)> warn_;
    std::optional<FlightGearFeed> resynchronised(const char *data, size_t size);

    std::optional<double> last_t_;
    std::optional<double> resync_t_;  // the last of a run of consistent datagrams refused for their time
    int resync_count_ = 0;
    uint64_t accepted_ = 0;
    std::array<uint64_t, size_t(DatagramFault::kCount)> dropped_{};
};

}  // namespace host
