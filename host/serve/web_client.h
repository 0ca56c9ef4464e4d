// web_client.h - a WebSocket client of the served panel, for the bench, the soak and tests:
// what a page does, without a browser (Boost.Beast, one thread, every wait bounded).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace host {

class PanelClient {
public:
    struct Options {
        std::string origin;        // sent when not empty
        std::string source;        // the address to connect from (any of 127.0.0.0/8), when not empty
        int receive_buffer = 0;    // the socket's receive buffer in bytes, when not 0 (a client that stalls)
    };
    // Connects to 127.0.0.1:port and upgrades /ws; throws HostError when refused (the HTTP
    // status in the message).
    explicit PanelClient(unsigned short port, const std::string &origin = "");
    PanelClient(unsigned short port, const Options &options);
    ~PanelClient();
    PanelClient(const PanelClient &) = delete;
    PanelClient &operator=(const PanelClient &) = delete;

    void send(const std::string &text);
    void send_binary(const std::string &bytes);
    struct Message {
        bool binary = false;
        std::string bytes;
    };
    // The next message, or none when none came within `wait` or the server closed (then
    // close_reason() says why).
    std::optional<Message> read(std::chrono::milliseconds wait);
    bool open() const;
    std::string close_reason() const;
    // Drops the connection without a closing handshake, as a device that vanishes does.
    void vanish();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
