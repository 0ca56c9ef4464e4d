// flightgear_properties.h - FlightGear's properties the panel reads and writes over FlightGear's
// property WebSocket, and the conversation that keeps them current (no sockets here: the
// messages go through property_socket.h).
//
// On each connection the panel first asks for every property it reads with one get, followed by
// a get of /sim/fdm-initialized and /sim/time/elapsed-sec: FlightGear answers a connection's
// requests in order, and gives no answer for a property it does not have, so the answer to that
// last one closes the sweep and what was not answered before it is missing. Once a sweep finds
// FlightGear flying (fdm-initialized true, or absent in a FlightGear without it), the feed is
// ready, what is missing is named once (a flight field missing reads 0, a control missing is
// neither shown nor written), and the panel listens to the properties FlightGear has. FlightGear
// writes a listened property when its value changed, at most 20 times a second, and forgets a
// change made in a frame where that limit held it back, so the sweep is asked again every half
// second: a lost change is made good within that, the answers keep the link live while nothing
// changes (an aircraft cold on the ground), and a property that comes later is listened to then.
#pragma once

#include "sim/flightgear_link.h"
#include "sim/property_messages.h"
#include "sim/shared_controls.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace host {

// The property the sweep ends with (asked, never listened to), and the one that says FlightGear
// flies (before, its web server may be up while the aircraft's properties are not all made).
inline constexpr const char *kSweepEnd = "/sim/time/elapsed-sec";
inline constexpr const char *kStarted = "/sim/fdm-initialized";

// The properties read: each a field of the feed the UDP link reads (the same nodes as
// flightgear/panelfeed.xml), so both links give the model one feed.
struct ReadProperty {
    const char *path;
    double FlightGearFeed::*flight;       // or
    double FlightGearControls::*control;
};
const std::vector<ReadProperty> &read_properties();
// The properties a shared control is written to, in order (the first is the one shown).
const std::vector<std::string> &written_properties(SharedControl control);

class FlightGearProperties {
public:
    static constexpr double kSweepSeconds = 0.5;

    explicit FlightGearProperties(std::function<void(const std::string &)> warn);

    // A new connection at `now` seconds (FlightGear restarted, or the first): what it knew is
    // forgotten; the requests to send first.
    std::vector<std::string> connected(double now);
    // One message FlightGear sent; the requests it calls for (the listeners, after the first
    // sweep). `taken` is set when the message was a good one (a malformed one is counted by kind,
    // the first of each kind reported).
    std::vector<std::string> receive(const std::string &text, bool &taken);
    // The requests due at `now` seconds: the next sweep, once the last one is answered.
    std::vector<std::string> due(double now);

    // The first sweep of this connection is answered: the feed is complete.
    bool ready() const { return ready_; }
    FlightGearFeed feed() const;
    // FlightGear's present value of a property (by any spelling of its path); none when it has
    // not said, or has no such property.
    std::optional<double> value(const std::string &path) const;
    std::optional<double> shown(SharedControl control) const;
    // The requests that set a control's properties (those FlightGear has) to `position`.
    std::vector<std::string> set_requests(SharedControl control, double position) const;

    const std::vector<std::string> &missing() const { return missing_; }
    uint64_t accepted() const { return accepted_; }
    uint64_t sweeps() const { return sweeps_; }
    uint64_t dropped(MessageFault f) const { return dropped_[size_t(f)]; }
    uint64_t dropped_total() const;

private:
    struct Known {
        double value;
        bool is_bool;
    };
    std::vector<std::string> sweep_request(double now);
    std::vector<std::string> sweep_answered();

    std::function<void(const std::string &)> warn_;
    std::map<std::string, Known> values_;  // by canonical path
    std::vector<std::string> missing_;
    std::set<std::string> listened_;  // canonical paths
    bool ready_ = false, sweep_open_ = false;
    double last_sweep_ = -1e9, ts_ = 0;
    uint64_t accepted_ = 0, sweeps_ = 0;
    std::array<uint64_t, size_t(MessageFault::kCount)> dropped_{};
};

}  // namespace host
