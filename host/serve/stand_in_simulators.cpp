#include "serve/stand_in_simulators.h"

#include "core/host_error.h"
#include "sim/xplane_aircraft.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace host {

double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

namespace {

double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

sockaddr_in loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A UDP socket bound to 127.0.0.1:port (0: any free port; none when that port is taken), its
// receives stamped by the kernel and bounded to `wait_us`, so that a reading thread sees when to
// stop.
FileDescriptor udp_socket(uint16_t port, long wait_us = 100000) {
    FileDescriptor s(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!s) throw HostError(std::string("bench: no UDP socket: ") + std::strerror(errno));
    sockaddr_in a = loopback(port);
    if (::bind(s.get(), reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) return FileDescriptor();
    int on = 1;
    ::setsockopt(s.get(), SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    timeval wait{0, wait_us};
    ::setsockopt(s.get(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return s;
}

uint16_t port_of(const FileDescriptor &s) {
    sockaddr_in a{};
    socklen_t size = sizeof a;
    ::getsockname(s.get(), reinterpret_cast<sockaddr *>(&a), &size);
    return ntohs(a.sin_port);
}

// One datagram and when it arrived (the kernel's stamp, wall clock); nothing after the socket's
// wait.
struct Arrival {
    std::string bytes;
    double at = 0;
    sockaddr_in from{};
};
std::optional<Arrival> receive(const FileDescriptor &s) {
    char data[2048], control[256];
    Arrival a;
    iovec io{data, sizeof data};
    msghdr m{};
    m.msg_name = &a.from;
    m.msg_namelen = sizeof a.from;
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    ssize_t n = ::recvmsg(s.get(), &m, 0);
    if (n < 0) return std::nullopt;
    a.bytes.assign(data, size_t(n));
    a.at = wall_seconds();
    for (cmsghdr *c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
            timespec t;
            std::memcpy(&t, CMSG_DATA(c), sizeof t);
            a.at = double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
        }
    return a;
}

}  // namespace

StandInFlightGear::StandInFlightGear(double airspeed) : feed_(udp_socket(0)), airspeed_(airspeed), start_(steady_seconds()) {
    // The panel listens on a port and sends its commands to the port after it.
    for (int tries = 0; tries < 50 && !panel_port_; ++tries) {
        commands_ = udp_socket(0);
        const uint16_t port = commands_ ? port_of(commands_) : 0;
        if (port > 1024 && udp_socket(uint16_t(port - 1))) panel_port_ = uint16_t(port - 1);
    }
    if (!feed_ || !panel_port_) throw HostError("bench: no two free UDP ports side by side on 127.0.0.1");
}

StandInFlightGear::~StandInFlightGear() {
    stop_ = true;
    if (feeding_.joinable()) feeding_.join();
    if (reading_.joinable()) reading_.join();
}

void StandInFlightGear::start() {
    feeding_ = std::thread([this] {
        while (!stop_) {
            send_feed();
            std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 18));
        }
    });
    reading_ = std::thread([this] { read_commands(); });
}

void StandInFlightGear::set_airspeed(double knots) {
    {
        std::lock_guard lock(m_);
        airspeed_ = knots;
    }
    send_feed();
}

double StandInFlightGear::command_after(SwitchName which, double since, double wait) {
    std::unique_lock lock(m_);
    double found = 0;
    const Switch &s = switches_[which];
    cv_.wait_for(lock, std::chrono::duration<double>(wait), [&] {
        for (double t : s.flipped)
            if (t > since) return (found = t) > 0;
        return false;
    });
    return found;
}

void StandInFlightGear::send_feed() {
    char line[512];
    {
        std::lock_guard lock(m_);
        // FlightGear's time, never the same twice: the flight fields, then the control positions.
        clock_ = std::max(clock_ + 0.001, steady_seconds() - start_ + 100);
        std::snprintf(line, sizeof line,
                      "%.3f,%.3f,1000.00,0.00,0.00,0.00,0.00,90.00,0.000,0.000,1.000,0.0,29.92,60.0,0.0,60.0,"
                      "20.00,0.000,0.000,29.920,"
                      "%u,0.000,1.000,1.000,0,0,0,0,0,0,0.000,0.000,0.000,0.000,0.000,0.000,0,0,0,%d,90.00,%d,1,1\n",
                      clock_, airspeed_, read_line_, switches_[PitotHeat].on ? 1 : 0, switches_[Battery].on ? 1 : 0);
    }
    sockaddr_in to = loopback(panel_port_);
    ::sendto(feed_.get(), line, std::strlen(line), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
}

void StandInFlightGear::read_commands() {
    while (!stop_) {
        std::optional<Arrival> a = receive(commands_);
        if (!a) continue;
        std::vector<std::string> fields;
        std::stringstream in(a->bytes);
        for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
        if (fields.size() < 24) continue;
        std::lock_guard lock(m_);
        read_line_ = unsigned(std::strtoul(fields[0].c_str(), nullptr, 10));
        for (Switch &s : switches_)
            if (std::atoi(fields[s.field].c_str()) != 0) {  // a relative switch: a flip
                s.on = !s.on;
                s.flipped.push_back(a->at);
                if (s.flipped.size() > 64) s.flipped.pop_front();
                cv_.notify_all();
            }
    }
}

StandInXPlane::StandInXPlane(double airspeed) : socket_(udp_socket(0, 5000)), airspeed_(float(airspeed)) {
    if (!socket_) throw HostError("bench: no free UDP port on 127.0.0.1");
}

StandInXPlane::~StandInXPlane() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

uint16_t StandInXPlane::port() const { return port_of(socket_); }

void StandInXPlane::start() {
    thread_ = std::thread([this] {
        double next = steady_seconds();
        while (!stop_) {
            if (std::optional<Arrival> a = receive(socket_); a && a->bytes.rfind("RREF", 0) == 0) {
                std::lock_guard lock(m_);
                panel_ = a->from;
            }
            if (steady_seconds() >= next) {
                answer();
                next += 1.0 / XPlaneAircraft::kAnswersPerSecond;
            }
        }
    });
}

void StandInXPlane::set_airspeed(double knots) {
    {
        std::lock_guard lock(m_);
        airspeed_ = float(knots);
    }
    answer();
}

void StandInXPlane::answer() {
    std::string packet = "RREF,";
    std::optional<sockaddr_in> to;
    {
        std::lock_guard lock(m_);
        to = panel_;
        // The subscriptions' order (XPlaneDataref): the airspeed, the altitude, the heading, the
        // rest at rest and the manifold at the air's pressure.
        const float values[kXPlaneDatarefs] = {airspeed_, 1000, 90, 0, 0, 0, 0, 0, 29.92f, 0, 0};
        for (size_t i = 0; i < kXPlaneDatarefs; ++i) {
            const int32_t index = int32_t(i);  // little-endian on this machine, as X-Plane sends
            packet.append(reinterpret_cast<const char *>(&index), 4);
            packet.append(reinterpret_cast<const char *>(&values[i]), 4);
        }
    }
    if (to) ::sendto(socket_.get(), packet.data(), packet.size(), 0, reinterpret_cast<sockaddr *>(&*to), sizeof *to);
}

}  // namespace host
