#include "core/module_library.h"

#include "core/crash_report.h"

#include "core/host_error.h"
#include "platform/host_only/platform_host.h"

#include <dlfcn.h>
#include <cstdio>

namespace host {
namespace {

std::string stem(const std::string &path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".gau") == 0) file.resize(file.size() - 4);
    return file;
}

// A message about the loaded copy, told of the file the user knows.
std::string naming_the_file(std::string message, const std::string &loaded, const std::string &path) {
    for (size_t at = 0; !loaded.empty() && (at = message.find(loaded, at)) != std::string::npos; at += path.size())
        message.replace(at, loaded.size(), path);
    return message;
}

}  // namespace

std::unique_ptr<ModuleLibrary> ModuleLibrary::open(const std::string &path, PANELS *services, const std::string &copy) {
    const std::string &loaded = copy.empty() ? path : copy;
    try {
        return open_file(path, loaded, services);
    } catch (const HostError &e) {
        throw HostError(naming_the_file(e.what(), loaded == path ? std::string() : loaded, path));
    }
}

std::unique_ptr<ModuleLibrary> ModuleLibrary::open_file(const std::string &path, const std::string &loaded, PANELS *services) {
    // The system loader trusts the file: checked first, a truncated file, a pipe or a module
    // for another machine is refused with its name instead of faulting, blocking or puzzling.
    if (!platform_check_module_file(loaded.c_str())) throw HostError(platform_last_error());
    std::unique_ptr<ModuleLibrary> lib(new ModuleLibrary);
    lib->path_ = path;
    lib->name_ = stem(path);
    lib->handle_.reset(dlopen(loaded.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!lib->handle_) throw HostError(path + ": not a gauge module (" + dlerror() + ")");
    auto *linkage = static_cast<GAUGESLINKAGE *>(dlsym(lib->handle_.get(), "Linkage"));
    auto *imports = static_cast<IMPORT_TABLE *>(dlsym(lib->handle_.get(), "ImportTable"));
    if (!linkage || !imports) throw HostError(path + ": not a gauge module (no Linkage or ImportTable)");
    if (linkage->module_id != GAUGE_MODULE_ID)
        throw HostError(path + ": not a gauge module (module id " + std::to_string(linkage->module_id) + ")");
    if (imports->panels.id != PANELS_IMPORT_ID)
        throw HostError(path + ": ImportTable does not ask for the panel services");
    for (GAUGEHDR *const *g = linkage->gauges; g && *g; ++g) {
        GAUGEHDR *h = *g;
        if (h->version != GAUGE_HEADER_VERSION_610 && h->version != GAUGE_HEADER_VERSION_700)
            throw HostError(path + ": gauge header of unknown version " + std::to_string(h->version));
        if (!h->name || !h->elements || !h->elements[0])
            throw HostError(path + ": a gauge header without name or elements");
        lib->gauges_.push_back(h);
    }
    lib->resources_ = platform_register_module(loaded.c_str());
    if (!lib->resources_) throw HostError(platform_last_error());
    lib->linkage_ = linkage;
    imports->panels.table = services;
    if (linkage->module_init) {
        RunningCallback running(lib->name_.c_str(), nullptr, "module init routine");
        linkage->module_init();
    }
    return lib;
}

ModuleLibrary::~ModuleLibrary() {
    if (linkage_ && linkage_->module_deinit) {
        RunningCallback running(name_.c_str(), nullptr, "module deinit routine");
        linkage_->module_deinit();
    }
    bitmaps_.clear();
    if (resources_) platform_unregister_module(resources_);
    handle_.reset();  // last: the module's code and records go with it
}

GAUGEHDR *ModuleLibrary::gauge(const std::string &name) const {
    for (GAUGEHDR *h : gauges_)
        if (name == h->name) return h;
    return nullptr;
}

std::shared_ptr<const Bitmap> ModuleLibrary::bitmap(uint32_t number) {
    auto it = bitmaps_.find(number);
    if (it != bitmaps_.end()) return it->second;
    PLATFORM_RESOURCE res = platform_find_resource(resources_, PLATFORM_BITMAP_TYPE, number);
    if (!res) return nullptr;
    const void *bytes = platform_lock_resource(platform_load_resource(resources_, res));
    char label[96];
    std::snprintf(label, sizeof label, "%s: bitmap 0x%X", name_.c_str(), number);
    auto decoded = decode_bmp(static_cast<const uint8_t *>(bytes), platform_resource_size(resources_, res), label);
    bitmaps_[number] = decoded;
    return decoded;
}

}  // namespace host
