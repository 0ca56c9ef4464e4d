// Owners of open files close what they hold exactly once: a descriptor moved on is closed by its
// new owner alone, and a snapshot whose write fails closes its stream once.
#include "core/file_handle.h"
#include "core/host_error.h"
#include "render/png_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using host::FileDescriptor;

bool is_open(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// A pipe's read end, owned; the write end is closed at once.
FileDescriptor pipe_end() {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    ::close(ends[1]);
    return FileDescriptor(ends[0]);
}

TEST(FileDescriptorOwner, AMoveHandsTheDescriptorOnAndOnlyTheLastOwnerClosesIt) {
    FileDescriptor first = pipe_end();
    const int fd = first.get();
    ASSERT_TRUE(first);
    {
        FileDescriptor second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.get(), fd);
        first = FileDescriptor();  // the one moved from has nothing to close
        EXPECT_TRUE(is_open(fd));
        FileDescriptor third;
        third = std::move(second);
        EXPECT_TRUE(is_open(fd));
    }
    EXPECT_FALSE(is_open(fd));
    // The number, taken again by another file, is that file's: no earlier owner closes it.
    const FileDescriptor elsewhere = pipe_end();
    const FileDescriptor reused(::dup2(elsewhere.get(), fd));
    ASSERT_EQ(reused.get(), fd);
    first.reset();
    EXPECT_TRUE(is_open(fd));
}

TEST(FileDescriptorOwner, TakingAnotherDescriptorClosesTheOneHeldAndReleaseClosesNothing) {
    FileDescriptor owner = pipe_end();
    const int old_fd = owner.get();
    FileDescriptor other = pipe_end();
    const int new_fd = other.release();
    owner.reset(new_fd);
    EXPECT_FALSE(is_open(old_fd));
    EXPECT_TRUE(is_open(new_fd));
    FileDescriptor &same = owner;
    owner = std::move(same);  // a move onto itself keeps it
    EXPECT_TRUE(is_open(new_fd));
    const int handed = owner.release();
    EXPECT_FALSE(owner);
    owner.reset();
    EXPECT_TRUE(is_open(handed));
    ::close(handed);
}

// A device that refuses every write: the snapshot fails with its name, and its stream is closed
// once (a second close of the same stream is a double free the address checker reports).
TEST(FileOwners, ASnapshotThatCannotBeWrittenIsAnErrorAndItsFileIsClosedOnce) {
    struct stat st;
    if (::stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) GTEST_SKIP() << "no /dev/full on this machine";
    // Pixels that do not compress, so that the stream's buffer fills and is written out.
    const int size = 256;
    std::vector<uint32_t> pixels(size_t(size) * size);
    uint32_t x = 12345;
    for (uint32_t &p : pixels) p = (x = x * 1103515245u + 12345u) | 0xFF000000u;
    try {
        host::write_png("/dev/full", pixels.data(), size, size);
        FAIL() << "writing to a full device succeeded";
    } catch (const host::HostError &e) {
        EXPECT_STREQ(e.what(), "/dev/full: cannot write the snapshot");
    }
}

}  // namespace
