// module_file.h - a module file opened and checked before anything maps, loads or reads it.
#pragma once

#include <elf.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform_internal {

// The most a module file may hold: the main module with all its pictures and recordings is
// some 7 MB; anything past this is not a module, and is never read whole.
inline constexpr uint64_t kMaxModuleFileBytes = 256ull << 20;

// An open module file whose ELF header, program headers, loaded segments, section table and
// sections all lie inside it, built for this machine. Closes the file when destroyed.
class ModuleFile {
public:
    ModuleFile() = default;
    ~ModuleFile();
    ModuleFile(const ModuleFile &) = delete;
    ModuleFile &operator=(const ModuleFile &) = delete;

    // Opens and checks `path`; false with `error` ("PATH: what is wrong") when it may not be
    // loaded. A FIFO or device is refused without waiting for it.
    bool open(const std::string &path, std::string &error);

    uint64_t size() const { return size_; }
    const Elf64_Ehdr &header() const { return header_; }
    const std::vector<Elf64_Shdr> &sections() const { return sections_; }
    // Reads `size` bytes at `offset`, both already checked to lie inside the file.
    bool read(uint64_t offset, void *to, size_t size) const;

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    Elf64_Ehdr header_{};
    std::vector<Elf64_Shdr> sections_;
};

}  // namespace platform_internal
