// module_watch.h - reloads a loaded module whose file was rebuilt, while the panel runs.
//
// Each loaded module's file is looked at a few times a second (its size, time of change and
// inode: a build that writes a new file and renames it over the old one changes the inode). While
// the watch lasts every module is loaded from a private copy (Host::set_copy_folder): the system
// loader hands back the module already loaded from a path, and a file written over in place would
// change the running code under it. A file that changed and then stayed as it is for a short
// moment (a build writes it in steps) is loaded from a new copy; only when that load works is it
// put in the old module's place (Host::replace_module). A file that does not load leaves the old
// module running and is not tried again until it changes once more.
#pragma once

#include "core/host.h"

#include <map>
#include <string>
#include <vector>

namespace host {

class ModuleWatch {
public:
    // How often the files are looked at, and how long a changed file must stay as it is.
    static constexpr double kLookEvery = 0.2, kSettle = 0.3;

    // The copies go in a new folder under the system's temporary folder; modules loaded already
    // are loaded again from copies. Throws HostError when the folder cannot be made. Made before
    // the panel loads, so that its modules load once.
    explicit ModuleWatch(Host &host);
    ~ModuleWatch();  // later modules load from their files; removes the copies' folder
    ModuleWatch(const ModuleWatch &) = delete;
    ModuleWatch &operator=(const ModuleWatch &) = delete;

    struct Event {
        std::string module;
        bool reloaded = false;  // false: the new file did not load and the old module stays
        std::string message;    // a line for the user
    };
    // At `now` (seconds, any origin, never going back): reloads what is due; what happened.
    std::vector<Event> poll(double now);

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
    };
    static Stamp stamp_of(const std::string &path);
    Event reload(const std::string &module, const std::string &path);

    Host &host_;
    std::string copies_;  // the private folder
    double next_look_ = -1;
    std::map<std::string, Watched> watched_;  // by module name
};

}  // namespace host
