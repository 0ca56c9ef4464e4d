// property_socket.h - a WebSocket client on a thread of its own, for FlightGear's property
// WebSocket: text messages both ways, and the connection made again whenever it is lost.
//
// The panel's thread never waits on the network: take() and send() only move messages between
// it and the socket's thread under a lock held for a copy. The socket's thread connects to
// HOST:PORT, upgrades PATH, then reads and writes until the connection fails or closes; then it
// tries again every second. Each connection made is an event in the stream take() returns, before
// that connection's messages, so the panel knows to ask for everything again (FlightGear
// restarted forgets a connection's listeners). What is sent while no connection is open is
// dropped; so is what would make the queue to FlightGear longer than kMostQueued (a FlightGear
// that stopped reading).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class PropertySocket {
public:
    static constexpr size_t kMostQueued = 4096;     // messages waiting to be written
    static constexpr size_t kLargestMessage = 1 << 16;  // bytes: a property message is some 150

    struct Event {
        enum Kind { Connected, Message, Closed } kind;
        std::string text;  // Message: the text; Closed: why
    };

    PropertySocket(std::string host, uint16_t port, std::string path);
    ~PropertySocket();
    PropertySocket(const PropertySocket &) = delete;
    PropertySocket &operator=(const PropertySocket &) = delete;

    // What happened since the last call, in order.
    std::vector<Event> take();
    void send(std::string text);

    // Counts for tests: messages handed to send() and queued, and messages received, on the
    // present connection (from 0 at each connection made); connections made; messages dropped
    // (sent while no connection was open, beyond kMostQueued, or queued when one closed).
    uint64_t queued() const;
    uint64_t received() const;
    uint64_t connections() const;
    uint64_t dropped() const;
    // The address, "HOST:PORT".
    const std::string &address() const;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace host
