// Module registry and embedded resources.
//
// A module's resources live in a non-loaded ELF section of its file; registering a module reads
// that section once, so a resource stays valid (and lockable) until the module is unregistered.

#include "platform/host_only/platform_host.h"
#include "platform/internal.h"
#include "platform/module_file.h"
#include "platform/resource_pack.h"

#include <elf.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Resource {
    std::string type;
    uint32_t number = 0;
    std::string name;  // empty when addressed by number
    std::vector<uint8_t> bytes;
};

struct Module {
    PLATFORM_MODULE handle = 0;
    std::string path;
    std::string file_name;  // the path's last component
    std::vector<Resource> resources;
    std::string last_locked;  // the number or name of the resource locked last, for sound traces
};

struct Override {
    std::string file_name;
    Resource resource;
};

// Resource handles encode the module's handle and the resource's index, so a handle is never
// reused for another module's resource while both are loaded.
constexpr uint32_t kIndexBits = 16;

struct Registry {
    std::vector<Module> modules;
    std::vector<Override> overrides;
    PLATFORM_MODULE next_handle = 1;
    uint64_t generation = 0;  // counts registrations and removals
    std::string last_error;
    std::optional<std::string> executable_override;
};

Registry &registry() {
    static Registry instance;
    return instance;
}

// Module file names may come with a folder in either style.
std::string base_name(const std::string &path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool same_name(const std::string &a, const std::string &b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string fixed_field(const char *field, size_t size) {
    return std::string(field, strnlen(field, size));
}

// Reads the resource section of a checked module file; an empty result with `error` set on
// failure, an empty result without error when the file carries no resources. Only the section
// table, the section names and the resource section itself are read, never the whole file.
std::vector<uint8_t> read_resource_section(const std::string &path, std::string &error) {
    platform_internal::ModuleFile file;
    if (!file.open(path, error)) return {};
    const auto &sections = file.sections();
    if (sections.empty()) return {};
    // The checks put every section with bytes inside the file.
    const Elf64_Shdr &names = sections[file.header().e_shstrndx];
    if (names.sh_type == SHT_NOBITS) {
        error = path + ": damaged section table";
        return {};
    }
    std::vector<char> name_bytes(names.sh_size + 1, '\0');
    if (!file.read(names.sh_offset, name_bytes.data(), names.sh_size)) {
        error = path + ": cannot read the section names";
        return {};
    }
    for (const Elf64_Shdr &sh : sections) {
        if (sh.sh_name >= names.sh_size || std::strcmp(name_bytes.data() + sh.sh_name, PLATFORM_RESOURCE_SECTION) != 0)
            continue;
        if (sh.sh_type == SHT_NOBITS) {
            error = path + ": the resource section holds no bytes";
            return {};
        }
        std::vector<uint8_t> bytes(sh.sh_size);
        if (!file.read(sh.sh_offset, bytes.data(), bytes.size())) {
            error = path + ": cannot read the resource section";
            return {};
        }
        return bytes;
    }
    return {};
}

bool parse_pack(const std::vector<uint8_t> &pack, std::vector<Resource> &out, std::string &error) {
    RESOURCE_PACK_HEADER header;
    if (pack.size() < sizeof header) {
        error = "resource section too short";
        return false;
    }
    std::memcpy(&header, pack.data(), sizeof header);
    if (std::memcmp(header.magic, RESOURCE_PACK_MAGIC, 4) != 0 || header.version != RESOURCE_PACK_VERSION) {
        error = "resource section has an unknown format";
        return false;
    }
    if (header.count > (pack.size() - sizeof header) / sizeof(RESOURCE_PACK_ENTRY)) {
        error = "resource section lists more entries than it holds";
        return false;
    }
    for (uint32_t i = 0; i < header.count; ++i) {
        RESOURCE_PACK_ENTRY entry;
        std::memcpy(&entry, pack.data() + sizeof header + i * sizeof entry, sizeof entry);
        if (entry.offset > pack.size() || entry.size > pack.size() - entry.offset) {
            error = "resource entry " + std::to_string(i) + " lies outside the section";
            return false;
        }
        Resource r;
        r.type = fixed_field(entry.type, sizeof entry.type);
        r.number = entry.number;
        r.name = fixed_field(entry.name, sizeof entry.name);
        r.bytes.assign(pack.begin() + entry.offset, pack.begin() + entry.offset + entry.size);
        out.push_back(std::move(r));
    }
    return true;
}

bool same_key(const Resource &a, const Resource &b) {
    if (!same_name(a.type, b.type)) return false;
    return a.name.empty() && b.name.empty() ? a.number == b.number : same_name(a.name, b.name);
}

Module *module_by_handle(PLATFORM_MODULE handle) {
    for (Module &m : registry().modules)
        if (m.handle == handle) return &m;
    return nullptr;
}

const Resource *resource_by_handle(PLATFORM_RESOURCE handle) {
    Module *m = module_by_handle(handle >> kIndexBits);
    uint32_t index = handle & ((1u << kIndexBits) - 1);
    if (!m || index == 0 || index > m->resources.size()) return nullptr;
    return &m->resources[index - 1];
}

PLATFORM_RESOURCE find(PLATFORM_MODULE handle, const Resource &key) {
    Module *m = module_by_handle(handle);
    if (!m) return 0;
    for (size_t i = 0; i < m->resources.size(); ++i)
        if (same_key(m->resources[i], key)) return (handle << kIndexBits) | uint32_t(i + 1);
    return 0;
}

}  // namespace

namespace platform_internal {

void set_last_error(const std::string &message) { registry().last_error = message; }

uint64_t module_generation() { return registry().generation; }

std::string module_name(PLATFORM_MODULE handle) {
    const Module *m = module_by_handle(handle);
    if (!m) return {};
    const std::string &f = m->file_name;
    return f.size() > 4 && strcasecmp(f.c_str() + f.size() - 4, ".gau") == 0 ? f.substr(0, f.size() - 4) : f;
}

std::string last_locked_resource(PLATFORM_MODULE handle) {
    const Module *m = module_by_handle(handle);
    return m ? m->last_locked : std::string();
}

}  // namespace platform_internal

extern "C" {

PLATFORM_MODULE platform_register_module(const char *path) {
    Registry &reg = registry();
    std::string error;
    std::vector<uint8_t> pack = read_resource_section(path, error);
    Module m;
    m.path = path;
    m.file_name = base_name(path);
    if (error.empty() && !pack.empty() && !parse_pack(pack, m.resources, error)) error = std::string(path) + ": " + error;
    if (!error.empty()) {
        reg.last_error = error;
        return 0;
    }
    if (m.resources.size() >= (1u << kIndexBits)) {
        reg.last_error = std::string(path) + ": too many resources";
        return 0;
    }
    for (const Override &o : reg.overrides) {
        if (!same_name(o.file_name, m.file_name)) continue;
        auto it = std::find_if(m.resources.begin(), m.resources.end(),
                               [&](const Resource &r) { return same_key(r, o.resource); });
        if (it != m.resources.end()) *it = o.resource;
        else m.resources.push_back(o.resource);
    }
    m.handle = reg.next_handle++;
    ++reg.generation;
    reg.modules.push_back(std::move(m));
    return reg.modules.back().handle;
}

void platform_unregister_module(PLATFORM_MODULE module) {
    ++registry().generation;
    auto &mods = registry().modules;
    mods.erase(std::remove_if(mods.begin(), mods.end(), [&](const Module &m) { return m.handle == module; }),
               mods.end());
}

const char *platform_last_error(void) { return registry().last_error.c_str(); }

void platform_override_resource(const char *file_name, const char *type, uint32_t number,
                                const char *name, const void *bytes, size_t size) {
    Override o;
    o.file_name = base_name(file_name);
    o.resource.type = type;
    o.resource.number = name ? 0 : number;
    o.resource.name = name ? name : "";
    const uint8_t *b = static_cast<const uint8_t *>(bytes);
    o.resource.bytes.assign(b, b + size);
    auto &list = registry().overrides;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Override &x) {
                                  return same_name(x.file_name, o.file_name) && same_key(x.resource, o.resource);
                              }),
               list.end());
    list.push_back(std::move(o));
}

