// module_library.h - one loaded gauge module: its file, its Linkage, its resources.
#pragma once

#include "core/bitmap.h"
#include "core/loaded_library.h"
#include "framework/gauge_declarations.h"
#include "platform/platform.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

class ModuleLibrary {
public:
    // Loads the module file, checks its records and fills its ImportTable with `services`.
    // Throws HostError naming the file when it is missing or not a gauge module. With `copy`,
    // the module is `path` but the bytes loaded are the copy's: the system loader hands back
    // the object already loaded from a path, so a rebuilt file is loaded from a fresh copy.
    static std::unique_ptr<ModuleLibrary> open(const std::string &path, PANELS *services, const std::string &copy = {});
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary &) = delete;
    ModuleLibrary &operator=(const ModuleLibrary &) = delete;

    const std::string &name() const { return name_; }  // the file name without ".gau"
    const std::string &path() const { return path_; }
    PLATFORM_MODULE resource_handle() const { return resources_; }

    const std::vector<GAUGEHDR *> &gauges() const { return gauges_; }
    GAUGEHDR *gauge(const std::string &name) const;  // nullptr when the module has none such

    // A bitmap resource by number, decoded once; nullptr when the module lacks it.
    std::shared_ptr<const Bitmap> bitmap(uint32_t number);

private:
    ModuleLibrary() = default;
    static std::unique_ptr<ModuleLibrary> open_file(const std::string &path, const std::string &loaded, PANELS *services);

    std::string path_, name_;
    LoadedLibrary handle_;
    PLATFORM_MODULE resources_ = 0;
    GAUGESLINKAGE *linkage_ = nullptr;
    std::vector<GAUGEHDR *> gauges_;
    std::map<uint32_t, std::shared_ptr<const Bitmap>> bitmaps_;
};

}  // namespace host
