// flightgear_link.h - the UDP link with FlightGear's generic protocol: the feed it sends
// (flightgear/panelfeed.xml) in, the panel's commands (flightgear/panelcontrols.xml) out.
//
// A datagram is one line of comma-separated numbers: the flight fields, then (newer protocol
// files) the control positions. One that is not text, is too long, has another number of fields,
// a field that is not a finite number, or a time earlier than the last one or far ahead of it, is
// counted by kind and dropped; the first of each kind is reported once. A few datagrams in a row
// that agree with each other but not with the last one taken (FlightGear's time really jumped, or
// the last one taken was the bad one) are followed. The link follows one sender (FeedSource):
// another one's datagrams are counted and dropped, and it is named.
#pragma once

#include "core/file_handle.h"
#include "sim/feed_source.h"

#include <netinet/in.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

// FlightGear's present control positions, which newer feeds carry after the flight fields
// (the field names of panelfeed.xml), and the number of the last command line it has read.
struct FlightGearControls {
    double commands_read, throttle_current, mixture, mixture_current, magnetos, magnetos_switch, starter,
        starter_switch, carb_heat, carb_heat_current, flaps_lever, elevator_trim, aileron_trim, rudder_trim,
        brake_left, brake_right, landing_light, taxi_light, nav_lights, pitot_heat, heading_bug;
    // Added later: a feed of the earlier protocol file ends before these.
    double master_battery, tank_left, tank_right;
};
inline constexpr size_t kControlFields = sizeof(FlightGearControls) / sizeof(double);
inline constexpr size_t kEarlierControlFields = offsetof(FlightGearControls, master_battery) / sizeof(double);

// One line of the feed, in FlightGear's units (the field names of panelfeed.xml). A line of the
// flight fields alone (older protocol files, recordings) has no control positions.
struct FlightGearFeed {
    double t, ias_kt, alt_ft, agl_ft, vs_fpm, pitch_deg, roll_deg, hdg_mag_deg, turn_rate, slip, g, rpm, mp_inhg,
        oil_temp_degf, oil_press_psi, cht_degf, fuel_gal, throttle, flaps, inhg;
    FlightGearControls controls{};
    bool has_controls = false;
    size_t control_fields = 0;  // how many of `controls` the line carried
};
inline constexpr size_t kFeedFields = offsetof(FlightGearFeed, controls) / sizeof(double);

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
    // Listens on `address:port` (an IPv4 address; refused with a message when it cannot), for
    // datagrams of `source` only when given (port 0: any port of it). A followed source silent
    // for `replace_after` seconds may be replaced by another sender.
    FlightGearLink(const std::string &address, uint16_t port, std::optional<sockaddr_in> source, double replace_after,
                   std::function<void(const std::string &)> warn);
    FlightGearLink(const FlightGearLink &) = delete;
    FlightGearLink &operator=(const FlightGearLink &) = delete;

    // Reads what has arrived (at most a bounded number a call) at `now` seconds; the newest good
    // line of the followed source, if any.
    std::optional<FlightGearFeed> receive(double now);
    // Sends one line of commands to FlightGear: to the feed's sender, port + 1 (before any feed,
    // to the listening address).
    void send(const std::string &line);

    uint64_t accepted() const { return accepted_; }
    // The text of the datagram receive() last returned.
    const std::string &newest_line() const { return newest_line_; }
    uint64_t dropped(DatagramFault f) const { return dropped_[size_t(f)]; }
    uint64_t dropped_total() const;
    const FeedSource &source() const { return source_; }
    // The listening socket, for a caller that waits until a datagram has arrived.
    int socket() const { return socket_.get(); }

private:
    FileDescriptor socket_;  // the UDP socket, bound to the listening address
    uint16_t port_;
    sockaddr_in peer_{};
    std::function<void(const std::string &)> warn_;
    FeedSource source_;
    std::optional<FlightGearFeed> resynchronised(const char *data, size_t size);

    std::optional<double> last_t_;
    std::optional<double> resync_t_;  // the last of a run of consistent datagrams refused for their time
    int resync_count_ = 0;
    uint64_t accepted_ = 0;
    std::string newest_line_;
    std::array<uint64_t, size_t(DatagramFault::kCount)> dropped_{};
};

}  // namespace host
