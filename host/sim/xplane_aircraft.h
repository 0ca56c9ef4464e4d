// xplane_aircraft.h - `aircraft xplane`: X-Plane flies, the panel shows it.
//
// The panel subscribes (RREF) to the datarefs it reads, at X-Plane's receiving address, and
// turns the answers into the tokens the modules read; the throttle and the magnetos go back as
// DREF writes. What X-Plane's answers do not carry the built-in model supplies, as for the
// FlightGear link. While no answer arrives the fed tokens hold their last values for two seconds,
// then show the aircraft at rest on the ground. X-Plane forgets its subscriptions when it
// restarts: while answers stay away the panel subscribes again once a second.
//
// The same authority rules as the FlightGear link: on connecting the panel takes X-Plane's
// throttle and ignition as its own, and writes a control only once the pilot moves it on the
// panel (or every one from the start after take_all_controls()); the first frame after
// connecting is the gauges' own. A written control is written again while X-Plane's answers
// show another position, twice a second at most, so a lost write is made good. Answers from
// another address than X-Plane's are counted and dropped (FeedSource); malformed ones are
// counted by kind and dropped, the first of each kind reported.
#pragma once

#include "core/file_handle.h"
#include "core/tokens.h"
#include "sim/default_aircraft.h"
#include "sim/feed_source.h"
#include "sim/xplane_packets.h"

#include <netinet/in.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace host {

// The datarefs the panel subscribes to; each one's subscription index is its number here.
enum class XPlaneDataref {
    Airspeed, Altitude, Heading, Pitch, Roll, TurnRate, VerticalSpeed, Rpm, Manifold, Throttle, Ignition, kCount
};
inline constexpr size_t kXPlaneDatarefs = size_t(XPlaneDataref::kCount);
struct XPlaneDatarefInfo {
    const char *path;
    const char *unit;
};
const XPlaneDatarefInfo &xplane_dataref(XPlaneDataref dataref);

class XPlaneAircraft final : public AircraftModel {
public:
    static constexpr uint16_t kDefaultPort = 49000;
    static constexpr double kHoldSeconds = 2;
    static constexpr double kRenewSeconds = 1;   // silence after which the panel subscribes again
    static constexpr int32_t kAnswersPerSecond = 20;

    // X-Plane receives at address:port; the panel's answers come to a port of its own.
    XPlaneAircraft(const std::string &address, uint16_t port, std::function<void(const std::string &)> warn);
    ~XPlaneAircraft() override;  // ends the subscriptions
    XPlaneAircraft(const XPlaneAircraft &) = delete;
    XPlaneAircraft &operator=(const XPlaneAircraft &) = delete;

    const char *name() const override { return "xplane"; }
    void step(TokenStore &tokens) override;
    void key_event(TokenStore &tokens, uint32_t event, uint32_t argument) override;
    bool set_control(Control control, double value) override { return inner_.set_control(control, value); }
    double control(Control control) const override { return inner_.control(control); }
    std::string status() const override;

    enum class Link { Waiting, Live, Lost };
    Link link() const;
    void take_all_controls() { throttle_.taken = ignition_.taken = true; }
    bool throttle_taken() const { return throttle_.taken; }
    bool ignition_taken() const { return ignition_.taken; }
    uint64_t dropped(xplane::AnswerFault fault) const { return dropped_[size_t(fault)]; }
    uint64_t dropped_total() const;
    uint64_t subscriptions_sent() const { return subscriptions_sent_; }  // rounds of RREF requests
    const FeedSource &source() const { return source_; }

    // X-Plane's ignition key (0 off, 1 left, 2 right, 3 both, 4 starting) and the built-in
    // model's magneto switch (0 off, 1 right, 2 left, 3 both), each way.
    static int magnetos_from_ignition(double key);
    static int ignition_from_magnetos(bool left, bool right);

private:
    // A control the panel may write: its dataref, whether the panel commands it, what was
    // last written and when.
    struct Written {
        XPlaneDataref dataref;
        double resolution;
        bool taken = false;
        double sent = -1;
        uint64_t sent_frame = 0;
    };
    void receive();
    void subscribe(int32_t frequency);
    void send(const std::string &packet);
    void publish(TokenStore &tokens) const;
    void write(Written &control, double panel);
    double throttle_position(const TokenStore &tokens) const;
    int ignition_position(const TokenStore &tokens) const;
    double now() const;

    DefaultAircraft inner_;
    TokenStore at_rest_;
    FileDescriptor socket_;
    sockaddr_in xplane_{};
    std::function<void(const std::string &)> warn_;
    FeedSource source_;
    std::array<float, kXPlaneDatarefs> value_{};
    std::array<bool, kXPlaneDatarefs> has_{};
    uint64_t frame_ = 0, last_frame_ = 0, subscribed_frame_ = 0;
    bool answered_ = false, was_live_ = false, settling_ = false;
    uint64_t subscriptions_sent_ = 0, accepted_ = 0, rate_window_start_ = 0, rate_last_accepted_ = 0;
    double answers_per_second_ = 0;
    std::array<uint64_t, size_t(xplane::AnswerFault::kCount)> dropped_{};
    Written throttle_{XPlaneDataref::Throttle, 0.001};
    Written ignition_{XPlaneDataref::Ignition, 0.5};
    double left_throttle_ = -1;
    int left_ignition_ = -1;
};

// The model a name "xplane[:[ADDRESS:]PORT]" (or "xplane:ADDRESS") asks for; nullptr when the
// name is not such.
std::unique_ptr<AircraftModel> make_xplane_aircraft(const std::string &name, std::function<void(const std::string &)> warn);

}  // namespace host
