// The checks a module file passes before the system loader maps it: a truncated file whose
// segments run past its end would fault inside the loader, a FIFO would block it for ever, and
// a huge file must not be read whole.
#include "platform/module_file.h"

#include "platform/host_only/platform_host.h"
#include "platform/internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform_internal {
namespace {

#if defined(__x86_64__)
constexpr uint16_t kThisMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kThisMachine = EM_AARCH64;
#elif defined(__riscv) && __riscv_xlen == 64
constexpr uint16_t kThisMachine = EM_RISCV;
#else
#error "name this machine's ELF e_machine"
#endif

std::string machine_name(uint16_t machine) {
    switch (machine) {
    case EM_X86_64: return "x86-64";
    case EM_386: return "32-bit x86";
    case EM_AARCH64: return "64-bit ARM";
    case EM_ARM: return "32-bit ARM";
    case EM_RISCV: return "RISC-V";
    case EM_PPC64: return "64-bit PowerPC";
    case EM_S390: return "IBM Z";
    default: return "ELF machine " + std::to_string(machine);
    }
}

// A table of `count` entries of `entry` bytes at `offset`, inside a file of `size` bytes, with
// no sum that could wrap.
bool table_inside(uint64_t offset, uint64_t count, uint64_t entry, uint64_t size) {
    return offset <= size && count <= (size - offset) / entry;
}

bool bytes_inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

}  // namespace

ModuleFile::~ModuleFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool ModuleFile::read(uint64_t offset, void *to, size_t size) const {
    auto *bytes = static_cast<uint8_t *>(to);
    while (size > 0) {
        const ssize_t got = ::pread(fd_, bytes, size, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;  // the file shrank since it was checked
        bytes += got;
        offset += uint64_t(got);
        size -= size_t(got);
    }
    return true;
}

bool ModuleFile::open(const std::string &path, std::string &error) {
    auto fail = [&](const std::string &why) {
        error = path + ": " + why;
        return false;
    };
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) return fail(std::string("cannot open the module file: ") + std::strerror(errno));
    struct stat st;
    if (::fstat(fd_, &st) != 0) return fail(std::string("cannot read the module file: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail("a folder, not a module file");
    if (!S_ISREG(st.st_mode)) return fail("not a regular file (a pipe or a device cannot hold a module)");
    size_ = uint64_t(st.st_size);
    if (size_ > kMaxModuleFileBytes)
        return fail("not a gauge module (" + std::to_string(size_) + " bytes, more than the " +
                    std::to_string(kMaxModuleFileBytes) + " a module file may have)");
    if (size_ < sizeof header_ || !read(0, &header_, sizeof header_))
        return fail("not a gauge module (too short for an ELF file)");
    if (std::memcmp(header_.e_ident, ELFMAG, SELFMAG) != 0) return fail("not a gauge module (not an ELF file)");
    if (header_.e_ident[EI_CLASS] != ELFCLASS64)
        return fail("not a gauge module for this host (a 32-bit file; this host loads 64-bit modules)");
    if (header_.e_ident[EI_DATA] != ELFDATA2LSB || header_.e_ident[EI_VERSION] != EV_CURRENT)
        return fail("not a gauge module for this host (not a little-endian ELF file of the current version)");
    if (header_.e_machine != kThisMachine)
        return fail("a module built for " + machine_name(header_.e_machine) + ", not for " + machine_name(kThisMachine) +
                    " (this host)");
    if (header_.e_type != ET_DYN) return fail("not a gauge module (not a shared object)");

    // The program headers and every segment the loader maps must lie inside the file: the
    // loader maps them as they are, and reading a mapped page past the end faults.
    // (A file without them has nothing to map; the loader refuses it with its own message.)
    if (header_.e_phnum > 0 && (header_.e_phentsize != sizeof(Elf64_Phdr) ||
        !table_inside(header_.e_phoff, header_.e_phnum, sizeof(Elf64_Phdr), size_)))
        return fail("damaged module file (its program headers lie outside it; truncated?)");
    std::vector<Elf64_Phdr> segments(header_.e_phnum);
    if (!read(header_.e_phoff, segments.data(), segments.size() * sizeof(Elf64_Phdr)))
        return fail("damaged module file (cannot read its program headers)");
    for (size_t i = 0; i < segments.size(); ++i) {
        const Elf64_Phdr &p = segments[i];
        if (!bytes_inside(p.p_offset, p.p_filesz, size_) || (p.p_type == PT_LOAD && p.p_filesz > p.p_memsz))
            return fail("damaged module file (segment " + std::to_string(i) + " lies outside it; truncated?)");
    }

    // The section table, where the resources are found, likewise.
    if (header_.e_shoff == 0 && header_.e_shnum == 0) return true;
    if (header_.e_shnum == 0 || header_.e_shentsize != sizeof(Elf64_Shdr) ||
        !table_inside(header_.e_shoff, header_.e_shnum, sizeof(Elf64_Shdr), size_) ||
        header_.e_shstrndx >= header_.e_shnum)
        return fail("damaged module file (its section table lies outside it; truncated?)");
    sections_.resize(header_.e_shnum);
    if (!read(header_.e_shoff, sections_.data(), sections_.size() * sizeof(Elf64_Shdr)))
        return fail("damaged module file (cannot read its section table)");
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Elf64_Shdr &s = sections_[i];
        if (s.sh_type != SHT_NOBITS && !bytes_inside(s.sh_offset, s.sh_size, size_))
            return fail("damaged module file (section " + std::to_string(i) + " lies outside it; truncated?)");
    }
    return true;
}

}  // namespace platform_internal

extern "C" int platform_check_module_file(const char *path) {
    platform_internal::ModuleFile file;
    std::string error;
    if (path && file.open(path, error)) return 1;
    platform_internal::set_last_error(path ? error : "no module file named");
    return 0;
}
