#include "result_fixtures.h"

#include "workbook/file_replacing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

namespace fractonix {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;

// Write calls standing in for a disk that fills up: the first call writes half of what it is
// given, every later call fails with `errno_after`; or the first call is interrupted.
int calls = 0;
int errno_after = 0;

ssize_t half_then_fail(int fd, const void* data, std::size_t size)
{
    if (calls++ == 0) return ::write(fd, data, size / 2);
    errno = errno_after;
    return -1;
}

ssize_t interrupted_once(int fd, const void* data, std::size_t size)
{
    if (calls++ == 0) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, size);
}

class FileReplacingTest : public ::testing::Test {
protected:
    void SetUp() override { calls = 0; }
    std::vector<fs::path> entries() const
    {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            out.push_back(entry.path().filename());
        return out;
    }
    testing::ScratchFolder folder{"replacing"};
    fs::path file = folder.path() / "figure.png";
};

TEST_F(FileReplacingTest, AWriteCutShortReportsTheSystemsReasonAndLeavesTheOldFile)
{
    const struct Case {
        int error;
        const char* text;
    } cases[] = {{ENOSPC, "No space left on device"}, {EDQUOT, "Disk quota exceeded"},
                 {EFBIG, "File too large"}, {EIO, "Input/output error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file, std::ios::binary) << "the previous image";
        calls = 0;
        errno_after = c.error;
        const std::error_code error = replace_file_contents(file, std::string(100000, 'p'), half_then_fail);
        EXPECT_EQ(error.value(), c.error);
        EXPECT_EQ(error.message(), c.text);
        EXPECT_EQ(calls, 2) << "the short write was followed up, to learn why it stopped";
        EXPECT_EQ(file_bytes(file), "the previous image");
        EXPECT_EQ(entries(), std::vector<fs::path>{"figure.png"}) << "no partial file left";
    }
}

TEST_F(FileReplacingTest, InterruptedWriteGoesOnAndRefusalsNameTheirCause)
{
    EXPECT_FALSE(replace_file_contents(file, "complete", interrupted_once));
    EXPECT_EQ(file_bytes(file), "complete");

    fs::create_directories(folder.path() / "in the way" / "inside");
    const auto in_the_way = replace_file_contents(folder.path() / "in the way", "bytes");
    EXPECT_EQ(in_the_way, std::errc::is_a_directory) << in_the_way.message();
    const auto no_folder = replace_file_contents(folder.path() / "missing" / "f.png", "bytes");
    EXPECT_EQ(no_folder, std::errc::no_such_file_or_directory);
    EXPECT_EQ(no_folder.message(), "No such file or directory");
}

// The real system call, refused by a file size limit: the same path as a disk filling up
// half-way through an image.
TEST_F(FileReplacingTest, FileSizeLimitHitMidWriteIsNamed)
{
    std::error_code error;
    {
        const testing::FileSizeLimit limit(4096);
        error = replace_file_contents(file, std::string(100000, 'p'));
    }
    EXPECT_EQ(error.message(), "File too large");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(entries().empty());
}

// A process killed between writing its temporary and renaming it leaves the temporary; the
// next writer that holds the folder removes those, and only those.
TEST_F(FileReplacingTest, LeftoversOfAKilledWriterGoAndNothingElse)
{
    const fs::path leftovers[] = {"Fractonix_Data_Results.xlsx.4242-0.tmp",
                                  "Fractonix_Data_Run1_F1.png.4242-17.part"};
    const fs::path kept[] = {"Fractonix_Data_Run1_F1.png", "notes.tmp", "plan.part",
                             "a.b-c.part", "x.12-.tmp", "y.-3.part", "data.12-3.tmp.bak"};
    for (const fs::path& name : leftovers) std::ofstream(folder.path() / name) << "cut short";
    for (const fs::path& name : kept) std::ofstream(folder.path() / name) << "the user's";
    fs::create_directories(folder.path() / "folder.1-2.part");

    EXPECT_EQ(remove_temporary_leftovers(folder.path()), 2);
    for (const fs::path& name : leftovers) EXPECT_FALSE(fs::exists(folder.path() / name)) << name;
    for (const fs::path& name : kept) EXPECT_TRUE(fs::exists(folder.path() / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder.path() / "folder.1-2.part"));
    EXPECT_EQ(remove_temporary_leftovers(folder.path() / "missing"), 0);
}

} // namespace
} // namespace fractonix
