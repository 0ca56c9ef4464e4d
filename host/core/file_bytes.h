// file_bytes.h - a whole file's bytes, for pictures and resources named by panels and scripts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The most a file named by a panel or script may hold (pictures, resources, panel files, scripts).
inline constexpr uint64_t kMaxInputFileBytes = 64ull << 20;

// Throws HostError naming the file unless it is a regular file of at most `max_bytes`.
void check_readable_file(const std::string &path, uint64_t max_bytes = kMaxInputFileBytes);

// Throws HostError "PATH: ..." when the file cannot be opened or read, names a folder or a
// device, or is larger than `max_bytes`.
std::vector<uint8_t> read_file_bytes(const std::string &path, uint64_t max_bytes = kMaxInputFileBytes);

// The file's first `count` bytes (fewer when it is shorter), with the checks of check_readable_file.
std::vector<uint8_t> read_file_start(const std::string &path, size_t count, uint64_t max_bytes = kMaxInputFileBytes);

}  // namespace host
