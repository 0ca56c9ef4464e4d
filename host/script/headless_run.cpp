#include "headless_run.h"

#include "host_error.h"
#include "panel_config.h"
#include "script_runner.h"
#include "snapshot.h"

#include <cstdio>
#include <filesystem>

namespace host {
namespace {

std::string picture_name(int window, long frame, bool numbered) {
    char name[64];
    if (numbered) std::snprintf(name, sizeof name, "window-%d-frame-%04ld.png", window, frame);
    else std::snprintf(name, sizeof name, "window-%d.png", window);
    return name;
}

void snapshot_open_windows(Host &host, Renderer &renderer, const std::string &dir, long frame, bool numbered,
                           std::ostream &out) {
    for (const auto &[id, window] : host.windows()) {
        if (!window.open) continue;
        std::string path = (std::filesystem::path(dir) / picture_name(id, frame, numbered)).string();
        write_snapshot(host, renderer, id, path);
        out << "snapshot window " << id << " " << path << "\n";
    }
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
    ScriptRunner runner(host, out, err);
    runner.renderer().set_plate(true);  // pictures for people: windows without a background sit on the panel plate
    try {
        std::error_code made;
        std::filesystem::create_directories(options.out_dir, made);
        if (made) throw HostError(options.out_dir + ": cannot make the snapshot folder: " + made.message());
        // Frames are counted over the whole run, the script's own included, so a flight the script
        // flies is pictured as it goes.
        long frame = 0;
        auto count_frame = [&] {
            ++frame;
            if (options.every > 0 && frame % options.every == 0)
                snapshot_open_windows(host, runner.renderer(), options.out_dir, frame, true, out);
        };
        runner.on_frame(count_frame);
        if (!options.panel.empty()) host.load_panel(load_panel_config(options.panel));
        if (!options.script.empty()) {
            int status = runner.run_file(options.script);
            if (status != 0) return status;
        }
        for (long n = 1; n <= options.frames; ++n) {
            host.frame();
            count_frame();
        }
        snapshot_open_windows(host, runner.renderer(), options.out_dir, frame, false, out);
    } catch (const HostError &e) {
        out.flush();
        err << "panel-host: " << e.what() << "\n";
        return 2;
    }
    out.flush();
    return 0;
}

}  // namespace host
