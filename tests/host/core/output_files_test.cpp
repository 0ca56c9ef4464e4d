// Pictures and recordings appear whole or not at all: written under a temporary name in the
// same folder and renamed into place, so a reader, or a second run writing the same name,
// never sees half a file.
#include "core/host_error.h"
#include "render/png_file.h"
#include "core/replacing_file.h"
#include "audio/wav_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class OutputFiles : public ::testing::Test {
protected:
    OutputFiles() { std::filesystem::create_directories(dir); }
    ~OutputFiles() override { std::filesystem::remove_all(dir); }
    static std::string text_of(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    size_t files_in_dir() const {
        return size_t(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
    }
    const std::string dir = ::testing::TempDir() + "output_files." + std::to_string(::getpid());
    const std::string path = dir + "/out.bin";
};

// Until it is complete, the old file stays as it was; a write given up leaves nothing behind.
TEST_F(OutputFiles, AFileAppearsWholeOrNotAtAll) {
    struct Case { bool commit; std::string after; } cases[] = {{true, "new bytes"}, {false, "old bytes"}};
    for (const Case &c : cases) {
        std::ofstream(path) << "old bytes";
        {
            host::ReplacingFile file(path);
            std::fputs("new bytes", file.stream());
            std::fflush(file.stream());
            EXPECT_EQ(text_of(path), "old bytes");  // a reader meanwhile sees the old file whole
            std::string why;
            if (c.commit) {
                EXPECT_TRUE(file.commit(why)) << why;
            }
        }
        EXPECT_EQ(text_of(path), c.after);
        EXPECT_EQ(files_in_dir(), 1u);  // no temporary file is left
    }
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);  // the mode of a new file, not the temporary file's
}

// A device is written in place (it cannot be replaced); a link stays a link to the new file;
// a folder is refused.
TEST_F(OutputFiles, DevicesLinksAndFolders) {
    std::string why;
    {
        host::ReplacingFile null("/dev/null");
        std::fputs("x", null.stream());
        EXPECT_TRUE(null.commit(why)) << why;
    }
    struct stat st;
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    std::ofstream(path) << "old";
    std::filesystem::create_symlink(path, dir + "/link.bin");
    {
        host::ReplacingFile link(dir + "/link.bin");
        std::fputs("through the link", link.stream());
        EXPECT_TRUE(link.commit(why)) << why;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/link.bin"));
    EXPECT_EQ(text_of(path), "through the link");
    EXPECT_THROW(host::ReplacingFile folder(dir), host::HostError);
    EXPECT_THROW(host::ReplacingFile nowhere(dir + "/no/such/folder/x.png"), host::HostError);
}

// The recording being made and the snapshot being written do not show until they are whole.
TEST_F(OutputFiles, RecordingsAndSnapshotsReplaceTheOldFileWhenWhole) {
    std::ofstream(path) << "an older recording";
    host::WavFileSink wav(path);
    const int16_t frames[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    wav.write(frames, 4);
    EXPECT_EQ(text_of(path), "an older recording");
    wav.finish();
    const std::string written = text_of(path);
    ASSERT_EQ(written.size(), 44u + 16u);
    EXPECT_EQ(written.substr(0, 4), "RIFF");
    EXPECT_EQ(files_in_dir(), 1u);

    const uint32_t pixels[4] = {0xFF102030, 0xFF405060, 0, 0x80404040};
    host::write_png(path, pixels, 2, 2);
    const host::PngImage read = host::read_png(path);
    EXPECT_EQ(read.width, 2);
    EXPECT_EQ(read.pixels[1], 0xFF405060u);
    EXPECT_EQ(files_in_dir(), 1u);
}

}  // namespace
