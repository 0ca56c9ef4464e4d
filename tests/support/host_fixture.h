// host_fixture.h - a host with the built modules, driven by script lines, for GoogleTest suites.
#pragma once

#include "core/host.h"
#include "audio/panel_audio.h"
#include "script/script_runner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

class HostFixture : public ::testing::Test {
protected:
    HostFixture() { host.set_gauge_dir(PANEL_GAUGE_PATH); }

    // Runs script lines; fails the test on a script error unless `expected_status` says otherwise.
    int run(const std::string &lines, int expected_status = 0) {
        std::istringstream in(lines);
        host::ScriptRunner runner(host, out, err);
        int status = runner.run(in, "test", ".");
        EXPECT_EQ(status, expected_status) << err.str();
        return status;
    }

    // The one line a `print` command gives, without its label.
    std::string print(const std::string &what) {
        out.str("");
        run("print " + what + "\n");
        std::string line = out.str();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        std::string label = what;
        return line.compare(0, label.size(), label) == 0 ? line.substr(std::min(line.size(), label.size() + 1)) : line;
    }
    double number(const std::string &what) { return std::stod(print(what)); }

    // A file of this test's own in the temporary folder: tests of several builds may run at once.
    static std::string temp_file(const std::string &name) {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        return ::testing::TempDir() + info->test_suite_name() + "." + info->name() + "." +
               std::to_string(::getpid()) + "." + name;
    }

    // Key events since the last call, as "EVENT ARG" strings.
    std::vector<std::string> keys() {
        std::vector<std::string> result;
        for (auto &k : trace.take_key_events()) result.push_back(std::to_string(k.event) + " " + std::to_string(k.argument));
        return result;
    }

    std::ostringstream out, err;
    host::Trace trace{&out};
    host::Host host{trace};
    host::Mixer &mixer = host::attach_audio(host);
};
