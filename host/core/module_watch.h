// module_watch.h - reloads a loaded module whose file was rebuilt, while the panel runs.
//
// The kernel tells when a module file in a watched folder is complete: closed after writing (a
// linker writes its output and closes it) or renamed into place (a build that writes beside and
// renames). Such a file is reloaded at once. Where the kernel cannot tell (a folder it cannot
// watch), each file is looked at a few times a second (its size, time of change and inode) and
// reloaded once it has stayed as it is for a short moment, as a build writes it in steps.
//
// While the watch lasts every module is loaded from a private copy (Host::set_copy_folder): the
// system loader hands back the module already loaded from a path, and a file written over in
// place would change the running code under it. A new file is checked whole before it is put in
// the old module's place (Host::replace_module); one that does not load or whose gauges cannot
// install leaves the old module running, and is not tried again until it changes once more.
//
// The watch keeps the bytes of each module's running version and of the one before it, so that
// a rebuilt module that crashes (crash_report.h) can be dropped and the version before brought
// back: a recovery for the author's loop.
#pragma once

#include "core/crash_report.h"
#include "core/host.h"

#include <map>
#include <string>
#include <vector>

namespace host {

class ModuleWatch {
public:
    // How often the files are looked at, and how long a changed file must stay as it is, where
    // the kernel does not say when a file is complete.
    static constexpr double kLookEvery = 0.2, kSettle = 0.3;

    // The copies go in a new folder under the system's temporary folder; modules loaded already
    // are loaded again from copies. Throws HostError when the folder cannot be made. Made before
    // the panel loads, so that its modules load once. `notified` false: the files are only looked
    // at, as where the kernel cannot watch them.
    explicit ModuleWatch(Host &host, bool notified = true);
    ~ModuleWatch();  // later modules load from their files; removes the copies' folder
    ModuleWatch(const ModuleWatch &) = delete;
    ModuleWatch &operator=(const ModuleWatch &) = delete;

    struct Event {
        std::string module;
        bool reloaded = false;  // false: the new file did not take and the old module stays (or came back)
        std::string message;    // a line for the user
    };
    // At `now` (seconds, any origin, never going back): reloads what is due; what happened.
    std::vector<Event> poll(double now);

    // After a crash in a module's code was jumped out of (CrashRecovery): the module's gauges
    // are put away and the version before the one that crashed brought back, where there was one.
    Event recover_from_crash(const CallbackSite &crashed);

    // Whether the kernel tells this watch when files are complete (else it looks at them).
    bool notified() const { return notify_fd_ >= 0; }

private:
    struct Stamp {
        bool exists = false;
        long long size = 0, changed_ns = 0, inode = 0;
        bool operator==(const Stamp &) const = default;
    };
    struct Watched {
        Stamp loaded;     // the file as last loaded (or last tried)
        Stamp seen;       // as last looked at
        double since = 0; // when it was first seen as it is now
        bool complete = false;  // the kernel said it was closed after writing or renamed into place
        std::string running, before;  // kept bytes of the running version and of the one before it
    };
    static Stamp stamp_of(const std::string &path);
    Event reload(const std::string &module, const std::string &path);
    void watch_folder_of(const std::string &path);
    void read_notifications();
    std::string keep(const std::string &module, const std::string &path);

    Host &host_;
    std::string copies_;  // the private folder
    double next_look_ = -1;
    std::map<std::string, Watched> watched_;  // by module name
    int notify_fd_ = -1;
    std::map<int, std::string> folders_;      // watched folder by the kernel's watch number
    unsigned kept_ = 0;
};

}  // namespace host
