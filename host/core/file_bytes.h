// file_bytes.h - a whole file's bytes, for pictures and resources named by panels and scripts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Throws HostError "PATH: ..." when the file cannot be opened or read, or names a folder.
std::vector<uint8_t> read_file_bytes(const std::string &path);

}  // namespace host
