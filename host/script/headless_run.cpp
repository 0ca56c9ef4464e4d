#include "script/headless_run.h"

#include "core/flight_log.h"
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
        const long whole = frame / long(SimClock::kFramesPerSecond);
        const double seconds = double(frame) / SimClock::kFramesPerSecond - double(whole / 60 * 60);
        if (frame % long(SimClock::kFramesPerSecond) == 0)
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
    // A report's lines all go through the log, the host's trace and the script's own alike.
    FlightLog log(out);
    FlightRecord record;
    std::ostream &lines = options.report ? log.stream() : out;
    std::ostream *trace_before = host.trace().output();
    if (options.report) host.trace().set_output(&lines);
    struct RestoreTrace {
        Host &host;
        std::ostream *to;
        ~RestoreTrace() { host.trace().set_output(to); }
    } restore{host, trace_before};

    ScriptRunner runner(host, lines, err);
    runner.renderer().set_plate(true);  // pictures for people: windows without a background sit on the panel plate
    long frame = 0, last_snapshot = -1;
    auto seconds = [&] { return double(frame) / SimClock::kFramesPerSecond; };
    auto snapshot_open_windows = [&](bool numbered) {
        last_snapshot = frame;
        for (const auto &[id, window] : host.windows()) {
            if (!window.open) continue;
            const std::string name = picture_name(id, frame, numbered, options.report);
            std::string path = (std::filesystem::path(options.out_dir) / name).string();
            write_snapshot(host, runner.renderer(), id, path);
            lines << "snapshot window " << id << " " << path << "\n";
            record.snapshot(seconds(), id, name);
        }
    };
    int status = 0;
    try {
        std::error_code made;
        std::filesystem::create_directories(options.out_dir, made);
        if (made) throw HostError(options.out_dir + ": cannot make the snapshot folder: " + made.message());
        // Frames are counted over the whole run, the script's own included, so a flight the script
        // flies is pictured as it goes.
        auto count_frame = [&] {
            ++frame;
            if (options.report) {
                record.sample(host.tokens(), seconds());
                log.frame_done(seconds());
            }
            if (options.every > 0 && frame % options.every == 0) snapshot_open_windows(true);
        };
        runner.on_frame(count_frame);
        runner.on_note([&](const std::string &text) {
            record.note(seconds(), text);
            // A report pictures the panel as each phase begins, which shows how the one before ended.
            if (options.report && last_snapshot != frame) snapshot_open_windows(true);
        });
        if (!options.panel.empty()) host.load_panel(load_panel_config(options.panel));
        if (!options.script.empty()) {
            status = runner.run_file(options.script);
            // A report goes on past a failed check, to show it in the summary.
            if (status == 2 || (status != 0 && !options.report)) {
                if (options.report) log.finish();
                return status;
            }
        }
        for (long n = 1; n <= options.frames; ++n) {
            host.frame();
            count_frame();
        }
        if (!options.report || last_snapshot != frame) snapshot_open_windows(false);
        // A report ends with the panel put away, so that what its modules do as they close is in
        // the timed trace too, before the summary.
        if (options.report)
            for (const auto &[id, window] : host.windows())
                if (window.open) host.close_window(id);
    } catch (const HostError &e) {
        if (options.report) log.finish();
        out.flush();
        err << "panel-host: " << e.what() << "\n";
        return 2;
    }
    if (options.report) {
        log.finish();
        const FlightSummary summary = record.summary(runner.checks());
        const std::vector<std::string> summary_lines = summary.lines();
        for (size_t i = 0; i < summary_lines.size(); ++i)
            out << (i == 0 ? minutes_seconds(seconds()) + " " : std::string()) << summary_lines[i] << "\n";
        const std::string page = (std::filesystem::path(options.out_dir) / "flight.html").string();
        std::ofstream html(page);
        html << flight_page(record, summary, options.script.empty() ? options.panel : options.script);
        html.close();
        if (!html) {
            err << "panel-host: " << page << ": cannot write the page\n";
            return 2;
        }
        out << "page " << page << "\n";
    }
    out.flush();
    return status;
}

}  // namespace host
