// stand_in_simulators.h - FlightGear's and X-Plane's ends of the panel's links, on the loopback
// address, for `panel-host bench --latency`: each sends what its simulator sends, changes the
// airspeed when asked, and FlightGear's end stamps the command lines that reach it with the
// kernel's time of arrival (wall clock, the clock every stamp of the bench is read in).
#pragma once

#include "core/file_handle.h"

#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace host {

double wall_seconds();  // the wall clock, in seconds

// FlightGear's side of the link: the feed, 18 lines a second as FlightGear sends it (and one more
// at once when the airspeed changes), and the panel's command lines on the port after the one
// the panel listens on. It acts on the battery master and the pitot heat only: a command line
// that flips one flips it, and the feed reports the number of the last line read.
class StandInFlightGear {
public:
    enum SwitchName { Battery, PitotHeat };
    explicit StandInFlightGear(double airspeed);
    ~StandInFlightGear();
    StandInFlightGear(const StandInFlightGear &) = delete;
    StandInFlightGear &operator=(const StandInFlightGear &) = delete;

    uint16_t panel_port() const { return panel_port_; }  // where the panel is to listen
    void start();
    void set_airspeed(double knots);  // sent at once
    // The arrival of the first command line after `since` that flips `which`; 0 when none came
    // within `wait` seconds.
    double command_after(SwitchName which, double since, double wait);

private:
    void send_feed();
    void read_commands();

    FileDescriptor feed_, commands_;
    uint16_t panel_port_ = 0;
    std::mutex m_;
    std::condition_variable cv_;
    double airspeed_, clock_ = 0, start_;
    unsigned read_line_ = 0;
    // A switch of the command line (its field, after the line's number) and of the feed.
    struct Switch {
        size_t field;
        bool on = false;
        std::deque<double> flipped;  // when lines flipping it arrived
    };
    Switch switches_[2] = {{23}, {20}};  // the battery master, the pitot heat
    std::atomic<bool> stop_{false};
    std::thread feeding_, reading_;
};

// X-Plane's side of its UDP interface: answers the panel's subscriptions 20 times a second (and
// once more at once when the airspeed changes) to the port the requests came from.
class StandInXPlane {
public:
    explicit StandInXPlane(double airspeed);
    ~StandInXPlane();
    StandInXPlane(const StandInXPlane &) = delete;
    StandInXPlane &operator=(const StandInXPlane &) = delete;

    uint16_t port() const;  // where X-Plane receives
    void start();
    void set_airspeed(double knots);  // answered at once

private:
    void answer();

    FileDescriptor socket_;
    std::mutex m_;
    std::optional<sockaddr_in> panel_;
    float airspeed_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace host
