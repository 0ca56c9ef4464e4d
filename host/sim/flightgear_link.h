// flightgear_link.h - the UDP link with FlightGear's generic protocol: the feed it sends
// (flightgear/panelfeed.xml) in, the panel's commands (flightgear/panelcontrols.xml) out.
//
// A datagram is one line of comma-separated numbers. One that is not text, is too long, has the
// wrong number of fields, a field that is not a finite number, or a time earlier than the last
// one, is counted by kind and dropped; the first of each kind is reported once.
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

enum class DatagramFault { NotText, TooLong, FieldCount, NotANumber, OutOfOrder, kCount };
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
    std::optional<double> last_t_;
    uint64_t accepted_ = 0;
    std::array<uint64_t, size_t(DatagramFault::kCount)> dropped_{};
};

}  // namespace host
