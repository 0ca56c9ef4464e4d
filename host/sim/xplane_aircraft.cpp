#include "sim/xplane_aircraft.h"

#include "core/host_error.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

constexpr size_t kMaxDatagram = 2048;  // an answer to every subscription is 5 + 11 x 8 bytes
constexpr int kMaxPerReceive = 2000;   // datagrams read in one frame, so a flood cannot stall it

// The tokens the answers supply; the rest stay the built-in model's.
constexpr uint32_t kFedTokens[] = {
    token::kIndicatedAirspeed, token::kVerticalSpeed, token::kTurnRate,        token::kIndicatedAltitude,
    token::kPitch,             token::kBank,          token::kMagneticHeading, token::kGyroHeading,
    token::kEngineRpm,         token::kManifoldPressure, token::kEngineHeat,   token::kFuelPressure};

constexpr SharedControl kCommanded[] = {SharedControl::Throttle, SharedControl::Magnetos, SharedControl::Starter};
constexpr SharedControl kWritten[] = {SharedControl::Throttle, SharedControl::Magnetos};  // by DREF
constexpr int kMaxBeaconsPerFrame = 64;

double clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

int XPlaneAircraft::magnetos_from_ignition(double key) {
    const int k = int(std::lround(key));
    if (k <= 0) return 0;
    if (k >= 3) return 3;  // both, or both while the starter turns
    return k == 1 ? 2 : 1;
}

int XPlaneAircraft::ignition_from_magnetos(bool left, bool right) { return (left ? 1 : 0) + (right ? 2 : 0); }

namespace {

sockaddr_in receiving_address(const std::string &address, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1)
        throw HostError("xplane: '" + address + "' is not an IPv4 address");
    return a;
}

sockaddr_in any_port_of(sockaddr_in a) {
    a.sin_port = 0;
    return a;
}

}  // namespace

XPlaneAircraft::XPlaneAircraft(const std::string &address, uint16_t port, std::function<void(const std::string &)> warn,
                               XPlaneSettings settings, bool find_by_beacon)
    : FedAircraft("X-Plane", "answers"), settings_(std::move(settings)), xplane_(receiving_address(address, port)),
      warn_(std::move(warn)),
      source_("xplane", any_port_of(xplane_), kHoldSeconds, warn_) {  // answers from X-Plane's address only
    socket_.reset(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket_) throw HostError(std::string("xplane: no socket: ") + std::strerror(errno));
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(socket_.get(), reinterpret_cast<sockaddr *>(&local), sizeof local) != 0)
        throw HostError(std::string("xplane: cannot open a port for X-Plane's answers: ") + std::strerror(errno));
    if (find_by_beacon) open_beacon();
}

// Listens where the settings say X-Plane's beacon is heard: a multicast group is joined (on any
// interface), another address listened on as it is. Without it the panel asks its first guess.
void XPlaneAircraft::open_beacon() {
    const sockaddr_in &at = settings_.beacon;
    auto give_up = [this, &at](const char *what) {
        warn_("xplane: no beacon heard at " + endpoint_name(at) + " (" + what + ": " + std::strerror(errno) +
              "); the panel asks " + endpoint_name(xplane_));
        beacon_socket_.reset(-1);
    };
    beacon_socket_.reset(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!beacon_socket_) return give_up("no socket");
    const int on = 1;
    ::setsockopt(beacon_socket_.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);  // other listeners on this machine
    if (::bind(beacon_socket_.get(), reinterpret_cast<const sockaddr *>(&at), sizeof at) != 0) return give_up("cannot listen");
    if (IN_MULTICAST(ntohl(at.sin_addr.s_addr))) {
        ip_mreq group{};
        group.imr_multiaddr = at.sin_addr;
        group.imr_interface.s_addr = htonl(INADDR_ANY);
        if (::setsockopt(beacon_socket_.get(), IPPROTO_IP, IP_ADD_MEMBERSHIP, &group, sizeof group) != 0)
            return give_up("cannot join the group");
    }
}

// The beacons that came: the X-Plane one names is followed unless the followed one answers.
void XPlaneAircraft::hear_beacons() {
    if (!beacon_socket_) return;
    char buffer[kMaxDatagram];
    for (int n = 0; n < kMaxBeaconsPerFrame; ++n) {
        sockaddr_in from{};
        socklen_t from_size = sizeof from;
        const ssize_t got = ::recvfrom(beacon_socket_.get(), buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &from_size);
        if (got < 0) break;
        const std::optional<xplane::Beacon> beacon = xplane::parse_beacon(buffer, size_t(got));
        if (!beacon || !beacon->flying_xplane()) continue;
        sockaddr_in named = from;
        named.sin_port = htons(beacon->port);
        if (named.sin_addr.s_addr == xplane_.sin_addr.s_addr && named.sin_port == xplane_.sin_port) continue;
        if (link() != Link::Live) {
            follow(named, *beacon);
        } else if (endpoint_name(named) != other_beacon_) {
            other_beacon_ = endpoint_name(named);
            warn_("xplane: X-Plane on '" + beacon->computer + "' (" + other_beacon_ + ") sends its beacon too; the panel stays with " +
                  endpoint_name(xplane_) + " while it answers");
        }
    }
}

