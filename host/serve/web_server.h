// web_server.h - the page and the WebSocket that serve a panel to browsers (Boost.Beast).
//
// One thread of its own runs every connection; the host thread never waits on it. HTTP: GET
// and HEAD of the page's files, built into the program and chosen from a fixed table (nothing
// a request names reaches the file system); other methods 405, unknown paths 404, a WebSocket
// upgrade anywhere but /ws 404, a plain request to /ws 426, headers past 8 kB 431, any body
// 413, a bad request 400 (so are two Host headers). WebSocket /ws: the Origin must be the page's
// own; the first message is hello, with the access code when one is set (wrong codes are
// limited by source, wrong_codes.h), and only then does the WebSocket take a client's place
// (past the client limit it is told why and closed); one that says no hello in time is closed.
// Messages are at most 512 bytes and at most 60 a second (a burst of 120). A client that goes
// quiet is dropped after 20 seconds of unanswered pings.
//
// Talking on the WebSocket, one text message a command:
//   client: hello [CODE] | watch ID | unwatch ID | toggle ID | press ID X Y | drag ID X Y |
//           release | hover ID X Y | wheel ID X Y N | sound on|off | ack  (X, Y in window
//           pixels; drag: where a held press has moved to; N: notches, up positive, at most 10;
//           ack after each picture drawn)
//   server: {"type":"windows",...} | {"type":"hover",...} | {"type":"refused","message":...}
//           | {"type":"error","message":...} | binary picture updates (picture_tiles.h)
//           | binary sound (served_sound.h), once asked for
#pragma once

#include "serve/serve_hub.h"
#include "serve/web_options.h"

#include <chrono>
#include <memory>
#include <string>

namespace host {

class WebServer {
public:
    // Listens at once; throws HostError naming the address when it cannot.
    WebServer(ServeHub &hub, const WebServerOptions &options);
    ~WebServer();
    WebServer(const WebServer &) = delete;
    WebServer &operator=(const WebServer &) = delete;

    unsigned short port() const;
    // What the server thread has done so far: pictures encoded and the time that took, bytes
    // written to WebSockets; the WebSocket sessions that still hold their buffers (a vanished
    // client's until its last read and write have failed), and their writes begun and not yet
    // done (a client that stopped reading holds one).
    struct Stats {
        uint64_t encodes = 0, encode_nanoseconds = 0, bytes_sent = 0;
        uint64_t sessions = 0, writes_waiting = 0;
        uint64_t messages_read = 0;  // every client's messages the server's thread has acted on
    };
    Stats stats() const;
    // Waits until at most `sessions` WebSocket sessions are left, or `wait` has passed; whether
    // they are.
    bool wait_for_sessions(uint64_t sessions, std::chrono::milliseconds wait) const;
    const std::string &url() const { return url_; }

    static constexpr size_t kMaxMessageBytes = WebLimits::kMaxMessageBytes;
    static constexpr double kMessagesPerSecond = WebLimits::kMessagesPerSecond, kMessageBurst = WebLimits::kMessageBurst;
    static constexpr int kMaxConnections = WebLimits::kMaxConnections;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
    std::string url_;
};

}  // namespace host
