#include "core/module_watch.h"

#include "core/host_error.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace host {
namespace {

// What the kernel says of a file that is complete: closed after writing, or renamed into place.
constexpr uint32_t kCompleteEvents = IN_CLOSE_WRITE | IN_MOVED_TO;

void remove_file(const std::string &path) {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove(path, ignored);
}

}  // namespace

ModuleWatch::ModuleWatch(Host &host, bool notified) : host_(host) {
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/panel-host-watch-XXXXXX";
    if (!mkdtemp(pattern.data())) throw HostError("cannot make a folder for the reloaded modules in " + pattern.substr(0, pattern.find_last_of('/')));
    copies_ = pattern;
    if (notified) notify_fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);  // -1: files are looked at instead
    host_.set_copy_folder(copies_);
    // A module loaded before the watch began maps its file itself: loaded again from a copy.
    std::vector<std::pair<std::string, std::string>> loaded;
    for (const auto &[name, lib] : host_.modules()) loaded.emplace_back(name, lib->path());
    try {
        for (const auto &[name, path] : loaded) {
            Watched &w = watched_[name];
            w.loaded = w.seen = stamp_of(path);
            w.running = keep(name, path);
            host_.replace_module(host_.load_module_file(name, path, w.running));
            watch_folder_of(path);
        }
    } catch (...) {
        host_.set_copy_folder({});
        if (notify_fd_ >= 0) close(notify_fd_);
        std::error_code ignored;
        std::filesystem::remove_all(copies_, ignored);
        throw;
    }
}

ModuleWatch::~ModuleWatch() {
    host_.set_copy_folder({});
    if (notify_fd_ >= 0) close(notify_fd_);
    std::error_code ignored;
    std::filesystem::remove_all(copies_, ignored);
}

ModuleWatch::Stamp ModuleWatch::stamp_of(const std::string &path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return {};
    return {true, (long long)st.st_size, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, (long long)st.st_ino};
}

void ModuleWatch::watch_folder_of(const std::string &path) {
    if (notify_fd_ < 0) return;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    int wd = inotify_add_watch(notify_fd_, folder.empty() ? "." : folder.c_str(), kCompleteEvents);
    if (wd >= 0) folders_[wd] = folder;
}

void ModuleWatch::read_notifications() {
    if (notify_fd_ < 0) return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        ssize_t n = read(notify_fd_, buffer, sizeof buffer);
        if (n <= 0) return;  // nothing more for now (EAGAIN), or the watch went away
        for (ssize_t at = 0; at < n;) {
            const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + e->len);
            auto folder = folders_.find(e->wd);
            if (folder == folders_.end() || e->len == 0) continue;
            const std::filesystem::path file = std::filesystem::path(folder->second) / e->name;
            for (const auto &[name, lib] : host_.modules())
                if (std::filesystem::path(lib->path()) == file) watched_[name].complete = true;
        }
    }
}

std::string ModuleWatch::keep(const std::string &module, const std::string &path) {
    const std::string kept = copies_ + "/kept-" + std::to_string(++kept_) + "-" + module + ".gau";
    std::error_code error;
    std::filesystem::copy_file(path, kept, error);
    if (error) throw HostError(path + ": cannot be copied for loading (" + error.message() + ")");
    return kept;
}

std::vector<ModuleWatch::Event> ModuleWatch::poll(double now) {
    std::vector<Event> events;
    read_notifications();
    bool any_complete = false;
    for (const auto &[name, w] : watched_) any_complete = any_complete || w.complete;
    if (now < next_look_ && !any_complete) return events;
    if (now >= next_look_) next_look_ = now + kLookEvery;
    // Named first: a reload changes the host's list of modules.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto &[name, lib] : host_.modules()) files.emplace_back(name, lib->path());
    for (const auto &[name, path] : files) {
        const Stamp now_seen = stamp_of(path);
        auto [it, first_sight] = watched_.try_emplace(name);
        Watched &w = it->second;
        if (first_sight) {  // loaded since the watch began: as it is now
            w.loaded = w.seen = now_seen;
            try {
                w.running = keep(name, path);
            } catch (const HostError &) {
                // Nothing to come back to after a crash; the module runs on all the same.
            }
            watch_folder_of(path);
            continue;
        }
        const bool complete = std::exchange(w.complete, false);
        if (now_seen != w.seen) {
            w.seen = now_seen;
            w.since = now;
            if (!complete) continue;
        }
        // Gone (a build removes it before writing it again) is waited out like a file in the writing.
        if (!now_seen.exists || now_seen == w.loaded || (!complete && now - w.since < kSettle)) continue;
        w.loaded = now_seen;
        events.push_back(reload(name, path));
    }
    return events;
}

ModuleWatch::Event ModuleWatch::reload(const std::string &module, const std::string &path) {
    Event event{module, false, {}};
    Watched &w = watched_[module];
    std::string kept, failed;
    try {
        kept = keep(module, path);  // loaded from what is kept, so what comes back later is what ran
        failed = host_.replace_module(host_.load_module_file(module, path, kept));
    } catch (const HostError &e) {
        remove_file(kept);
        event.message = std::string(e.what()) + "; the loaded " + module + " stays";
        return event;
    }
    if (!failed.empty()) {
        // Its declarations passed, but a gauge still did not install: the running version comes back.
        remove_file(kept);
        event.message = module + " rebuilt, but " + failed;
        try {
            if (w.running.empty()) throw HostError("no earlier version was kept");
            host_.replace_module(host_.load_module_file(module, path, w.running));
            event.message += "; the version before it runs again";
        } catch (const HostError &e) {
            event.message += std::string("; the version before it did not come back: ") + e.what();
        }
        return event;
    }
    remove_file(w.before);
    w.before = std::exchange(w.running, kept);
    event.reloaded = true;
    event.message = module + " reloaded from " + path;
    return event;
}

ModuleWatch::Event ModuleWatch::recover_from_crash(const CallbackSite &crashed) {
    const std::string module = crashed.module ? crashed.module : "";
    Event event{module, false, crash_description(crashed)};
    host_.abandon_crashed_module(module);
    auto it = watched_.find(module);
    auto lib = host_.modules().find(module);
    if (it == watched_.end() || it->second.before.empty() || lib == host_.modules().end()) {
        event.message += "; its gauges are put away until it is rebuilt";
    } else {
        Watched &w = it->second;
        try {
            host_.replace_module(host_.load_module_file(module, lib->second->path(), w.before));
            remove_file(w.running);
            w.running = std::exchange(w.before, {});
            event.message += "; the version before it runs again";
        } catch (const HostError &e) {
            event.message += std::string("; the version before it did not come back: ") + e.what();
        }
    }
    event.message += " (a recovery for the author's loop: the crash may have harmed the viewer, so restart it when done)";
    return event;
}

}  // namespace host
