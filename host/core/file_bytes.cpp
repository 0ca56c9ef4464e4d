#include "file_bytes.h"

#include "host_error.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace host {

std::vector<uint8_t> read_file_bytes(const std::string &path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) throw HostError(path + " is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HostError("cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw HostError("cannot read " + path);
    return bytes;
}

}  // namespace host
