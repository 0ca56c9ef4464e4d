// fake_xplane.h - a stand-in X-Plane for the tests, written from X-Plane's description of its UDP
// interface and not from the panel's code: it decodes the requests byte by byte (little-endian
// numbers, NUL-padded paths of a fixed length), keeps the RREF subscriptions of each sender,
// answers them with "RREF," and (index, float) pairs, takes DREF writes into its datarefs and
// CMND commands into its list, sends its beacon (BECN) where it is told, and forgets every
// subscription when it restarts, as X-Plane does. A request whose layout is not the documented
// one is listed in `layout_errors` and otherwise ignored.
#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

class FakeXPlane {
public:
    struct Subscription {
        std::string path;
        int32_t frequency;
    };

    // Receives on 127.0.0.1:port (0: a port the system picks).
    explicit FakeXPlane(uint16_t port = 0) : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    }
    ~FakeXPlane() { ::close(socket_); }

    std::map<std::string, float> datarefs;
    // Per subscriber ("127.0.0.1:port"), index -> subscription.
    std::map<std::string, std::map<int32_t, Subscription>> subscriptions;
    std::vector<std::pair<std::string, float>> writes;  // DREFs taken, in order
    std::vector<std::string> layout_errors;
    std::vector<std::string> commands;                  // CMNDs taken, in order
    int requests = 0;  // RREF requests taken

    // Takes every request that has arrived.
    void poll() {
        unsigned char b[2048];
        for (;;) {
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const ssize_t n = ::recvfrom(socket_, b, sizeof b, 0, reinterpret_cast<sockaddr *>(&from), &size);
            if (n < 0) return;
            const std::string who = name(from);
            senders_[who] = from;
            last_sender_ = who;
            if (n >= 5 && std::memcmp(b, "RREF\0", 5) == 0) {
                if (n != 413) {
                    layout_errors.push_back("RREF of " + std::to_string(n) + " bytes, not 413");
                    continue;
                }
                const int32_t frequency = int32_t(le32(b + 5)), index = int32_t(le32(b + 9));
                std::string path;
                if (!padded_path(b + 13, 400, path)) continue;
                ++requests;
                if (frequency == 0) subscriptions[who].erase(index);
                else subscriptions[who][index] = {path, frequency};
            } else if (n >= 5 && std::memcmp(b, "DREF\0", 5) == 0) {
                if (n != 509) {
                    layout_errors.push_back("DREF of " + std::to_string(n) + " bytes, not 509");
                    continue;
                }
                const uint32_t bits = le32(b + 5);
                float value;
                std::memcpy(&value, &bits, 4);
                std::string path;
                if (!padded_path(b + 9, 500, path)) continue;
                datarefs[path] = value;
                writes.emplace_back(path, value);
            } else if (n >= 5 && std::memcmp(b, "CMND\0", 5) == 0) {
                // The command's path fills the rest of the datagram.
                const std::string path(reinterpret_cast<const char *>(b + 5), size_t(n - 5));
                if (path.empty() || path.find('\0') != std::string::npos) layout_errors.push_back("a CMND path that is empty or has a NUL");
                else commands.push_back(path);
            } else {
                layout_errors.push_back("a datagram of " + std::to_string(n) + " bytes with an unknown header");
            }
        }
    }

    // One answer to each subscriber: "RREF," then its subscriptions' (index, value) pairs.
    void answer() {
        for (const auto &[who, subs] : subscriptions) {
            if (subs.empty()) continue;
            std::string out("RREF,", 5);
            for (const auto &[index, s] : subs) {
                put32(out, uint32_t(index));
                uint32_t bits;
                const float v = datarefs[s.path];
                std::memcpy(&bits, &v, 4);
                put32(out, bits);
            }
            send_to(who, out);
        }
    }

    // Any bytes to a sender seen (for malformed answers).
    void send_to(const std::string &who, const std::string &bytes) {
        const sockaddr_in &a = senders_.at(who);
        ::sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    }
    // The panel: the last sender heard.
    std::string subscriber() const { return last_sender_; }

    // X-Plane's beacon: "BECN\0", uint8 major 1, uint8 minor 2, int32 application (1 X-Plane,
    // 2 Plane Maker), int32 version, uint32 role (1 master, 2 external visual, 3 instructor),
    // uint16 receiving port, char[500] computer name (NUL-terminated), uint16 its other port.
    static std::string beacon_bytes(uint16_t port, uint32_t role = 1, int32_t application = 1,
                                    const std::string &computer = "stand-in") {
        std::string out("BECN\0", 5);
        out += char(1);
        out += char(2);
        put32(out, uint32_t(application));
        put32(out, 120301);
        put32(out, role);
        out += char(port & 0xFF);
        out += char(port >> 8);
        out += computer;
        out.append(500 - computer.size(), '\0');
        out += char(0x8A);  // 49010
        out += char(0xBF);
        return out;
    }
    uint16_t port() const {
        sockaddr_in own{};
        socklen_t size = sizeof own;
        ::getsockname(socket_, reinterpret_cast<sockaddr *>(&own), &size);
        return ntohs(own.sin_port);
    }
    // Sends its beacon, naming its own receiving port, to 127.0.0.1:to.
    void send_beacon(uint16_t to, uint32_t role = 1, int32_t application = 1) {
        send_to_port(to, beacon_bytes(port(), role, application));
    }
    void send_to_port(uint16_t to, const std::string &bytes) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(to);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    }

    // X-Plane quit and started again: it knows no subscription.
    void restart() { subscriptions.clear(); }

    static void put32(std::string &out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
    }

private:
    static uint32_t le32(const unsigned char *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
    static std::string name(const sockaddr_in &a) {
        char ip[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, &a.sin_addr, ip, sizeof ip);
        return std::string(ip) + ":" + std::to_string(ntohs(a.sin_port));
    }
    // A path field: the text, then NULs to its end (at least one).
    bool padded_path(const unsigned char *p, size_t bytes, std::string &path) {
        size_t end = 0;
        while (end < bytes && p[end] != 0) ++end;
        for (size_t i = end; i < bytes; ++i)
            if (p[i] != 0) {
                layout_errors.push_back("a path not padded with NULs");
                return false;
            }
        if (end == 0 || end == bytes) {
            layout_errors.push_back(end == 0 ? "an empty path" : "a path with no NUL after it");
            return false;
        }
        path.assign(reinterpret_cast<const char *>(p), end);
        return true;
    }

    int socket_;
    std::map<std::string, sockaddr_in> senders_;
    std::string last_sender_;
};
