// xplane_aircraft.h - `aircraft xplane`: X-Plane flies, the panel shows it.
//
// The panel subscribes (RREF) to the datarefs it reads, at X-Plane's receiving address, and
// turns the answers into the tokens the modules read; the throttle and the magnetos go back as
// DREF writes, the starter as X-Plane's command (CMND) sent each frame while the panel's starter
// turns. Which dataref or command each is comes from the settings (xplane_settings.h). Without
// an address given the panel listens for X-Plane's beacon and follows the X-Plane it names
// (another one's beacon is heard while the followed one answers, and followed once it is
// lost); until a beacon comes it asks 127.0.0.1:49000. X-Plane forgets its subscriptions when it restarts: while answers stay away the
// panel subscribes again once a second. Answers from another address than X-Plane's are counted
// and dropped (FeedSource); malformed ones are counted by kind and dropped, the first of each
// kind reported. The authority, settling and lost/live rules are every fed model's
// (fed_aircraft.h).
#pragma once

#include "core/file_handle.h"
#include "core/tokens.h"
#include "sim/fed_aircraft.h"
#include "sim/feed_source.h"
#include "sim/xplane_packets.h"
#include "sim/xplane_settings.h"

#include <netinet/in.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace host {

class XPlaneAircraft final : public FedAircraft {
public:
    static constexpr uint16_t kDefaultPort = 49000;
    static constexpr double kRenewSeconds = 1;   // silence after which the panel subscribes again
    static constexpr int32_t kAnswersPerSecond = 20;

    // X-Plane receives at address:port; the panel's answers come to a port of its own. With
    // `find_by_beacon`, the X-Plane the beacon names (settings.beacon) replaces address:port.
    XPlaneAircraft(const std::string &address, uint16_t port, std::function<void(const std::string &)> warn,
                   XPlaneSettings settings = XPlaneSettings(), bool find_by_beacon = false);
    ~XPlaneAircraft() override;  // ends the subscriptions
    XPlaneAircraft(const XPlaneAircraft &) = delete;
    XPlaneAircraft &operator=(const XPlaneAircraft &) = delete;

    const char *name() const override { return "xplane"; }
    std::span<const uint32_t> fed_tokens() const override;
    std::span<const SharedControl> commanded_controls() const override;
    uint64_t accepted() const override { return accepted_; }
    uint64_t dropped_total() const override;
    const FeedSource &source() const override { return source_; }
    uint64_t dropped(xplane::AnswerFault fault) const { return dropped_[size_t(fault)]; }
    uint64_t subscriptions_sent() const { return subscriptions_sent_; }  // rounds of RREF requests
    std::string xplane_address() const { return endpoint_name(xplane_); }  // where requests go
    const XPlaneSettings &settings() const { return settings_; }

    // X-Plane's ignition key (0 off, 1 left, 2 right, 3 both, 4 starting) and the built-in
    // model's magneto switch (0 off, 1 right, 2 left, 3 both), each way.
    static int magnetos_from_ignition(double key);
    static int ignition_from_magnetos(bool left, bool right);

private:
    bool receive() override;
    std::optional<double> shown(SharedControl control) const override;
    void publish(TokenStore &tokens) const override;
    void write(SharedControl control, double position) override;
    double resolution(SharedControl control) const override;
    void command(const ControlPositions &panel) override;
    std::span<const SharedControl> settled_at_key_events() const override;  // the DREF writes
    std::string whereabouts() const override { return beacon_socket_ ? endpoint_name(xplane_) : ""; }

    void open_beacon();
    void hear_beacons();
    void follow(const sockaddr_in &xplane, const xplane::Beacon &beacon);
    void read_answers();
    void subscribe(int32_t frequency);
    void send(const std::string &packet);

    XPlaneSettings settings_;
    FileDescriptor socket_, beacon_socket_;
    sockaddr_in xplane_{};
    std::string other_beacon_;  // the last other X-Plane heard while the followed one answers
    std::function<void(const std::string &)> warn_;
    FeedSource source_;
    std::array<float, kXPlaneDatarefs> value_{};
    std::array<bool, kXPlaneDatarefs> has_{};
    uint64_t answer_frame_ = 0, subscribed_frame_ = 0;
    bool answered_ = false;
    uint64_t subscriptions_sent_ = 0, accepted_ = 0;
    std::array<uint64_t, size_t(xplane::AnswerFault::kCount)> dropped_{};
};

// The model a name "xplane[:[ADDRESS:]PORT]" (or "xplane:ADDRESS") asks for, with the user's
// settings (XPlaneSettings::user_settings()); bare "xplane" finds X-Plane by its beacon. nullptr
// when the name is not such.
std::unique_ptr<AircraftModel> make_xplane_aircraft(const std::string &name, std::function<void(const std::string &)> warn);

}  // namespace host
