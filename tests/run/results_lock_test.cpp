#include "run/result_folder.h"
#include "run/results_lock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fractonix {
namespace {

namespace fs = std::filesystem;
using State = ResultsLock::State;

class ResultsLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "fractonix_lock_XXXXXX").string();
        base_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(base_); }
    fs::path folder(const char* name) const { return result_save_path(base_, name); }
    fs::path base_;
};

TEST_F(ResultsLockTest, TheLockFileLiesBesideTheFolderSoAnOverwriteKeepsIt)
{
    EXPECT_EQ(results_lock_file(fs::path("/b/Results/Fractonix_Data/")),
              fs::path("/b/Results/.Fractonix_Data.lock"));
    ResultsLock lock;
    ASSERT_EQ(lock.hold(folder("Data")), State::held) << lock.error().message();
    EXPECT_TRUE(fs::exists(base_ / "Results" / ".Fractonix_Data.lock"));
    EXPECT_FALSE(fs::exists(folder("Data"))) << "taking the lock creates no result folder";
    EXPECT_EQ(folder_in_use_reason(folder("Data")),
              "Results folder " + (base_ / "Results" / "Fractonix_Data").string() +
                  " is in use by another running copy of Fractonix Calculation; choose another "
                  "result name.");
}

TEST_F(ResultsLockTest, OneHolderPerFolderUntilItReleasesOrMovesToAnotherName)
{
    ResultsLock first, second, other;
    ASSERT_EQ(first.hold(folder("Data")), State::held);
    EXPECT_EQ(first.hold(folder("Data")), State::held) << "holding again changes nothing";
    EXPECT_EQ(second.hold(folder("Data")), State::in_use);
    EXPECT_EQ(other.hold(folder("Other")), State::held) << "another name is another folder";

    ASSERT_EQ(first.hold(folder("Third")), State::held); // a new name lets the old folder go
    EXPECT_EQ(second.hold(folder("Data")), State::held);
    ResultsLock moved = std::move(second);
    EXPECT_EQ(first.hold(folder("Data")), State::in_use) << "a moved lock is still held";
    moved.release();
    EXPECT_EQ(first.hold(folder("Data")), State::held);
}

TEST_F(ResultsLockTest, ACopyThatDiesWithoutReleasingBlocksNobody)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ResultsLock lock;
        const char held = lock.hold(folder("Data")) == State::held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause(); // until killed, as a crash would end it
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    ResultsLock lock;
    EXPECT_EQ(lock.hold(folder("Data")), State::in_use);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(lock.hold(folder("Data")), State::held);
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
} // namespace fractonix
