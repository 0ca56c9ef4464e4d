// script_runner.h - runs a scenario script against a host and prints its trace.
//
// One command a line, words separated by blanks; a word starting with `#` starts a comment. A malformed line or a
// host error stops the run with "FILE:LINE: message" on the error stream (exit status 2); a
// failed `expect` reports the same way and the run goes on, ending with status 1.
#pragma once

#include "core/frame_driver.h"
#include "core/host.h"
#include "render/renderer.h"

#include <istream>
#include <ostream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class ScriptRunner : private FrameListener {
public:
    // Runs the script's frames through `driver` (panel-host run listens to it for its pictures
    // and report); none: through one of its own.
    ScriptRunner(Host &host, std::ostream &out, std::ostream &err, FrameDriver *driver = nullptr);
    ~ScriptRunner() override;

    // Returns the run's exit status: 0 passed, 1 an expectation failed, 2 a script error.
    int run_file(const std::string &path);
    int run(std::istream &in, const std::string &name, const std::string &base_dir);

    // The windows as the script's `snapshot` commands drew them.
    Renderer &renderer() { return renderer_; }
    // Called with the text of every `note` (a phase of the run, for a report of it).
    void on_note(std::function<void(const std::string &)> noted) { noted_ = std::move(noted); }

    // Every `expect` run so far: its line, its words and whether it held.
    struct Check {
        int line;
        std::string text;
        bool held;
    };
    const std::vector<Check> &checks() const { return checks_; }

private:
    using Words = std::vector<std::string>;
    // A command word's run, the words its line may have (the word itself included) and its usage.
    struct Command {
        void (ScriptRunner::*run)(const Words &);
        size_t min_words, max_words;
        const char *usage;
    };
    static const std::map<std::string, Command> &commands();
    static const std::map<std::string, Command> &expect_forms();
    void execute(const Words &w);
    void run_command(const Command &command, const Words &w);
    std::string usage() const;  // "usage: " and the usage of the command running

    // The commands, by the word that starts them (see commands()).
    void aircraft(const Words &w);
    void panel(const Words &w);
    void place(const Words &w);
    void gauges(const Words &w);
    void control(const Words &w);
    void hold(const Words &w);
    void lever(const Words &w);
    void set_token(const Words &w);
    void free_token(const Words &w);
    void time_of_day(const Words &w);
    void date(const Words &w);
    void failure(const Words &w);
    void executable(const Words &w);
    void host_window(const Words &w);
    void frames(const Words &w);
    void realtime(const Words &w);
    void step_frame();      // one host frame, the pilot's hold flown first
    void fly_pitch_hold();
    void pointer(const Words &w);
    void release(const Words &w);
    void window(const Words &w);
    void service(const Words &w);
    void unload(const Words &w);
    void sound(const Words &w);
    void resource(const Words &w);
    void snapshot(const Words &w);
    void print(const Words &w);
    void expect_and_record(const Words &w);
    void note(const Words &w);

    // The shapes of `expect` (see expect_forms()).
    void expect(const Words &w);
    void expect_key(const Words &w);
    void expect_nokey(const Words &w);
    void expect_sound(const Words &w);
    void expect_nosound(const Words &w);
    void expect_window(const Words &w);
    void expect_value(const Words &w);
    void fail(const std::string &message);
    void take_sound_lines();

    std::vector<std::string> look(const Words &w, size_t at, std::string &label);
    GaugeInstance &gauge(const std::string &name);
    ElementState &element(const std::string &gauge_name, const std::string &index);
    std::string path_of(const std::string &p) const;
    std::string search_path_of(const std::string &dirs) const;

    struct PitchHold {
        double degrees;     // the attitude held
        double trim;        // the elevator the hold has found the attitude needs
        double last_pitch;  // for its rate
    };
    std::optional<PitchHold> pitch_hold_;  // `hold pitch`
    void before_frame() override;           // the pitch hold's pilot moves the elevator

    Host &host_;
    std::unique_ptr<FrameDriver> own_driver_;  // when none is given
    FrameDriver &driver_;
    Renderer renderer_;
    std::ostream &out_, &err_;
    std::string name_, base_dir_;
    int line_ = 0;
    int failures_ = 0;
    std::vector<std::string> sound_lines_;  // traced, not yet matched by `expect sound`
    std::function<void(const std::string &)> noted_;
    std::vector<Check> checks_;
    const char *usage_ = "";  // of the command running
};

}  // namespace host
