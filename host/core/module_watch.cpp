#include "core/module_watch.h"

#include "core/host_error.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace host {

ModuleWatch::ModuleWatch(Host &host) : host_(host) {
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/panel-host-watch-XXXXXX";
    if (!mkdtemp(pattern.data())) throw HostError("cannot make a folder for the reloaded modules in " + pattern.substr(0, pattern.find_last_of('/')));
    copies_ = pattern;
    host_.set_copy_folder(copies_);
    // A module loaded before the watch began maps its file itself: loaded again from a copy.
    std::vector<std::pair<std::string, std::string>> loaded;
    for (const auto &[name, lib] : host_.modules()) loaded.emplace_back(name, lib->path());
    try {
        for (const auto &[name, path] : loaded) {
            watched_[name].loaded = watched_[name].seen = stamp_of(path);
            host_.replace_module(host_.load_module_file(name, path));
        }
    } catch (...) {
        host_.set_copy_folder({});
        std::error_code ignored;
        std::filesystem::remove_all(copies_, ignored);
        throw;
    }
}

ModuleWatch::~ModuleWatch() {
    host_.set_copy_folder({});
    std::error_code ignored;
    std::filesystem::remove_all(copies_, ignored);
}

ModuleWatch::Stamp ModuleWatch::stamp_of(const std::string &path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return {};
    return {true, (long long)st.st_size, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, (long long)st.st_ino};
}

std::vector<ModuleWatch::Event> ModuleWatch::poll(double now) {
    std::vector<Event> events;
    if (now < next_look_) return events;
    next_look_ = now + kLookEvery;
    // Named first: a reload changes the host's list of modules.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto &[name, lib] : host_.modules()) files.emplace_back(name, lib->path());
    for (const auto &[name, path] : files) {
        const Stamp now_seen = stamp_of(path);
        auto [it, first_sight] = watched_.try_emplace(name);
        Watched &w = it->second;
        if (first_sight) {  // loaded since the watch began: as it is now
            w.loaded = w.seen = now_seen;
            continue;
        }
        if (now_seen != w.seen) {
            w.seen = now_seen;
            w.since = now;
            continue;
        }
        // Gone (a build removes it before writing it again) is waited out like a file in the writing.
        if (!now_seen.exists || now_seen == w.loaded || now - w.since < kSettle) continue;
        w.loaded = now_seen;
        events.push_back(reload(name, path));
    }
    return events;
}

ModuleWatch::Event ModuleWatch::reload(const std::string &module, const std::string &path) {
    Event event{module, false, {}};
    std::string failed;
    try {
        failed = host_.replace_module(host_.load_module_file(module, path));
    } catch (const HostError &e) {
        event.message = std::string(e.what()) + "; the loaded " + module + " stays";
        return event;
    }
    event.reloaded = true;
    event.message = module + " reloaded from " + path + (failed.empty() ? "" : ", but " + failed);
    return event;
}

}  // namespace host
