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

// The most a settings file (key bindings, a cockpit's mapping) may hold.
inline constexpr uint64_t kMaxSettingsFileBytes = 1u << 20;

// The text of a settings file of the user's: with the checks of check_readable_file (a folder,
// a FIFO or a device is refused before it is opened), at most kMaxSettingsFileBytes read even
// if it grows meanwhile, and no NUL in it. Throws HostError "PATH: ..." ("PATH:LINE: ..." for a
// NUL), `what` naming the file ("the bindings file").
std::string read_settings_file(const std::string &path, const std::string &what);

}  // namespace host
