// latency_page.h - a served page in headless Chromium that says when it drew each picture.
//
// The page, opened with `?latency` in its address, writes a console line for each picture it
// draws: the window, when the pixels were in its canvas, when the animation frame that shows
// them began (wall clock, milliseconds), and the boxes the picture changed. Chromium copies its
// console to its standard error, which is read here as it comes.
#pragma once

#include "render/element_drawing.h"

#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace host {

class LatencyPage {
public:
    struct Stamp {
        int window = -1;
        double drawn = 0, shown = 0;  // wall-clock seconds
        std::vector<Box> boxes;
    };
    // Starts `chromium` (empty: $PANEL_CHROMIUM, else chromium or chromium-browser on PATH) on
    // `url` with a profile of its own; `why_not` says why when it cannot run here.
    LatencyPage(const std::string &chromium, const std::string &url, std::string &why_not);
    ~LatencyPage();  // ends the browser it started and removes its profile
    LatencyPage(const LatencyPage &) = delete;
    LatencyPage &operator=(const LatencyPage &) = delete;

    bool wait_for_picture(double seconds);
    // The first picture of `window` drawn after `since` that touches one of `where`, waiting at
    // most `wait` seconds for it.
    std::optional<Stamp> drawn_after(double since, int window, const std::vector<Box> &where, double wait);
    // Returns once no picture touching `where` has been drawn for `quiet` seconds.
    void wait_still(int window, const std::vector<Box> &where, double quiet);

    // One console line of the page, or nothing when the line is no stamp.
    static std::optional<Stamp> parse(const std::string &line);

private:
    void read();

    pid_t browser_ = -1;
    int errors_ = -1;  // the browser's standard error
    std::string profile_;
    std::thread reader_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Stamp> stamps_;
    bool stop_ = false;
};

}  // namespace host