void XPlaneAircraft::follow(const sockaddr_in &xplane, const xplane::Beacon &beacon) {
    if (subscriptions_sent_ > 0) subscribe(0);  // the one left behind stops answering
    xplane_ = xplane;
    source_ = FeedSource("xplane", any_port_of(xplane_), kHoldSeconds, warn_);
    other_beacon_.clear();
    warn_("xplane: following X-Plane " + std::to_string(beacon.version) + " on '" + beacon.computer + "' at " +
          endpoint_name(xplane_) + " (its beacon)");
    subscribe(kAnswersPerSecond);
}

XPlaneAircraft::~XPlaneAircraft() { subscribe(0); }

std::span<const uint32_t> XPlaneAircraft::fed_tokens() const { return kFedTokens; }
std::span<const SharedControl> XPlaneAircraft::commanded_controls() const { return kCommanded; }
std::span<const SharedControl> XPlaneAircraft::settled_at_key_events() const { return kWritten; }

void XPlaneAircraft::send(const std::string &packet) {
    ::sendto(socket_.get(), packet.data(), packet.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr *>(&xplane_),
             sizeof xplane_);
}

void XPlaneAircraft::subscribe(int32_t frequency) {
    for (size_t i = 0; i < kXPlaneDatarefs; ++i)
        if (!settings_.datarefs[i].empty()) send(xplane::rref_request(frequency, int32_t(i), settings_.datarefs[i]));
    if (frequency > 0) ++subscriptions_sent_;
    subscribed_frame_ = frame();
}

uint64_t XPlaneAircraft::dropped_total() const {
    uint64_t n = 0;
    for (uint64_t d : dropped_) n += d;
    return n;
}

void XPlaneAircraft::read_answers() {
    char buffer[kMaxDatagram];
    for (int n = 0; n < kMaxPerReceive; ++n) {
        sockaddr_in from{};
        socklen_t from_size = sizeof from;
        const ssize_t got = ::recvfrom(socket_.get(), buffer, sizeof buffer, MSG_TRUNC, reinterpret_cast<sockaddr *>(&from), &from_size);
        if (got < 0) break;
        if (!source_.may_take(from, now())) continue;
        xplane::AnswerFault fault{};
        // A datagram longer than the buffer is no answer to the panel's subscriptions.
        const auto values = size_t(got) > sizeof buffer
                                ? std::nullopt
                                : xplane::parse_rref_answer(buffer, size_t(got), int32_t(kXPlaneDatarefs), fault);
        if (size_t(got) > sizeof buffer) fault = xplane::AnswerFault::BadLength;
        if (!values) {
            if (dropped_[size_t(fault)]++ == 0)
                warn_(std::string("xplane: dropped an answer that is ") + xplane::answer_fault_name(fault) +
                      " (further ones of this kind are counted, not reported)");
            continue;
        }
        source_.taken(from, now());
        for (const xplane::RrefValue &v : *values) {
            value_[size_t(v.index)] = v.value;
            has_[size_t(v.index)] = true;
        }
        ++accepted_;
        answered_ = true;
        answer_frame_ = frame();
    }
}

// Reads the answers; subscribes at the start, and again while they stay away.
bool XPlaneAircraft::receive() {
    const uint64_t accepted_before = accepted_;
    hear_beacons();
    read_answers();
    const uint64_t renew = uint64_t(kRenewSeconds * SimClock::kFramesPerSecond);
    const bool silent = !answered_ || frame() - answer_frame_ >= renew;
    if (subscriptions_sent_ == 0 || (silent && frame() - subscribed_frame_ >= renew)) subscribe(kAnswersPerSecond);
    return accepted_ != accepted_before;
}

