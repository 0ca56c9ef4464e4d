#include "script/headless_run.h"

#include "core/flight_log.h"
#include "core/frame_driver.h"
#include "script/flight_page.h"
#include "script/flight_record.h"
#include "core/host_error.h"
#include "core/panel_config.h"
#include "script/script_runner.h"
#include "core/sim_clock.h"
#include "render/snapshot.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace host {
namespace {

// window-ID.png, window-ID-frame-NNNN.png, or by the run's time for a report: 01m30s-window-ID.png
// (01m30.50s-... between whole seconds).
std::string picture_name(int window, long frame, bool numbered, bool by_time) {
    char name[64];
    if (by_time) {
        const long whole = frame / SimClock::kFrameRate;
        const double seconds = double(frame) / SimClock::kFramesPerSecond - double(whole / 60 * 60);
        if (frame % SimClock::kFrameRate == 0)
            std::snprintf(name, sizeof name, "%02ldm%02lds-window-%d.png", whole / 60, whole % 60, window);
        else
            std::snprintf(name, sizeof name, "%02ldm%05.2fs-window-%d.png", whole / 60, seconds, window);
    } else if (numbered) {
        std::snprintf(name, sizeof name, "window-%d-frame-%04ld.png", window, frame);
    } else {
        std::snprintf(name, sizeof name, "window-%d.png", window);
    }
    return name;
}

// One `panel-host run`, as its steps: the panel loaded, the script played, the frames after it,
// the pictures, and for a report the panel put away, the summary and the page. It counts every
// frame the driver runs, the script's own included, so that a flight the script flies is pictured
// as it goes.
class HeadlessRun : private FrameListener {
public:
    HeadlessRun(Host &host, const RunOptions &options, std::ostream &out, std::ostream &err)
        : host_(host), options_(options), out_(out), err_(err), log_(out),
          lines_(options.report ? log_.stream() : out), trace_before_(host.trace().output()) {
        // A report's lines all go through the log, the host's trace and the script's own alike.
        if (options_.report) host_.trace().set_output(&lines_);
        runner_.renderer().set_plate(true);  // pictures for people: windows without a background sit on the panel plate
        driver_.listen(*this);
        runner_.on_note([this](const std::string &text) { noted(text); });
    }
    ~HeadlessRun() override { host_.trace().set_output(trace_before_); }

    int play() {
        int status = 0;
        try {
            make_snapshot_folder();
            if (!options_.panel.empty()) host_.load_panel(load_panel_config(options_.panel));
            status = play_script();
            // A report goes on past a failed check, to show it in the summary.
            if (status == 2 || (status != 0 && !options_.report)) {
                if (options_.report) log_.finish();
                return status;
            }
            driver_.run_frames(options_.frames);
            if (!options_.report || last_snapshot_ != frame_) snapshot_open_windows(false);
            if (options_.report) put_panel_away();
        } catch (const HostError &e) {
            if (options_.report) log_.finish();
            out_.flush();
            err_ << "panel-host: " << e.what() << "\n";
            return 2;
        }
        if (options_.report && !write_report()) return 2;
        out_.flush();
        return status;
    }

private:
    double seconds() const { return double(frame_) / SimClock::kFramesPerSecond; }

    void make_snapshot_folder() {
        std::error_code made;
        std::filesystem::create_directories(options_.out_dir, made);
        if (made) throw HostError(options_.out_dir + ": cannot make the snapshot folder: " + made.message());
    }

    int play_script() { return options_.script.empty() ? 0 : runner_.run_file(options_.script); }

    void after_frame(bool) override {
        ++frame_;
        if (options_.report) {
            record_.sample(host_.tokens(), seconds());
            log_.frame_done(seconds());
        }
        if (options_.every > 0 && frame_ % options_.every == 0) snapshot_open_windows(true);
    }

    void noted(const std::string &text) {
        record_.note(seconds(), text);
        // A report pictures the panel as each phase begins, which shows how the one before ended.
        if (options_.report && last_snapshot_ != frame_) snapshot_open_windows(true);
    }

    void snapshot_open_windows(bool numbered) {
        last_snapshot_ = frame_;
        for (const auto &[id, window] : host_.windows()) {
            if (!window.open) continue;
            const std::string name = picture_name(id, frame_, numbered, options_.report);
            std::string path = (std::filesystem::path(options_.out_dir) / name).string();
            write_snapshot(host_, runner_.renderer(), id, path);
            lines_ << "snapshot window " << id << " " << path << "\n";
            record_.snapshot(seconds(), id, name);
        }
    }

    // A report ends with the panel put away, so that what its modules do as they close is in the
    // timed trace too, before the summary.
    void put_panel_away() {
        for (const auto &[id, window] : host_.windows())
            if (window.open) host_.close_window(id);
    }

    // The summary after the trace, and the page; false when the page cannot be written.
    bool write_report() {
        log_.finish();
        const FlightSummary summary = record_.summary(runner_.checks());
        const std::vector<std::string> summary_lines = summary.lines();
        for (size_t i = 0; i < summary_lines.size(); ++i)
            out_ << (i == 0 ? minutes_seconds(seconds()) + " " : std::string()) << summary_lines[i] << "\n";
        const std::string page = (std::filesystem::path(options_.out_dir) / "flight.html").string();
        std::ofstream html(page);
        html << flight_page(record_, summary, options_.script.empty() ? options_.panel : options_.script);
        html.close();
        if (!html) {
            err_ << "panel-host: " << page << ": cannot write the page\n";
            return false;
        }
        out_ << "page " << page << "\n";
        return true;
    }

    Host &host_;
    const RunOptions &options_;
    std::ostream &out_, &err_;
    FlightLog log_;
    FlightRecord record_;
    std::ostream &lines_;
    std::ostream *trace_before_;
    FrameDriver driver_{host_};
    ScriptRunner runner_{host_, lines_, err_, &driver_};
    long frame_ = 0, last_snapshot_ = -1;
};

}  // namespace

int run_headless(Host &host, const RunOptions &options, std::ostream &out, std::ostream &err) {
    if (options.panel.empty() && options.script.empty()) {
        err << "panel-host run: give --panel FILE or --script FILE (or both)\n";
        return 2;
    }
    if (options.frames < 0 || options.every < 0) {
        err << "panel-host run: --frames and --every must not be negative\n";
        return 2;
    }
    return HeadlessRun(host, options, out, err).play();
}

}  // namespace host
