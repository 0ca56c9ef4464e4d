#include "core/file_bytes.h"

#include "core/host_error.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace host {

void check_readable_file(const std::string &path, uint64_t max_bytes) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw HostError(path + " is a folder, not a file");
    const auto status = std::filesystem::status(path, error);
    if (error) throw HostError("cannot open " + path + ": " + error.message());
    // A device or a pipe (/dev/zero, say) would be read without end.
    if (!std::filesystem::is_regular_file(status)) throw HostError(path + " is not a regular file");
    const uint64_t size = std::filesystem::file_size(path, error);
    if (!error && size > max_bytes)
        throw HostError(path + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(max_bytes) +
                        " such a file may have");
}

std::vector<uint8_t> read_file_bytes(const std::string &path, uint64_t max_bytes) {
    check_readable_file(path, max_bytes);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HostError("cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw HostError("cannot read " + path);
    return bytes;
}

std::vector<uint8_t> read_file_start(const std::string &path, size_t count, uint64_t max_bytes) {
    check_readable_file(path, max_bytes);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HostError("cannot open " + path);
    std::vector<uint8_t> bytes(count);
    in.read(reinterpret_cast<char *>(bytes.data()), std::streamsize(count));
    if (in.bad()) throw HostError("cannot read " + path);
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

std::string read_settings_file(const std::string &path, const std::string &what) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw HostError(path + ": " + what + " is a folder, not a file");
    check_readable_file(path, kMaxSettingsFileBytes);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HostError(path + ": cannot read " + what);
    std::string text(kMaxSettingsFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad()) throw HostError(path + ": cannot read " + what);
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxSettingsFileBytes)
        throw HostError(path + ": " + what + " grew past " + std::to_string(kMaxSettingsFileBytes) + " bytes while it was read");
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        const long line = 1 + long(std::count(text.begin(), text.begin() + long(nul), '\n'));
        throw HostError(path + ":" + std::to_string(line) + ": a NUL byte; " + what + " is text");
    }
    return text;
}

}  // namespace host