void platform_clear_overrides(void) {
    registry().overrides.clear();
    registry().executable_override.reset();
}

PLATFORM_MODULE platform_module_handle(const char *file_name) {
    if (!file_name) return 0;
    std::string wanted = base_name(file_name);
    for (const Module &m : registry().modules)
        if (same_name(m.file_name, wanted)) return m.handle;
    return 0;
}

void platform_set_executable_file_name(const char *path) {
    if (path) registry().executable_override = path;
    else registry().executable_override.reset();
}

uint32_t platform_executable_file_name(char *buffer, uint32_t size) {
    std::string name;
    if (registry().executable_override) {
        name = *registry().executable_override;
    } else {
        char link[4096];
        ssize_t n = readlink("/proc/self/exe", link, sizeof link);
        if (n > 0) name.assign(link, size_t(n));
    }
    if (buffer && size > 0) {
        size_t n = std::min<size_t>(name.size(), size - 1);
        std::memcpy(buffer, name.data(), n);
        buffer[n] = '\0';
    }
    return uint32_t(name.size());
}

PLATFORM_RESOURCE platform_find_resource(PLATFORM_MODULE module, const char *type, uint32_t number) {
    if (!type) return 0;
    Resource key;
    key.type = type;
    key.number = number;
    return find(module, key);
}

PLATFORM_RESOURCE platform_find_resource_named(PLATFORM_MODULE module, const char *type, const char *name) {
    if (!type || !name || !*name) return 0;
    Resource key;
    key.type = type;
    key.name = name;
    return find(module, key);
}

PLATFORM_RESOURCE platform_load_resource(PLATFORM_MODULE module, PLATFORM_RESOURCE resource) {
    return (resource >> kIndexBits) == module && resource_by_handle(resource) ? resource : 0;
}

const void *platform_lock_resource(PLATFORM_RESOURCE resource) {
    const Resource *r = resource_by_handle(resource);
    if (!r) return nullptr;
    // A sound buffer created next is named after this resource in the trace.
    module_by_handle(resource >> kIndexBits)->last_locked = r->name.empty() ? std::to_string(r->number) : r->name;
    return r->bytes.data();
}

uint32_t platform_resource_size(PLATFORM_MODULE module, PLATFORM_RESOURCE resource) {
    const Resource *r = (resource >> kIndexBits) == module ? resource_by_handle(resource) : nullptr;
    return r ? uint32_t(r->bytes.size()) : 0;
}

}  // extern "C"
