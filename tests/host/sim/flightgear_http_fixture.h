// flightgear_http_fixture.h - the FlightGear web-server link's tests: the link in a host, a
// stand-in FlightGear (fake_flightgear_http.h) beside it with a c172p in flight, and frames of
// both in lockstep: each side waits (bounded) until the other's messages have arrived, so nothing
// depends on timing.
#pragma once

#include "fake_flightgear_http.h"
#include "flightgear_fixture.h"  // kPoweredPanel
#include "sim/flightgear_http_aircraft.h"

#include <chrono>
#include <thread>

namespace flightgear_http_fixture {

using host::FlightGearHttpAircraft;
using Type = FakeFlightGearHttp::Property::Type;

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
        // A c172p in flight, as FlightGear's types have it.
        const std::pair<const char *, double> flight[] = {
            {"/instrumentation/airspeed-indicator/indicated-speed-kt", 100}, {"/instrumentation/altimeter/indicated-altitude-ft", 3000},
            {"/position/altitude-agl-ft", 2990}, {"/instrumentation/vertical-speed-indicator/indicated-speed-fpm", 500},
            {"/orientation/pitch-deg", 2}, {"/orientation/roll-deg", -10}, {"/orientation/heading-magnetic-deg", 270},
            {"/instrumentation/turn-indicator/indicated-turn-rate", -1}, {"/instrumentation/slip-skid-ball/indicated-slip-skid", 0.05},
            {"/accelerations/pilot-g", 1.05}, {"/engines/engine/rpm", 2300}, {"/engines/engine/mp-osi", 24},
            {"/engines/engine/oil-temperature-degf", 180}, {"/engines/engine/oil-pressure-psi", 60},
            {"/engines/engine/cht-degf", 350}, {"/consumables/fuel/total-fuel-gals", 40}, {"/surface-positions/flap-pos-norm", 0.25},
            {"/controls/engines/engine/throttle", 0.7}, {"/controls/engines/current-engine/throttle", 0.7},
            {"/controls/engines/engine/mixture", 0.9}, {"/controls/engines/current-engine/mixture", 0.9},
            {"/controls/flight/flaps", 0.25}, {"/controls/flight/elevator-trim", 0.1}, {"/controls/flight/aileron-trim", 0},
            {"/controls/flight/rudder-trim", -0.05}, {"/controls/gear/brake-left", 0}, {"/controls/gear/brake-right", 0},
            {"/instrumentation/altimeter/setting-inhg", 30.05}};
        for (const auto &[path, value] : flight) fg.set(path, value);
        for (const char *path : {"/controls/engines/engine/magnetos", "/controls/switches/magnetos"}) fg.set(path, 3, Type::Int);
        for (const char *path : {"/controls/engines/engine/starter", "/controls/switches/starter", "/controls/anti-ice/engine/carb-heat",
                                 "/controls/engines/current-engine/carb-heat", "/controls/lighting/taxi-light",
                                 "/controls/lighting/nav-lights", "/controls/anti-ice/pitot-heat"})
            fg.set(path, 0, Type::Bool);
        for (const char *path : {"/controls/lighting/landing-lights", "/controls/switches/master-bat",
                                 "/consumables/fuel/tank[0]/selected", "/consumables/fuel/tank[1]/selected"})
            fg.set(path, 1, Type::Bool);
        fg.set("/sim/time/elapsed-sec", 0);
        fg.set("/sim/fdm-initialized", 1, Type::Bool);
        // (no heading bug: the c172p of FlightGear 2020.3 has none)
    }
    void connect() {
        auto model = std::make_unique<FlightGearHttpAircraft>("127.0.0.1", fg.port(), [this](const std::string &w) { warnings.push_back(w); });
        link = model.get();
        host.set_aircraft(std::move(model));
    }
    double token(uint32_t n) { return host.tokens().get(n); }

    // Frames of the panel (18 a second), FlightGear running its own (30 a second) beside them,
    // each side given what the other sent before it goes on; the c172p copies the properties it
    // reads into the ones most aircraft read, every frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(eventually([&] {
                return fg.connections() > 0 && link->socket().connections() == fg.connections() &&
                       fg.received() == link->socket().queued();
            })) << "no connection, or the panel's requests did not reach FlightGear";
            ++panel_frames;
            while (fg.elapsed() < panel_frames / 18.0) {
                fg.frame();
                fg.set("/controls/engines/engine/throttle", fg.get("/controls/engines/current-engine/throttle"));
                fg.set("/controls/engines/engine/magnetos", fg.get("/controls/switches/magnetos"), Type::Int);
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

    FakeFlightGearHttp fg;
    FlightGearHttpAircraft *link = nullptr;
    std::vector<std::string> warnings;
    long panel_frames = 0;
};

}  // namespace flightgear_http_fixture