// The fed tokens, in the units the modules read (the FlightGear link's conversions); a dataref
// not answered yet leaves its tokens at rest.
void XPlaneAircraft::publish(TokenStore &t) const {
    for (uint32_t token : kFedTokens) t.update(token, at_rest().get(token));
    auto have = [this](XPlaneDataref d) { return has_[size_t(d)]; };
    auto get = [this](XPlaneDataref d) { return double(value_[size_t(d)]); };
    using D = XPlaneDataref;
    if (have(D::Airspeed)) t.update(token::kIndicatedAirspeed, get(D::Airspeed));
    if (have(D::VerticalSpeed)) t.update(token::kVerticalSpeed, get(D::VerticalSpeed) * 0.00508 * 256);  // m/s x 256
    if (have(D::TurnRate)) t.update(token::kTurnRate, clamp(get(D::TurnRate) * 250, -1000, 1000));  // 3 deg/s is 750
    if (have(D::Altitude)) t.update(token::kIndicatedAltitude, get(D::Altitude) * 0.3048);
    if (have(D::Pitch)) t.update(token::kPitch, get(D::Pitch));
    if (have(D::Roll)) t.update(token::kBank, std::fmod(std::fmod(get(D::Roll), 360) + 360, 360));
    if (have(D::Heading)) {
        const double heading = std::fmod(std::fmod(get(D::Heading), 360) + 360, 360);
        t.update(token::kMagneticHeading, heading);
        t.update(token::kGyroHeading, heading);
    }
    const double rpm = have(D::Rpm) ? std::max(0.0, get(D::Rpm)) : 0;
    if (have(D::Rpm)) {
        t.update(token::kEngineRpm, rpm);
        t.update(token::kFuelPressure, rpm > 300 ? 0.3 / 0.0004882 : 0);  // the pump runs with the engine
    }
    if (have(D::Manifold)) {
        const double manifold_mm = get(D::Manifold) * 25.4;
        t.update(token::kManifoldPressure, manifold_mm / 0.359144);
        // The engine's heat for the module's thermal model, by the built-in model's rule.
        const double boost = clamp((manifold_mm - 300) / 750, 0, 1);
        t.update(token::kEngineHeat, 450 * 1000 * (0.04 + 0.96 * boost) * std::min(rpm, 2200.0) / 2200);
    }
}

std::optional<double> XPlaneAircraft::shown(SharedControl control) const {
    auto answered = [this](XPlaneDataref d) { return has_[size_t(d)] ? std::optional<double>(value_[size_t(d)]) : std::nullopt; };
    if (control == SharedControl::Throttle) return answered(XPlaneDataref::Throttle);
    if (control == SharedControl::Magnetos) {
        const std::optional<double> key = answered(XPlaneDataref::Ignition);
        return key ? std::optional<double>(magnetos_from_ignition(*key)) : std::nullopt;
    }
    return std::nullopt;
}

double XPlaneAircraft::resolution(SharedControl control) const {
    return control == SharedControl::Magnetos ? 0.5 : 0.001;
}

void XPlaneAircraft::write(SharedControl control, double position) {
    const std::string &throttle = settings_.dataref(XPlaneDataref::Throttle);
    const std::string &ignition = settings_.dataref(XPlaneDataref::Ignition);
    if (control == SharedControl::Throttle && !throttle.empty()) {
        send(xplane::dref_write(float(position), throttle));
    } else if (control == SharedControl::Magnetos && !ignition.empty()) {
        const int magnetos = int(std::lround(position));
        const int key = ignition_from_magnetos(magnetos & 2, magnetos & 1);
        send(xplane::dref_write(float(key), ignition));
    }
}

// The throttle and ignition settle by DREF; the starter is X-Plane's command, which runs once
// a datagram: sent every frame while the panel's starter turns.
void XPlaneAircraft::command(const ControlPositions &panel) {
    settle(panel, kWritten);
    if (taken(SharedControl::Starter) && panel[size_t(SharedControl::Starter)] == 1 && !settings_.starter.empty())
        send(xplane::command_once(settings_.starter));
}

std::unique_ptr<AircraftModel> make_xplane_aircraft(const std::string &name, std::function<void(const std::string &)> warn) {
    const std::string prefix = "xplane";
    if (name.compare(0, prefix.size(), prefix) != 0) return nullptr;
    std::string rest = name.substr(prefix.size());
    std::string address = "127.0.0.1";
    long port = XPlaneAircraft::kDefaultPort;
    if (!rest.empty()) {
        if (rest[0] != ':') return nullptr;
        rest.erase(0, 1);
        const size_t colon = rest.rfind(':');
        const bool digits = !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos;
        if (colon != std::string::npos) {
            address = rest.substr(0, colon);
            rest.erase(0, colon + 1);
        } else if (!digits) {
            address = rest;  // "xplane:ADDRESS": its default port
            rest = std::to_string(XPlaneAircraft::kDefaultPort);
        }
        char *end = nullptr;
        port = std::strtol(rest.c_str(), &end, 10);
        if (rest.empty() || *end != '\0' || port < 1 || port > 65535)
            throw HostError("xplane: '" + rest + "' is not a port (1 to 65535; X-Plane's own is 49000)");
    }
    // No address given: the X-Plane that sends its beacon, 127.0.0.1:49000 until one does.
    const bool find_by_beacon = name == prefix;
    return std::make_unique<XPlaneAircraft>(address, uint16_t(port), std::move(warn), XPlaneSettings::user_settings(),
                                            find_by_beacon);
}

}  // namespace host
