// The scenario-script reader and runner on arbitrary text. Commands that reach outside the run
// (files written or read, modules loaded from elsewhere) are left out of the input first.
#include "audio/panel_audio.h"
#include "script/script_runner.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

bool reaches_outside(const std::string &line) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    for (const char *c : {"snapshot", "panel", "resource", "gauges", "realtime", "aircraft"})
        if (first == c) return true;
    return false;
}

}  // namespace

// The modules stay mapped for the whole run: the fuzzer keeps reading the coverage counters of
// every library it has seen, and a module unloaded by a script would take its counters with it.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    for (const auto &entry : std::filesystem::directory_iterator(FUZZ_GAUGE_DIR))
        if (entry.path().extension() == ".gau") dlopen(entry.path().c_str(), RTLD_NOW | RTLD_NODELETE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string kept;
    std::istringstream lines(std::string(reinterpret_cast<const char *>(data), size));
    for (std::string line; std::getline(lines, line);)
        if (!reaches_outside(line)) kept += line + "\n";
    std::ostringstream out, err;
    host::Trace trace(nullptr);
    host::Host panel(trace);
    host::attach_audio(panel);
    panel.set_gauge_dir(FUZZ_GAUGE_DIR);
    host::ScriptRunner runner(panel, out, err);
    std::istringstream in(kept);
    runner.run(in, "fuzz", ".");
    return 0;
}
