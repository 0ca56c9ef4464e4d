// web_options.h - how the web server is set up (web_server.h): its options, the addresses that
// need no access code, fresh access codes, and the limits it keeps whatever the options.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace host {

struct WebServerOptions {
    std::string address = "127.0.0.1";
    unsigned short port = 8018;   // 0: any free port (see WebServer::port)
    std::string access_code;      // empty: none asked (loopback only)
    // A request not read or answered in this time is dropped with its connection.
    std::chrono::milliseconds request_timeout{10000};
    // A WebSocket that has not said hello by then is closed (a page says it at once).
    std::chrono::milliseconds hello_timeout{5000};
};

// Whether an address (as given on the command line) is a loopback address.
bool is_loopback_address(const std::string &address);

// A fresh access code, eight digits in two groups ("4821-0937").
std::string make_access_code();

// What the server allows, whatever the options.
struct WebLimits {
    static constexpr size_t kMaxMessageBytes = 512;
    static constexpr double kMessagesPerSecond = 60, kMessageBurst = 120;
    // HTTP connections and WebSockets yet to say hello, at once (clients apart)
    static constexpr int kMaxConnections = 64;
};

}  // namespace host
