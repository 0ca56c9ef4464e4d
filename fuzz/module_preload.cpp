// The checks a module file passes before the system loader maps it. Beyond finding crashes,
// every file the checks pass is checked again here, independently: its program headers and
// each segment lie inside it, and it is a 64-bit shared object, so a passing check that lets a
// truncated file through to the loader is a finding too.
#include "platform/host_only/platform_host.h"

#include <elf.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool inside(uint64_t offset, uint64_t length, size_t size) { return offset <= size && length <= size - offset; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string path = "/tmp/fuzz_module_preload." + std::to_string(getpid()) + ".gau";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    if (!platform_check_module_file(path.c_str())) {
        if (std::strstr(platform_last_error(), path.c_str()) == nullptr) std::abort();  // a refusal names the file
        return 0;
    }
    Elf64_Ehdr h;
    if (size < sizeof h) std::abort();
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0 || h.e_ident[EI_CLASS] != ELFCLASS64 || h.e_type != ET_DYN) std::abort();
    if (h.e_phnum > 0 && !inside(h.e_phoff, uint64_t(h.e_phnum) * sizeof(Elf64_Phdr), size)) std::abort();
    for (size_t i = 0; i < h.e_phnum; ++i) {
        Elf64_Phdr p;
        std::memcpy(&p, data + h.e_phoff + i * sizeof p, sizeof p);
        if (!inside(p.p_offset, p.p_filesz, size)) std::abort();
    }
    return 0;
}
