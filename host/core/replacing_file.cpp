/*
 * Output is written to a hidden temporary beside the target, and commit renames it over the target
 * once the stream has flushed and closed without error. The constructor settles the real target
 * and opens the stream. A non-empty temporary_ marks a file still to be renamed or removed, so
 * discard can run at any point. Devices and pipes leave it empty and are opened directly.
 */
#include "core/replacing_file.h"

#include "core/host_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace host {

ReplacingFile::ReplacingFile(const std::string &path, const std::string &what) : path_(path) {
    struct stat st;
    std::string target = path;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // The link stays a link; the file it names is replaced.
        std::error_code error;
        target = std::filesystem::weakly_canonical(path, error).string();
        if (error) target = path;
    }
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) throw HostError(path + ": a folder, not " + what);
        file_ = open_file(target, "wb");
        if (!file_) throw HostError(path + ": cannot create " + what + " (" + std::strerror(errno) + ")");
        return;
    }
    // Sharing the target's folder lets rename swap the file in without crossing file systems:
    // "out/a.wav" gives the pattern "out/.a.wav.XXXXXX". Without a slash both names are relative
    // to the current folder.
    const size_t slash = target.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = dir + "." + name + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    FileDescriptor fd(::mkstemp(buffer.data()));
    if (!fd) throw HostError(path + ": cannot create " + what + " (" + std::strerror(errno) + ")");
    temporary_ = buffer.data();
    path_ = target;
    // mkstemp makes the file private; the finished file gets the mode a new file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd.get(), 0666 & ~mask);
    file_.reset(::fdopen(fd.get(), "wb"));
    if (!file_) {
        // errno is saved first, because closing and unlinking may overwrite it.
        const int error = errno;
        fd.reset();
        discard();
        throw HostError(path + ": cannot create " + what + " (" + std::strerror(error) + ")");
    }
    fd.release();  // the stream closes it
}

ReplacingFile::~ReplacingFile() {
    file_.reset();
    discard();
}

void ReplacingFile::discard() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool ReplacingFile::commit(std::string &why) {
    if (!file_) {
        why = "already closed";
        return false;
    }
    const bool written = std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
    const int error = errno;
    // release gives up ownership so the stream is not closed twice; fclose runs even after a
    // failed flush, and can itself report a late write error.
    const bool closed = std::fclose(file_.release()) == 0;
    if (!written || !closed) {
        why = std::strerror(written ? errno : error);
        discard();
        return false;
    }
    if (temporary_.empty()) return true;
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        why = std::strerror(errno);
        discard();
        return false;
    }
    // The temporary name no longer exists after the rename, so the destructor must find nothing to
    // unlink.
    temporary_.clear();
    return true;
}

}  // namespace host
