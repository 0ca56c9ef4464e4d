#include "serve/serve_run.h"

#include "core/host_error.h"
#include "core/sim_clock.h"

#include <atomic>
#include <charconv>
#include <csignal>

namespace host {
namespace {

std::atomic<bool> stop_asked{false};

extern "C" void ask_stop(int) { stop_asked = true; }

}  // namespace

void parse_listen(const std::string &text, WebServerOptions &web) {
    // The last colon splits, since an IPv6 address has its own: "[::]:8018" gives "[::]" and
    // "8018", and the brackets then come off to leave "::".
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon + 1 == text.size())
        throw HostError("--listen " + text + ": give ADDR:PORT (for example 0.0.0.0:8018 or [::]:8018)");
    std::string address = text.substr(0, colon), port = text.substr(colon + 1);
    if (address.size() > 1 && address.front() == '[' && address.back() == ']') address = address.substr(1, address.size() - 2);
    unsigned value = 0;
    auto r = std::from_chars(port.data(), port.data() + port.size(), value);
    // The end pointer check refuses trailing characters, as in "80a", which from_chars alone would
    // read as 80.
    if (r.ec != std::errc() || r.ptr != port.data() + port.size() || value > 65535)
        throw HostError("--listen " + text + ": '" + port + "' is not a port number");
    if (address.empty()) throw HostError("--listen " + text + ": give the address to listen on");
    web.address = address;
    web.port = static_cast<unsigned short>(value);
}

int run_serve(Host &host, const ServeOptions &options, std::ostream &out, FrameListener *also) {
    PanelServer server(host, options);
    out << "panel-host serve: " << server.start_message() << "Ctrl-C stops.\n";
    out.flush();
    stop_asked = false;
    auto old_int = std::signal(SIGINT, ask_stop);
    auto old_term = std::signal(SIGTERM, ask_stop);
    // The server first: the pages' inputs go in just before each frame, so that a tap shows at
    // the end of the very next frame.
    FrameDriver driver(host);
    driver.listen(server);
    if (also) driver.listen(*also);
    long flushed_second = 0;
    FrameDriver::pace(SimClock::kFramesPerSecond, [&](double now) {
        if (stop_asked) return false;
        if (driver.run_due(now) > 0) {
            // The trace (--trace) shows as it happens, even through a pipe; a line held back to
            // fold its repeats waits at most a second, also when a late host runs frames in a batch.
            const long second = long(host.frame_number() / SimClock::kFrameRate);
            if (second != flushed_second) host.trace().flush();
            flushed_second = second;
            out.flush();
        }
        return true;
    });
    std::signal(SIGINT, old_int);
    std::signal(SIGTERM, old_term);
    out << "panel-host serve: stopped\n";
    return 0;
}

}  // namespace host
