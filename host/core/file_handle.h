// file_handle.h - owners of open files: a C stream (FileHandle) and a file descriptor
// (FileDescriptor: a file, a socket, a pipe). Each closes what it holds exactly once, when it
// goes or is given another, so no early return or exception leaves a file open.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace host {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
// A stream from fopen or fdopen. Where the close's outcome matters (a file being written),
// close it by hand: std::fclose(file.release()).
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

inline FileHandle open_file(const std::string &path, const char *mode) { return FileHandle(std::fopen(path.c_str(), mode)); }

// A descriptor from open, socket, dup, mkstemp and the like; -1 holds nothing. Moved, the
// descriptor goes with it and the one moved from holds nothing.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor &&other) noexcept : fd_(other.release()) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }
    // Hands the descriptor to the caller, who closes it from now on.
    int release() noexcept {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes what is held and takes `fd` instead.
    void reset(int fd = -1) noexcept {
        if (fd_ >= 0 && fd_ != fd) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

}  // namespace host
