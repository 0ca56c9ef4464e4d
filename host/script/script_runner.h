// script_runner.h - runs a scenario script against a host and prints its trace.
//
// One command a line, words separated by blanks; a word starting with `#` starts a comment. A malformed line or a
// host error stops the run with "FILE:LINE: message" on the error stream (exit status 2); a
// failed `expect` reports the same way and the run goes on, ending with status 1.
#pragma once

#include "host.h"
#include "renderer.h"

#include <istream>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

namespace host {

class ScriptRunner {
public:
    ScriptRunner(Host &host, std::ostream &out, std::ostream &err) : host_(host), out_(out), err_(err) {}

    // Returns the run's exit status: 0 passed, 1 an expectation failed, 2 a script error.
    int run_file(const std::string &path);
    int run(std::istream &in, const std::string &name, const std::string &base_dir);

    // The windows as the script's `snapshot` commands drew them.
    Renderer &renderer() { return renderer_; }
    // Called after every frame a `frame` command runs (panel-host run's periodic snapshots).
    void on_frame(std::function<void()> after_frame) { after_frame_ = std::move(after_frame); }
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
    void execute(const Words &w);
    void print(const Words &w);
    void expect(const Words &w);
    void place(const Words &w);
    void sound(const Words &w);
    void resource(const Words &w);
    std::vector<std::string> look(const Words &w, size_t at, std::string &label);
    GaugeInstance &gauge(const std::string &name);
    ElementState &element(const std::string &gauge_name, const std::string &index);
    std::string path_of(const std::string &p) const;
    std::string search_path_of(const std::string &dirs) const;

    void snapshot(const Words &w);

    Host &host_;
    Renderer renderer_;
    std::ostream &out_, &err_;
    std::string name_, base_dir_;
    int line_ = 0;
    int failures_ = 0;
    std::vector<std::string> sound_lines_;  // traced, not yet matched by `expect sound`
    std::function<void()> after_frame_;
    std::function<void(const std::string &)> noted_;
    std::vector<Check> checks_;
};

}  // namespace host
