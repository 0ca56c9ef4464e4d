// replacing_file.h - an output file that appears whole or not at all.
//
// The bytes go to a temporary file in the same folder, renamed over the wanted name only when
// they are complete: a reader (or a second run writing the same name) never sees half a file,
// and a failed write leaves what was there before. A name that is a device or a pipe
// (/dev/null, say) is written in place, since it cannot be replaced.
#pragma once

#include "core/file_handle.h"

#include <cstdio>
#include <string>

namespace host {

class ReplacingFile {
public:
    // Opens the temporary file; throws HostError "PATH: cannot create WHAT (why)".
    explicit ReplacingFile(const std::string &path, const std::string &what = "the file");
    // Removes the temporary file unless committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    std::FILE *stream() const { return file_.get(); }
    // Closes the file and puts it in place; false (the temporary file removed, the old file
    // left) when it could not be written in full. `why` says what failed.
    bool commit(std::string &why);

private:
    void discard();

    std::string path_, temporary_;  // temporary_ empty: written in place
    FileHandle file_;
};

}  // namespace host
