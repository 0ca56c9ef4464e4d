// flightgear_http_fixture.h - the FlightGear web-server link's tests: the link in a host, a
// stand-in FlightGear (serve/stand_in_flightgear_http.h) beside it with a c172p in flight, and frames of
// both in lockstep: each side waits (bounded) until the other's messages have arrived, so nothing
// depends on timing.
#pragma once

#include "serve/stand_in_flightgear_http.h"
#include "flightgear_fixture.h"  // kPoweredPanel
#include "sim/flightgear_http_aircraft.h"

#include <chrono>
#include <thread>

namespace flightgear_http_fixture {

using host::FlightGearHttpAircraft;
using Type = host::StandInFlightGearHttp::Property::Type;

// Waits up to 10 s for `done`; false when it did not come.
template <typename Done>
bool eventually(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

class FlightGearHttp : public HostFixture {
protected:
    void SetUp() override {
        trace.keep_for_checks(false);
        fg.fly_c172p();
    }
    void connect() {
        auto model = std::make_unique<FlightGearHttpAircraft>("127.0.0.1", fg.port(), [this](const std::string &w) { warnings.push_back(w); });
        link = model.get();
        host.set_aircraft(std::move(model));
    }
    double token(uint32_t n) { return host.tokens().get(n); }

    // Frames of the panel (18 a second), FlightGear running its own (30 a second) beside them,
    // each side given what the other sent before it goes on.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(eventually([&] {
                return fg.connections() > 0 && link->socket().connections() == fg.connections() &&
                       fg.received() == link->socket().queued();
            })) << "no connection, or the panel's requests did not reach FlightGear";
            ++panel_frames;
            while (fg.elapsed() < panel_frames / 18.0) {
                fg.frame();
                fg.copy_c172p_controls();
            }
            ASSERT_TRUE(eventually([&] { return fg.all_written() && link->socket().received() == fg.written(); }))
                << "FlightGear's messages did not reach the panel";
            host.frame();
        }
    }
    // The set requests FlightGear has handled for `path`, from the `from`th request on.
    int sets_of(const std::string &path, size_t from = 0) {
        int n = 0;
        for (size_t i = from; i < fg.requests_handled().size(); ++i) {
            const std::string &r = fg.requests_handled()[i];
            if (r.find("\"set\"") != std::string::npos && r.find("\"" + path + "\"") != std::string::npos) ++n;
        }
        return n;
    }
    int all_sets() {
        int n = 0;
        for (const std::string &r : fg.requests_handled()) n += r.find("\"set\"") != std::string::npos;
        return n;
    }

    host::StandInFlightGearHttp fg;
    FlightGearHttpAircraft *link = nullptr;
    std::vector<std::string> warnings;
    long panel_frames = 0;
};

}  // namespace flightgear_http_fixture
